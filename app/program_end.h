#pragma once

class QApplication;

// Runs the program's events until its main window has closed, then ends the program; what
// main() returns.
int runUntilClosed(QApplication &application);

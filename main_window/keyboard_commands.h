#pragma once

class QWidget;
namespace Ui {
class Form1;
}

// Alt+K, Alt+Z, Alt+F and Alt+I run the four commands from anywhere in the main window, each as
// a left click on its caption label runs it: the round button drawn pressed while the command
// runs. The keys belong to the buttons (so that their accessible interface can name them) and
// are named in the buttons' tool-tips. Alt with a character key types nothing into the fields.
void wireCommandKeys(QWidget &window, const Ui::Form1 &controls);

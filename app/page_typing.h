#pragma once

// Typing on a phone's page: while a field that takes text has the focus, the page's own hidden
// input holds the browser's focus, so that a tap on the field brings up the phone's keyboard
// (with digits); the text that keyboard commits arrives as input events without key codes and
// is typed into the field as keys would type it, Backspace and Enter included. Keys with codes
// (a hardware keyboard, Alt+K among them) reach the program as before. Nothing on a desktop.
void followPageTyping();

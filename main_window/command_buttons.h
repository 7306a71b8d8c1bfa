#pragma once

#include "ui_Form1.h"

#include <QStringView>

#include <array>

// The round command buttons, each with the caption label beside it (a left click on the label
// runs the command too, the button drawn pressed while the label is held), its key with Alt, the
// name a screen reader reads and the hint of its tool-tip. Their faces (place, colour, letter,
// font) and stored images are the layout's; the window's named handlers of each button stand in
// tform1.cpp, in rows that name the button.
struct CommandButton
{
    THemisphereButton *Ui::Form1::*Button;
    QLabel *Ui::Form1::*Caption;
    Qt::Key Key;
    QStringView AccessibleName;
    QStringView ToolTip;
};

inline constexpr std::array<CommandButton, 4> CommandButtons{{
    {&Ui::Form1::HemisphereButton4, &Ui::Form1::Label14, Qt::Key_K, u"Kopieren",
     u"Kopiert die Ergebnisse als Text in die Zwischenablage"},
    {&Ui::Form1::HemisphereButton3, &Ui::Form1::Label23, Qt::Key_Z, u"Zurücksetzen",
     u"Alle Werte auf Null setzen"},
    {&Ui::Form1::HemisphereButton2, &Ui::Form1::Label24, Qt::Key_F, u"Formeln",
     u"Berechnungsformeln"},
    {&Ui::Form1::HemisphereButton1, &Ui::Form1::Label25, Qt::Key_I, u"Info", u"Programminfo"},
}};

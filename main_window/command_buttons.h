#pragma once

#include "main_window/tform1.h"
#include "ui_Form1.h"

#include <QStringView>

#include <array>

// The round command buttons, each with the caption label beside it (a left click on the label
// runs the command too, the button drawn pressed while the label is held), its key with Alt, the
// name a screen reader reads and the hint of its tool-tip. Their faces (place, colour, letter,
// font) and stored images are the layout's.
struct CommandButton
{
    THemisphereButton *Ui::Form1::*Button;
    QLabel *Ui::Form1::*Caption;
    void (TForm1::*Click)();
    void (TForm1::*CaptionDown)();
    void (TForm1::*CaptionUp)();
    // The reset writes the inputs: its failures are those of an input change.
    bool ChangesInputs;
    Qt::Key Key;
    QStringView AccessibleName;
    QStringView ToolTip;
};

inline constexpr std::array<CommandButton, 4> CommandButtons{{
    {&Ui::Form1::HemisphereButton4, &Ui::Form1::Label14, &TForm1::HemisphereButton3Click,
     &TForm1::Label14MouseDown, &TForm1::Label14MouseUp, false, Qt::Key_K, u"Kopieren",
     u"Kopiert die Ergebnisse als Text in die Zwischenablage"},
    {&Ui::Form1::HemisphereButton3, &Ui::Form1::Label23, &TForm1::Button4Click,
     &TForm1::Label23MouseDown, &TForm1::Label23MouseUp, true, Qt::Key_Z, u"Zurücksetzen",
     u"Alle Werte auf Null setzen"},
    {&Ui::Form1::HemisphereButton2, &Ui::Form1::Label24, &TForm1::HemisphereButton2Click,
     &TForm1::Label24MouseDown, &TForm1::Label24MouseUp, false, Qt::Key_F, u"Formeln",
     u"Berechnungsformeln"},
    {&Ui::Form1::HemisphereButton1, &Ui::Form1::Label25, &TForm1::HemisphereButton1Click,
     &TForm1::Label25MouseDown, &TForm1::Label25MouseUp, false, Qt::Key_I, u"Info",
     u"Programminfo"},
}};

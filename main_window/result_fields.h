#pragma once

#include "ui_Form1.h"

#include <QStringView>

#include <array>
#include <cstddef>

// The four result fields, each with the caption beside it and the hint the status bar shows when
// the mouse is over it; a screen reader reads the same hint as the field's description.
struct ResultField
{
    TMemo *Ui::Form1::*Memo;
    QLabel *Ui::Form1::*Caption;
    QStringView Hint;
};

enum ResultFieldIndex : std::size_t
{
    MaximumField,
    HoursToMaximumField,
    AlcoholField,
    SoberField
};

inline constexpr std::array<ResultField, 4> ResultFields{{
    {&Ui::Form1::Memo2, &Ui::Form1::StaticText1, u"Maximale Promille"},
    {&Ui::Form1::Memo3, &Ui::Form1::StaticText3,
     u"Zeitraum bis zum Höchstpegel inklusive Verzögerung durch die Mahlzeit."},
    {&Ui::Form1::Memo4, &Ui::Form1::StaticText2, u"Aufgenommene Gesamt-Alkoholmenge"},
    {&Ui::Form1::Memo5, &Ui::Form1::StaticText4, u"Zeit bis zum vollständigen Abbau des Alkohols."},
}};

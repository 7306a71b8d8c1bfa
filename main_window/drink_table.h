#pragma once

#include "ui_Form1.h"

#include <QStringView>

#include <array>
#include <cstddef>

// The six drinks of the quick-entry page, each once with its controls and texts. The table runs
// in the drinks' own order (Bier, Wein, Whisky, Korn, Likör, Bacardi), which is the order of
// CalcInput's litres and of the reset; PagePosition gives the order left to right on the page,
// which is also the report's order.
struct QuickDrink
{
    QLineEdit *Ui::Form1::*Litres;
    QLineEdit *Ui::Form1::*Counter; // hidden: the stepper's count in tenths of a litre
    TUpDown *Ui::Form1::*Stepper;
    QLabel *Ui::Form1::*Label;
    QStringView Name;
    QStringView Hint;
    std::size_t PagePosition;
};

enum QuickDrinkIndex : std::size_t
{
    Bier,
    Wein,
    Whisky,
    Korn,
    Likoer,
    Bacardi
};

inline constexpr std::array<QuickDrink, 6> QuickDrinks{{
    {&Ui::Form1::Edit2, &Ui::Form1::Edit1, &Ui::Form1::UpDown1, &Ui::Form1::Label1, u"Bier",
     u"Bier: 5 % Vol", 0},
    {&Ui::Form1::Edit4, &Ui::Form1::Edit3, &Ui::Form1::UpDown2, &Ui::Form1::Label5, u"Wein",
     u"Wein: 11 % Vol", 1},
    {&Ui::Form1::Edit6, &Ui::Form1::Edit5, &Ui::Form1::UpDown3, &Ui::Form1::Label6, u"Whisky",
     u"Whisky: 42 % Vol", 5},
    {&Ui::Form1::Edit8, &Ui::Form1::Edit7, &Ui::Form1::UpDown4, &Ui::Form1::Label7, u"Korn",
     u"Korn: 32 % Vol", 3},
    {&Ui::Form1::Edit10, &Ui::Form1::Edit9, &Ui::Form1::UpDown5, &Ui::Form1::Label8, u"Likör",
     u"Likör: 24 % Vol", 2},
    {&Ui::Form1::Edit12, &Ui::Form1::Edit11, &Ui::Form1::UpDown6, &Ui::Form1::Label9, u"Bacardi",
     u"Bacardi: 37 % Vol", 4},
}};

// The six free drinks of the fine-entry page, drinks 1 to 6, each a strength in vol-% and an
// amount in millilitres.
struct FineDrink
{
    TSpinEdit *Ui::Form1::*Strength;
    TSpinEdit *Ui::Form1::*Amount;
};

inline constexpr std::array<FineDrink, 6> FineDrinks{{
    {&Ui::Form1::SpinEdit3, &Ui::Form1::SpinEdit6},
    {&Ui::Form1::SpinEdit4, &Ui::Form1::SpinEdit7},
    {&Ui::Form1::SpinEdit5, &Ui::Form1::SpinEdit8},
    {&Ui::Form1::SpinEdit9, &Ui::Form1::SpinEdit10},
    {&Ui::Form1::SpinEdit11, &Ui::Form1::SpinEdit12},
    {&Ui::Form1::SpinEdit13, &Ui::Form1::SpinEdit14},
}};

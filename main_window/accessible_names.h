#pragma once

#include "toolkit/text/number_format.h"

#include <QString>

namespace Ui {
class Form1;
}
struct CalcResult;

// Names and descriptions for a screen reader (Qt's accessibility, AT-SPI on Linux). Nothing on
// screen changes: every input is named by its label and unit and described by its status-bar
// hint, the result fields by their captions, the round buttons by their words.
void nameForScreenReaders(const Ui::Form1 &form);

// After every recompute: the chart's description tells what it shows, and the effect text is
// named by its caption, which changes with the result.
void describeResult(const Ui::Form1 &form, const CalcResult &result, const NumberFormat &settings);

// "Höchstwert 0,436 Promille nach 2,0 Stunden, nüchtern nach 4,1 Stunden", or that the chart
// cannot show the result.
QString chartDescription(const CalcResult &result, const NumberFormat &settings);

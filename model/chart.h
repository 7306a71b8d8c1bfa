#pragma once

#include "model/calc_model.h"
#include "toolkit/text/extended.h"
#include "toolkit/text/number_format.h"

#include <cstdint>

class TCanvas;

// Whether the chart can show a result: MaxPerMille < 5 and ChartEndHours < 48.
bool ChartShows(const CalcResult &result);

// Draws the level over the first 48 hours on a 400 x 98 surface: the triangle, the hour and
// per-mille grid, the end of the drinking period and the value of the maximum. Draws nothing
// at all unless ChartShows(result).
void DrawChart(TCanvas &canvas, const CalcResult &result, std::int32_t drinkingHours,
               const NumberFormat &settings);

// Column of an hour and row offset of a level: hours x 101/12 and per mille x 19, rounded half
// away from zero, limited to +-1000000 so that absurd inputs stay within int.
int HourToX(Extended hours);
int PerMilleToY(Extended perMille);

#pragma once

#include "model/calc_model.h"
#include "toolkit/text/number_format.h"

#include <string>

// The six texts the main window shows for one result.
struct ResultTexts
{
    std::string MaxText;
    std::string HoursToMaxText;
    std::string AlcoholText;
    std::string SoberText;
    std::string EffectCaption;
    std::string EffectText;
};

ResultTexts MakeResultTexts(const CalcResult &result, const NumberFormat &settings);

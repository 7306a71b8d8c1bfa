/*
 * Turns the numbers of one result into display texts with their units, each formatted by
 * FormatNumber under the caller's settings.
 */
#include "model/result_texts.h"

#include "model/format_number.h"

ResultTexts MakeResultTexts(const CalcResult &result, const NumberFormat &settings)
{
    ResultTexts texts;
    texts.MaxText = FormatNumber(result.MaxPerMille, 3, settings) + " °/oo";
    texts.HoursToMaxText = FormatNumber(result.HoursToMax, 1, settings) + " Stunde(n)";
    texts.AlcoholText = FormatNumber(result.AlcoholGrams, 0, settings) + " g";
    texts.SoberText =
        FormatNumber(static_cast<long double>(result.SoberAfterHours), 1, settings) + " Stunde(n)";
    // Uses the same value and places as MaxText, so caption and maximum agree.
    texts.EffectCaption =
        "Wirkung bei " + FormatNumber(result.MaxPerMille, 3, settings) + " Promille:";
    texts.EffectText = result.EffectText;
    return texts;
}

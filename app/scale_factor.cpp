#include "app/scale_factor.h"

#include <QGuiApplication>

#include <cmath>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

constexpr char variable[] = "QT_SCALE_FACTOR";

// Qt's Qt::HighDpiScaleFactorRoundingPolicy::RoundPreferFloor, so that a factor the user sets
// becomes what the same factor from the screen becomes.
double roundPreferringFloor(double factor)
{
    const double whole = std::floor(factor);
    // 2.5 gives 2 and 2.6 gives 3; 0.3 would give 0 and is raised to 1.
    return std::max(factor - whole <= 0.5 ? whole : whole + 1, 1.0);
}

QString dropped(const QByteArray &requested, const QString &reason)
{
    return u"Pegulon: QT_SCALE_FACTOR=%1 wird übergangen, %2; das Fenster erscheint im Maßstab "
           "des Bildschirms."_s.arg(QString::fromLocal8Bit(requested), reason);
}

} // namespace

ScaleFactorSetting settleScaleFactor(const QByteArray &requested)
{
    if (requested.trimmed().isEmpty())
        return {};
    // Read as Qt reads it: C locale, blanks around the number allowed.
    bool isNumber = false;
    const double factor = requested.toDouble(&isNumber);
    if (!isNumber)
        return {{}, dropped(requested, u"denn das ist keine Zahl (etwa 2, mit Punkt: 1.5)"_s)};
    if (!std::isfinite(factor) || factor <= 0)
        return {{}, dropped(requested, u"denn der Faktor muss eine endliche Zahl über 0 sein"_s)};
    const double whole = roundPreferringFloor(factor);
    // The limit applies to the rounded factor: 10.5 becomes 10 and passes, 10.6 becomes 11 and is
    // dropped.
    if (whole > largestScaleFactor) {
        return {{},
                dropped(requested, u"denn ab %1 passt das Fenster auf keinen Bildschirm"_s.arg(
                                       largestScaleFactor + 1))};
    }
    // A factor that is already whole keeps the user's spelling, such as "2.0", so the caller finds
    // nothing to rewrite.
    if (whole == factor)
        return {requested, {}};
    const QByteArray value = QByteArray::number(whole);
    return {value, u"Pegulon: QT_SCALE_FACTOR=%1 gilt als %2, denn die Schrift bleibt nur bei "
                   "ganzen Faktoren lesbar."_s.arg(QString::fromLocal8Bit(requested),
                                                   QString::fromLatin1(value))};
}

void useWholeScaleFactors()
{
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::RoundPreferFloor);
    // The screen's DPI still tells of the factor before rounding (144 at 150 %, 84 at 175 %),
    // and the style would size its margins, icons and tabs by it. The layouts are in pixels
    // at 96 dpi, enlarged by the whole factor alone.
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi);
    const QByteArray requested = qgetenv(variable);
    const ScaleFactorSetting setting = settleScaleFactor(requested);
    if (setting.value.isEmpty())
        qunsetenv(variable);
    else if (setting.value != requested)
        qputenv(variable, setting.value);
    if (!setting.message.isEmpty())
        std::fputs((setting.message + u'\n').toLocal8Bit().constData(), stderr);
}

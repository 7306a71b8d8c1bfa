/*
 * Takes both separators from a default-constructed QLocale as UTF-8, asking anew on each call.
 */
#include "toolkit/text/user_number_format.h"

#include <QLocale>
#include <QString>

NumberFormat userNumberFormat()
{
    const QLocale locale;
    NumberFormat format;
    format.DecimalSeparator = locale.decimalPoint().toStdString();
    format.ThousandSeparator = locale.groupSeparator().toStdString();
    return format;
}

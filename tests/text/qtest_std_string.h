#pragma once

#include <QMetaType>
#include <QTest>

#include <string>

// std::string as a column of a _data() table.
Q_DECLARE_METATYPE(std::string)

// Lets QCOMPARE print both sides when two std::string values differ.
namespace QTest {
template <> inline char *toString(const std::string &text)
{
    return QTest::toString(QString::fromStdString(text));
}
} // namespace QTest

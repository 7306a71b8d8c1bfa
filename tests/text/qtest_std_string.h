#pragma once

#include <QTest>

#include <string>

// Lets QCOMPARE print both sides when two std::string values differ.
namespace QTest {
template <> inline char *toString(const std::string &text)
{
    return QTest::toString(QString::fromStdString(text));
}
} // namespace QTest

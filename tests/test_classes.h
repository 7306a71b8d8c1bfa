#pragma once

// A test program of several test classes, each set up one way. Test functions named on the
// command line run in the class that has them; a class none of whose functions is named does not
// run then.

#include <QApplication>
#include <QTest>

#include <functional>
#include <vector>

struct TestClass
{
    const QMetaObject *meta;
    std::function<int(int, char **)> run;
};

int runTestClasses(int argc, char **argv, const std::vector<TestClass> &classes);

template <typename... Classes> int runTestClasses(int argc, char **argv)
{
    return runTestClasses(argc, argv,
                          {TestClass{&Classes::staticMetaObject, [](int count, char **arguments) {
                                         Classes test;
                                         return QTest::qExec(&test, count, arguments);
                                     }}...});
}

// QTEST_MAIN for several classes.
#define TEST_CLASSES_MAIN(...)                                                                     \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        QApplication app(argc, argv);                                                              \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                   \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return runTestClasses<__VA_ARGS__>(argc, argv);                                            \
    }

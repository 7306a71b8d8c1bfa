/*
 * Runs several QtTest classes as one program and settles which command-line arguments each class
 * gets. The slot names of each class are read from its meta-object first; they answer -functions
 * for all classes together, or else decide which arguments belong to which class. Each class that
 * runs then gets an argument list of its own, and their failures add up to the exit code.
 */
#include "tests/test_classes.h"

#include <QMetaMethod>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// As QtTest finds them: private slots without parameters, less its own four.
QList<QByteArray> testFunctions(const QMetaObject *meta)
{
    QList<QByteArray> names;
    // Starts at 0 rather than at methodOffset(), so test slots inherited from a base class count
    // too.
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        const QByteArray name = method.name();
        if (method.methodType() == QMetaMethod::Slot && method.access() == QMetaMethod::Private &&
            method.parameterCount() == 0 && name != "initTestCase" && name != "cleanupTestCase" &&
            name != "init" && name != "cleanup" && !name.endsWith("_data"))
            names << name;
    }
    return names;
}

} // namespace

int runTestClasses(int argc, char **argv, const std::vector<TestClass> &classes)
{
    std::vector<QList<QByteArray>> functions;
    for (const TestClass &c : classes)
        functions.push_back(testFunctions(c.meta));

    // QtTest lists the functions of one class and ends the program.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-functions") == 0) {
            for (const QList<QByteArray> &names : functions) {
                for (const QByteArray &name : names)
                    std::printf("%s()\n", name.constData());
            }
            return 0;
        }
    }

    // For each argument, the classes whose test function it names ("function" or
    // "function:tag"); options and their values name none and go to every class.
    std::vector<std::vector<bool>> named(std::size_t(argc), std::vector<bool>(classes.size()));
    for (int i = 1; i < argc; ++i) {
        // The row of an option stays all false, which later sends the option to every class.
        if (argv[i][0] == '-')
            continue;
        QByteArray function(argv[i]);
        // "adds:empty" is looked up as "adds"; the argument itself is passed on with its tag.
        if (const qsizetype tag = function.indexOf(':'); tag >= 0)
            function.truncate(tag);
        for (std::size_t c = 0; c < classes.size(); ++c)
            named[std::size_t(i)][c] = functions[c].contains(function);
    }
    const auto namesAny = [](const std::vector<bool> &classesNamed) {
        return std::find(classesNamed.begin(), classesNamed.end(), true) != classesNamed.end();
    };
    const bool selected = std::any_of(named.begin(), named.end(), namesAny);

    int failed = 0;
    for (std::size_t c = 0; c < classes.size(); ++c) {
        std::vector<char *> arguments{argv[0]};
        bool mine = false;
        for (int i = 1; i < argc; ++i) {
            const std::vector<bool> &classesNamed = named[std::size_t(i)];
            mine = mine || classesNamed[c];
            // A function of another class is held back, because QtTest ends the program on a
            // function it doesn't know.
            if (classesNamed[c] || !namesAny(classesNamed))
                arguments.push_back(argv[i]);
        }
        // Without this, a class left with no function names would run all its tests.
        if (selected && !mine)
            continue;
        failed += classes[c].run(int(arguments.size()), arguments.data());
    }
    // An exit status may keep only its low eight bits, where 256 failures would read as 0.
    return std::min(failed, 127);
}

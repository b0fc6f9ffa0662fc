/*
 * Picks one registered test class and runs it. Files add their entries through registerTest()
 * during static initialization, before main() starts; main() matches the first argument against
 * the entries' file names, runs the entry's early statements, makes the application object it asks
 * for and hands over the remaining arguments.
 */
#include "support/test_main.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace testsupport {
namespace {

std::vector<TestEntry>& registry()
{
    // A function-local static is built on first use, so registration works whatever order the
    // files' globals are initialized in.
    static std::vector<TestEntry> entries;
    return entries;
}

QByteArray nameOf(const TestEntry& entry)
{
    // "tests/foo_test.cpp" becomes "foo_test".
    return QFileInfo(QString::fromLocal8Bit(entry.file)).completeBaseName().toLocal8Bit();
}

int usage(const char* program)
{
    std::fprintf(stderr, "usage: %s <test> [Qt Test options]\ntests:\n", program);
    for (const TestEntry& entry : registry())
        std::fprintf(stderr, "  %s\n", nameOf(entry).constData());
    return 2;
}

} // namespace

bool registerTest(const TestEntry& entry)
{
    registry().push_back(entry);
    return true;
}

} // namespace testsupport

int main(int argc, char* argv[])
{
    using namespace testsupport;
    const std::vector<TestEntry>& entries = registry();
    const TestEntry* chosen = nullptr;
    std::vector<char*> args(argv, argv + argc);
    if (argc > 1) {
        for (const TestEntry& entry : entries) {
            if (nameOf(entry) == argv[1])
                chosen = &entry;
        }
        if (chosen)
            args.erase(args.begin() + 1);
    }
    // An executable with one class runs it without being told.
    if (!chosen && entries.size() == 1)
        chosen = &entries.front();
    if (!chosen)
        return usage(argv[0]);

    // Counted before the closing null is added, as argv expects: "prog foo_test -v2" leaves a
    // count of 2.
    int count = int(args.size());
    args.push_back(nullptr);
    chosen->initMain();
    // Declared after count and args, which the application object keeps referring to, so it is
    // destroyed before them.
    std::unique_ptr<QCoreApplication> app;
    if (chosen->app == TestApp::Gui)
        app = std::make_unique<QGuiApplication>(count, args.data());
    else if (chosen->app == TestApp::Core)
        app = std::make_unique<QCoreApplication>(count, args.data());
    if (app)
        app->setAttribute(Qt::AA_Use96Dpi, true);
    return chosen->run(count, args.data());
}

#pragma once

#include <QTest>

// Several test classes share one executable (their files are compiled in batches, which is most of
// what their build costs); ctest names the class to run by its file's name as the first argument.
// A file registers its class with one of the three macros, inside its own namespace:
//   KDS_TEST_MAIN          a QGuiApplication (as QTEST_MAIN)
//   KDS_TEST_GUILESS_MAIN  a QCoreApplication (as QTEST_GUILESS_MAIN)
//   KDS_TEST_APPLESS_MAIN  no application object (as QTEST_APPLESS_MAIN)
namespace testsupport {

// (not "None": X11 makes that a macro)
enum class TestApp { Gui, Core, NoApplication };

struct TestEntry {
    const char* file;
    TestApp app;
    void (*initMain)();
    int (*run)(int argc, char** argv);
};

bool registerTest(const TestEntry& entry);

} // namespace testsupport

// The optional statements run before the application object is made (no thread exists yet).
#define KDS_TEST_ENTRY(TestObject, appKind, ...)                                                  \
    [[maybe_unused]] const bool kdsTestRegistered = ::testsupport::registerTest(                 \
        {__FILE__, appKind,                                                                       \
         [] {                                                                                     \
             QTest::Internal::callInitMain<TestObject>();                                         \
             __VA_ARGS__                                                                          \
         },                                                                                       \
         [](int argc, char** argv) {                                                              \
             TestObject tc;                                                                       \
             QTest::setMainSourcePath(__FILE__);                                                  \
             return QTest::qExec(&tc, argc, argv);                                                \
         }});

#define KDS_TEST_MAIN(TestObject) KDS_TEST_ENTRY(TestObject, ::testsupport::TestApp::Gui)
#define KDS_TEST_GUILESS_MAIN(TestObject) KDS_TEST_ENTRY(TestObject, ::testsupport::TestApp::Core)
#define KDS_TEST_APPLESS_MAIN(TestObject) KDS_TEST_ENTRY(TestObject, ::testsupport::TestApp::NoApplication)

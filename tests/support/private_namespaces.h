#pragma once

#include "support/test_main.h"

#include <QString>

#include <cstdint>

// A mount and network namespace of the test's own: mounts made here (a tiny disk, a read-only
// folder, a resolver file over /etc/resolv.conf) and sockets bound here (a name server on port 53)
// never reach the machine, and vanish with the process. Needs root (CI runs the tests as root);
// elsewhere the cases that need it skip with the reason.
namespace testsupport::namespaces {

// Moves this process into new mount and network namespaces, makes every mount private and brings
// loopback up. Call first thing in main(), before any thread exists. Returns whether it worked;
// whyNot() tells why not.
bool enter();
[[nodiscard]] bool entered();
[[nodiscard]] QString whyNot();

// Each returns an empty text on success, or the reason it failed. Only inside the namespaces.
[[nodiscard]] QString mountTmpfs(const QString& directory, std::uint64_t bytes);
[[nodiscard]] QString bindReadOnly(const QString& directory);
[[nodiscard]] QString bindFile(const QString& source, const QString& target);
// Writes zeros into a new file in the directory until its file system is full.
[[nodiscard]] QString fillUp(const QString& directory);
// Takes back a mount made above (lazily, so open files do not hold it).
[[nodiscard]] QString unmount(const QString& directory);

} // namespace testsupport::namespaces

// Registers a Qt Test class that runs in namespaces of its own, entered before any thread exists.
#define KDS_TEST_MAIN_IN_PRIVATE_NAMESPACES(TestObject)                                                     \
    KDS_TEST_ENTRY(TestObject, ::testsupport::TestApp::Gui, ::testsupport::namespaces::enter();)

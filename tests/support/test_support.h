#pragma once

#include <QString>

// Shared helpers for the test suite.
namespace testsupport {
// Path of a fixture under tests/data.
QString dataPath(const QString& name);
} // namespace testsupport

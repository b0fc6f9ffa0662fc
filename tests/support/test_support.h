#pragma once

#include <QString>

class QQuickItem;

// Shared helpers for the test suite.
namespace testsupport {
// Path of a fixture under tests/data.
QString dataPath(const QString& name);
// Finds a visible-tree descendant by objectName (StackView and Loader children are not always
// QObject children, so this walks the item tree).
QQuickItem* findItem(QQuickItem* root, const QString& objectName);
} // namespace testsupport

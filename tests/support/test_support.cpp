/*
 * Resolves fixture paths against the directory in the KDS_TEST_DATA environment variable, and
 * searches item trees depth first, parent before children, returning null for a null root or no
 * match.
 */
#include "support/test_support.h"

#include <QDir>
#include <QQuickItem>

namespace testsupport {
QString dataPath(const QString& name)
{
    return QDir(qEnvironmentVariable("KDS_TEST_DATA")).filePath(name);
}
QQuickItem* findItem(QQuickItem* root, const QString& objectName)
{
    if (!root)
        return nullptr;
    if (root->objectName() == objectName)
        return root;
    for (QQuickItem* child : root->childItems()) {
        if (QQuickItem* found = findItem(child, objectName))
            return found;
    }
    return nullptr;
}
} // namespace testsupport

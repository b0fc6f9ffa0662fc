#include "support/test_support.h"

#include <QDir>

namespace testsupport {
QString dataPath(const QString& name)
{
    return QDir(qEnvironmentVariable("KDS_TEST_DATA")).filePath(name);
}
} // namespace testsupport

#include "app/appliance/restart_marker.h"

#include "app/shared/console/console.h"

#include <QDir>
#include <QFile>

namespace restart_marker {

bool take(const QString& stateDirectory)
{
    if (stateDirectory.isEmpty())
        return false;
    // systemd may name several state directories, separated by colons: the unit's first is ours.
    const QString directory = stateDirectory.section(QLatin1Char(':'), 0, 0);
    const QString path = QDir(directory).filePath(QString::fromLatin1(kFileName));
    if (!QFile::exists(path))
        return false;
    if (!QFile::remove(path))
        console::warning(kdsUi, QStringLiteral("systemd: a marca de reinício %1 não pôde ser apagada").arg(path));
    console::info(kdsUi, QStringLiteral("systemd: a última execução foi encerrada pelo watchdog"));
    return true;
}

} // namespace restart_marker

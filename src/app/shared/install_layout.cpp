/*
 * Finds the folder with the packaged images, sounds and fonts and builds each resource's path by
 * appending to it; detect() cleans the path first, so the added parts bring their own leading
 * slash.
 */
#include "app/shared/install_layout.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

InstallLayout InstallLayout::detect()
{
    const QString fromEnvironment = qEnvironmentVariable("KDS_DATA_DIR");
    // An unset and an empty variable both fall through to the search; a set one is used without
    // checking that the folder exists.
    if (!fromEnvironment.isEmpty())
        return InstallLayout(QDir::cleanPath(fromEnvironment));
    const QDir binDir(QCoreApplication::applicationDirPath());
    // Installed first: a build tree never has ../share/korvel-kds next to it.
    for (const QString& candidate : {binDir.filePath(QStringLiteral("../share/korvel-kds")),
             binDir.filePath(QStringLiteral("share/korvel-kds"))}) {
        if (QFileInfo(candidate).isDir())
            return InstallLayout(QDir::cleanPath(candidate));
    }
    // With neither folder present the installed location is still returned: /opt/kds/bin gives
    // /opt/kds/share/korvel-kds.
    return InstallLayout(QDir::cleanPath(binDir.filePath(QStringLiteral("../share/korvel-kds"))));
}

QUrl InstallLayout::logo() const
{
    return QUrl::fromLocalFile(_dataDir + QStringLiteral("/images/app_icon.png"));
}

QUrl InstallLayout::beep() const
{
    return QUrl::fromLocalFile(_dataDir + QStringLiteral("/sounds/beep.mp3"));
}

QUrl InstallLayout::chime() const
{
    return QUrl::fromLocalFile(_dataDir + QStringLiteral("/sounds/chime.wav"));
}

QStringList InstallLayout::fontFiles() const
{
    return {_dataDir + QStringLiteral("/fonts/Montserrat-Regular.ttf"),
        _dataDir + QStringLiteral("/fonts/Montserrat-Bold.ttf")};
}

#pragma once

#include <QString>
#include <QUrl>

// Where a page's QML file is packed inside the Korvel module's resources.
inline QUrl pageUrl(const QString& relativePath)
{
    return QUrl(QStringLiteral("qrc:/Korvel/") + relativePath);
}

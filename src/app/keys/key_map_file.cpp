/*
 * Keeps the key map on disk: load() reads the text file over the defaults and save() writes a
 * whole map back to the same path. Trouble while loading ends as a console message and a usable
 * map, while trouble while saving goes back to the caller.
 */
#include "app/keys/key_map_file.h"

#include "app/shared/console/console.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace key_map_file {

QString path()
{
    // The generic folder, not the application's: tests and the learning mode run under other names.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/korvel-kds/teclas.conf");
}

KeyMap load()
{
    const QString file = path();
    QFile in(file);
    // Asked before opening, so a missing file passes without a warning while an unreadable one is
    // reported.
    if (!in.exists())
        return KeyMap::defaults();
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text)) {
        console::warning(kdsUi,
            QStringLiteral("Teclas: não foi possível ler %1: %2; usando as teclas de fábrica").arg(file, in.errorString()));
        return KeyMap::defaults();
    }
    KeyMapParse parse = parseKeyMap(QString::fromUtf8(in.readAll()));
    for (const QString& problem : parse.problems)
        console::warning(kdsUi, QStringLiteral("Teclas: %1, %2 (ignorada)").arg(file, problem));
    return std::move(parse.map);
}

bool save(const KeyMap& map, QString* error)
{
    const QString file = path();
    if (!QDir().mkpath(QFileInfo(file).absolutePath())) {
        if (error)
            *error = QStringLiteral("não foi possível criar a pasta de %1").arg(file);
        return false;
    }
    QSaveFile out(file);
    // QSaveFile writes to a temporary file and replaces the real one in commit(), so a failure
    // leaves the old map intact.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Text) || out.write(formatKeyMap(map).toUtf8()) < 0 ||
        !out.commit()) {
        if (error)
            *error = out.errorString();
        return false;
    }
    return true;
}

} // namespace key_map_file

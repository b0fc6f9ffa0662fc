#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

// Where the display's packaged files live: <prefix>/share/korvel-kds beside <prefix>/bin/korvel-kds
// once installed, build/share/korvel-kds beside build/korvel-kds in a build tree. KDS_DATA_DIR
// overrides both (the tests point it at the build tree).
class InstallLayout final {
public:
    // Looks the folder up from the running executable; needs the application object.
    static InstallLayout detect();
    explicit InstallLayout(QString dataDir) : _dataDir(std::move(dataDir)) {}

    [[nodiscard]] const QString& dataDir() const { return _dataDir; }
    [[nodiscard]] QUrl logo() const;
    [[nodiscard]] QUrl beep() const;
    // The order-ready board's call chime.
    [[nodiscard]] QUrl chime() const;
    // Regular and bold Montserrat.
    [[nodiscard]] QStringList fontFiles() const;

private:
    QString _dataDir;
};

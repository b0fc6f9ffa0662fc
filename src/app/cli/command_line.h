#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

// What the installer asked for on the command line. Parsed before any application object exists,
// so that --help, --version and bad arguments work on a machine without a screen.
struct ConfigureArguments {
    QString server;
    QString port;
    QString configuration;
    QString station;
    // Minutes; absent leaves the stored attention time as it is.
    std::optional<QString> attention;
    // "pt_BR", "en" or "es"; absent leaves the stored language as it is.
    std::optional<QString> language;
    // What the screen starts as, "painel" (--painel) or "cozinha" (--cozinha); absent leaves it.
    std::optional<QString> modo;
    // The order-ready board's settings; each absent leaves its stored value.
    std::optional<QString> readyMinutes;
    std::optional<QString> chime; // "S" or "N"
    std::optional<QString> webPort; // "" turns the page off
    std::optional<QString> webAddress;
};

struct CommandLine {
    enum class Mode { Display, LearnKeys, Help, Version, Configure, History, Invalid };
    Mode mode = Mode::Display;
    // Display: the order-ready board instead of the kitchen display.
    bool painel = false;
    // Help or version text for Help/Version; the reason for Invalid.
    QString text;
    ConfigureArguments configure;
    // History: the first and the last service day written.
    QDate historyFrom;
    QDate historyTo;
    // History: ";" or ","; absent, the display's language decides.
    std::optional<QString> csvSeparator;
};

// arguments[0] is the program name, as in argv.
[[nodiscard]] CommandLine parseCommandLine(const QStringList& arguments);

// The version printed by --version: "korvel-kds <version>".
[[nodiscard]] QString versionText();

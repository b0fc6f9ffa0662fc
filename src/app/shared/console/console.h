#pragma once

#include <QLoggingCategory>
#include <QString>

// What the display says on its console, by subject. Each subject can be turned on or off with
// QT_LOGGING_RULES (e.g. "kds.poll.info=false" drops the orders banner, "kds.*.debug=true" adds
// the causes of failed requests). Info is on by default, debug off.
Q_DECLARE_LOGGING_CATEGORY(kdsPoll)     // the orders poll: its banner, the server's clock, kept orders
Q_DECLARE_LOGGING_CATEGORY(kdsActions)  // a line's status and a finish: their banners and outcomes
Q_DECLARE_LOGGING_CATEGORY(kdsQueue)    // the outage queue on disk
Q_DECLARE_LOGGING_CATEGORY(kdsHistory)  // the order history file
Q_DECLARE_LOGGING_CATEGORY(kdsExpo)     // the stations of an expo
Q_DECLARE_LOGGING_CATEGORY(kdsStore)    // the settings store and the display configuration request
Q_DECLARE_LOGGING_CATEGORY(kdsUi)       // the screen: loading, window, renderer, keys, keep-awake
Q_DECLARE_LOGGING_CATEGORY(kdsArrival)  // orders that reached the display late, and orders it missed

// The one way to the console. Every line is written whole and flushed at once, so lines of a
// crash or of a kiosk's journal are never cut. Lines of a subject turned off are dropped.
namespace console {

// One of the subjects above, as Q_DECLARE_LOGGING_CATEGORY declares them.
using Category = const QLoggingCategory& (*)();

// Standard output, when the subject's info is on (the default).
void info(Category category, const QString& line);
// Standard output, when the subject's debug is on (off by default).
void debug(Category category, const QString& line);
// Something went wrong that the display works around: standard output too (the kiosk's journal
// and the tests read one stream), when the subject's warnings are on (the default).
void warning(Category category, const QString& line);

// The command line's own answers (help, a prompt, a refusal): always written.
void out(const QString& line);
void err(const QString& line);

} // namespace console

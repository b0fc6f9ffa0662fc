#include "app/shared/console/console.h"

#include <cstdio>

Q_LOGGING_CATEGORY(kdsPoll, "kds.poll", QtInfoMsg)
Q_LOGGING_CATEGORY(kdsActions, "kds.actions", QtInfoMsg)
Q_LOGGING_CATEGORY(kdsQueue, "kds.queue", QtInfoMsg)
Q_LOGGING_CATEGORY(kdsHistory, "kds.history", QtInfoMsg)
Q_LOGGING_CATEGORY(kdsExpo, "kds.expo", QtInfoMsg)
Q_LOGGING_CATEGORY(kdsStore, "kds.store", QtInfoMsg)
Q_LOGGING_CATEGORY(kdsUi, "kds.ui", QtInfoMsg)
Q_LOGGING_CATEGORY(kdsArrival, "kds.arrival", QtInfoMsg)

namespace {
// Not through Qt's message handler: a test harness or a desktop session would put its own prefix
// in front, and the request banners and the "ip: " line are read as written.
void write(std::FILE* stream, const QString& line)
{
    const QByteArray text = line.toUtf8() + '\n';
    std::fwrite(text.constData(), 1, size_t(text.size()), stream);
    std::fflush(stream);
}
} // namespace

namespace console {

void info(Category category, const QString& line)
{
    if (category().isInfoEnabled())
        write(stdout, line);
}

void debug(Category category, const QString& line)
{
    if (category().isDebugEnabled())
        write(stdout, line);
}

void warning(Category category, const QString& line)
{
    if (category().isWarningEnabled())
        write(stdout, line);
}

void out(const QString& line)
{
    write(stdout, line);
}

void err(const QString& line)
{
    write(stderr, line);
}

} // namespace console

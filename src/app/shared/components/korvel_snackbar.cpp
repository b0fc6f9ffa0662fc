#include "app/shared/components/korvel_snackbar.h"

#include "app/shared/components/notice_host.h"

#include <QMetaObject>
#include <QPointer>

namespace {
void showAfterFrame(const QObject* context, NoticeHost::Notice notice)
{
    // Found now: the caller (a closing screen, say) may be gone by the time the bar is shown.
    QPointer<NoticeHost> host = NoticeHost::of(context);
    if (!host)
        return;
    QMetaObject::invokeMethod(
        host,
        [host, notice = std::move(notice)]() mutable {
            if (host)
                host->show(std::move(notice));
        },
        Qt::QueuedConnection);
}
} // namespace

void successSnackBar(const QObject* context)
{
    showAfterFrame(context, NoticeHost::successNotice());
}

void errorSnackBar(const QString& message, const QObject* context)
{
    showAfterFrame(context, NoticeHost::errorNotice(message));
}

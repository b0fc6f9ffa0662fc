/*
 * Turns each refused queued action the board reports into an error notice on the host found at
 * that moment.
 */
#include "app/modules/home/presenter/board/refusal_notices.h"

#include "app/modules/home/presenter/board/orders_board.h"
#include "app/shared/components/notice_host.h"

RefusalNotices::RefusalNotices(OrdersBoard& board, std::function<NoticeHost*()> host, QObject* parent)
    : QObject(parent), _host(std::move(host))
{
    connect(&board, &OrdersBoard::queuedActionRefused, this, [this](const QString& identificacao, const QString& message) {
        if (NoticeHost* notices = _host())
            notices->show(NoticeHost::errorNotice(text(identificacao, message)));
    });
}

QString RefusalNotices::text(const QString& identificacao, const QString& message)
{
    // A message of blanks counts as none, which leaves the identification without a dangling
    // colon.
    return message.trimmed().isEmpty() ? identificacao : identificacao + QStringLiteral(": ") + message;
}

#pragma once

#include <QObject>
#include <QString>

#include <functional>

class NoticeHost;
class OrdersBoard;

// A tap that waited in the queue and was refused once it could be sent (or that another display
// got to first): an error notice names the order and says why. The server's state stands.
class RefusalNotices final : public QObject {
    Q_OBJECT

public:
    // `host`: where the notices go, looked for at each refusal (none: nothing is shown).
    RefusalNotices(OrdersBoard& board, std::function<NoticeHost*()> host, QObject* parent = nullptr);

    // The notice's text: the order's identification, then the server's message when it has one.
    [[nodiscard]] static QString text(const QString& identificacao, const QString& message);

private:
    std::function<NoticeHost*()> _host;
};

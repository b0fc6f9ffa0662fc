#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QThread>

#include <atomic>
#include <chrono>
#include <memory>

namespace painel_web {
struct Shared;
}

// The order-ready board as a web page for a TV's own browser: one page and one feed of the numbers,
// read only, on a thread of its own so that no visitor can slow the board on screen. GET only
// (405 otherwise), no other path (404), no cookies, nothing written; an over-long request line gets
// 414, and connections beyond a cap are turned away at once with 503, as are idle ones after a while.
class PainelWebServer final : public QObject {
    Q_OBJECT

public:
    struct Limits {
        int maxConnections = 32;
        // A connection that sends nothing this long is closed.
        std::chrono::milliseconds idle {10000};
        // Longer request targets (path and query) are refused.
        int maxTarget = 1024;
    };

    PainelWebServer(QByteArray page, Limits limits, QObject* parent = nullptr);
    explicit PainelWebServer(QByteArray page, QObject* parent = nullptr) : PainelWebServer(std::move(page), Limits {}, parent) {}
    ~PainelWebServer() override;

    // Listens on the address and port; false, with the reason in `error`, when it cannot.
    bool listen(const QHostAddress& address, quint16 port, QString* error = nullptr);
    [[nodiscard]] quint16 port() const { return _port; }
    // Thread of the server: never the board's.
    [[nodiscard]] const QThread* serverThread() const { return &_thread; }

    // The feed's body from now on; safe from the board's thread.
    void publish(QByteArray feed);
    // Connections turned away by the cap so far.
    [[nodiscard]] int refused() const;
    [[nodiscard]] int requestsAnswered() const;

private:
    QThread _thread;
    QObject* _anchor = nullptr;
    std::shared_ptr<painel_web::Shared> _shared;
    Limits _limits;
    quint16 _port = 0;
    bool _started = false;
};

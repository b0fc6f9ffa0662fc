#pragma once

#include "app/modules/home/presenter/sound_player.h"
#include "framework/module.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <deque>
#include <memory>

namespace sim {
class HttpServer;
}

// Counts the new-order sounds instead of playing them.
class CountingSoundPlayer final : public ISoundPlayer {
public:
    void playSound() override { ++plays; }
    int plays = 0;
};

// A loopback back office for the display's orders request: answers with the next reply of its
// script (the last one again when the script has run out), or with HTTP 500 while failing.
class ScriptedOrdersServer final : public QObject {
    Q_OBJECT

public:
    ScriptedOrdersServer();
    ~ScriptedOrdersServer() override;

    [[nodiscard]] quint16 port() const { return _port; }
    // Replies of `counts[i]` orders each, in this order.
    void script(const QList<int>& counts, int itemsPerOrder = 2);
    // Replies given as they are.
    void scriptBodies(const QList<QByteArray>& bodies);
    void setFailing(bool failing) { _failing = failing; }

    [[nodiscard]] int requests() const { return static_cast<int>(_bodies.size()); }
    [[nodiscard]] const QList<QByteArray>& bodies() const { return _bodies; }

private:
    std::unique_ptr<sim::HttpServer> _server;
    quint16 _port = 0;
    std::deque<QByteArray> _replies;
    QByteArray _last;
    QList<QByteArray> _bodies;
    bool _failing = false;
};

// The application's root objects, with the sound counted, the home module, and a page that can be
// pushed over the display.
class HomeTestRoot final : public Module {
public:
    explicit HomeTestRoot(CountingSoundPlayer*& player);
};

// Writes settings before the application's store opens them.
void storeSettings(const QList<QPair<QString, QString>>& values);

// A display configuration with the given first-panel members added to a complete "Teste" one.
QString configurationWith(const QString& panelMembersJson, bool usarPlacar = false);

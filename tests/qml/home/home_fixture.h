#pragma once

#include "app/modules/home/presenter/sound/sound_player.h"
#include "framework/module.h"
#include "support/test_http_server.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

// Counts the new-order sounds instead of playing them.
class CountingSoundPlayer final : public ISoundPlayer {
public:
    void playSound() override { ++plays; }
    int plays = 0;
};

// A loopback back office for the display's orders request: answers with the next reply of its
// script, then with the last one again; while failing, with HTTP 500.
class ScriptedOrdersServer final {
public:
    [[nodiscard]] quint16 port() const { return _server.port(); }
    // Replies of `counts[i]` orders each, in this order.
    void script(const QList<int>& counts, int itemsPerOrder = 2);
    // Replies given as they are.
    void scriptBodies(const QList<QByteArray>& bodies);
    // Only while nothing is scripted: every request fails until a script is given.
    void fail();
    // From now on requests get no answer, until `answer` replies to all of them.
    void goSilent() { _server.setDefaultReply(testsupport::CannedReply::silence()); }
    void answer(const QByteArray& body);

    [[nodiscard]] int requests() const { return int(_server.requests().size()); }
    [[nodiscard]] QByteArray body(int request) const { return _server.requests().at(request).body; }
    [[nodiscard]] QByteArray lastBody() const { return _server.requests().last().body; }

private:
    testsupport::TestHttpServer _server;
};

// The application's root objects, with the sound counted, the home module, and a page that can be
// pushed over the display; with `withHistory`, the order history in the documents folder too.
class HomeTestRoot final : public Module {
public:
    explicit HomeTestRoot(CountingSoundPlayer*& player, bool withHistory = false);
};

// Writes settings before the application's store opens them.
void storeSettings(const QList<QPair<QString, QString>>& values);

// A display configuration with the given first-panel members added to a complete "Teste" one.
QString configurationWith(const QString& panelMembersJson, bool usarPlacar = false);

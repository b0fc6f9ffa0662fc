#pragma once

// What the acceptance scenarios share: the real application with the new-order sound counted, the
// simulator as its own process, and the few gestures a cook or an installer makes.
#include "app/app_module.h"
#include "app/modules/home/presenter/sound/sound_player.h"
#include "support/app_fixture.h"
#include "support/sim_process.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class QQuickItem;

namespace acceptance {

class CountingSoundPlayer final : public ISoundPlayer {
public:
    void playSound() override { ++plays; }
    int plays = 0;
};

// The real root module with one binding in front: the sound player, so that a test hears the beep.
class AcceptanceRoot final : public AppModule {
public:
    explicit AcceptanceRoot(CountingSoundPlayer*& player);
};

// One run of the application; `player` is set once the display first asks for the sound player.
struct App {
    CountingSoundPlayer* player = nullptr;
    std::unique_ptr<testsupport::AppFixture> fixture;

    // Builds and shows the window; false when it could not be shown.
    [[nodiscard]] bool show();
    [[nodiscard]] testsupport::AppFixture& operator*() { return *fixture; }
    [[nodiscard]] testsupport::AppFixture* operator->() { return fixture.get(); }
    [[nodiscard]] int plays() const { return player ? player->plays : 0; }
};

[[nodiscard]] QString simulatorExecutable();

// Opens the settings with the gear button, as a user does, and waits until the fields are read.
[[nodiscard]] bool openSettings(testsupport::AppFixture& app);
// Types the simulator's address, the configuration name and the printing location and saves.
[[nodiscard]] bool fillAndSave(testsupport::AppFixture& app, quint16 port, const QString& descricao,
                               const QString& locImpId);
// Opens the settings, fills them, saves, and waits for the display to be back with the success
// notice shown.
[[nodiscard]] bool install(testsupport::AppFixture& app, quint16 port, const QString& descricao,
                           const QString& locImpId);

// The ids of the orders whose cards are on screen, in grid order.
[[nodiscard]] QList<std::int64_t> shownOrders(testsupport::AppFixture& app);
// The ids of the open orders of one printing location on the server, in its order.
[[nodiscard]] QList<std::int64_t> serverOrders(testsupport::SimProcess& sim, const QString& locImpId);

// Taps the top of a product line (its own text, above any further lines inside it).
[[nodiscard]] bool tapLine(testsupport::AppFixture& app, std::int64_t kdsItemId);
// What the line's description shows: 0 plain, 1 underlined (in preparation), 2 struck out (ready);
// -1 when the line is not on screen.
[[nodiscard]] int shownStatus(testsupport::AppFixture& app, std::int64_t kdsItemId);

// How many orders requests the simulator has logged so far.
[[nodiscard]] int ordersRequests(testsupport::SimProcess& sim);
// The finish and line requests the simulator has logged so far.
[[nodiscard]] int actionsSent(testsupport::SimProcess& sim);

// What the installer saves on the settings screen (the simulator on loopback, its "Cozinha"
// configuration, the printing location), written to the store before the display starts.
[[nodiscard]] bool installBeforehand(quint16 port, const QString& locImpId);
// The (KDSItemId, Status) of each line of an open order on the server.
[[nodiscard]] std::vector<std::pair<std::int64_t, int>> itemsOf(testsupport::SimProcess& sim, const QString& locImpId,
                                                                std::int64_t kdsPedidoId);
// Another display of the kitchen finishes the order: the back office drops it from every list.
[[nodiscard]] bool finishElsewhere(quint16 port, std::int64_t kdsPedidoId, const QString& locImpId);

// The order whose card wears the bump bar's selection outline on screen; -1 for none.
[[nodiscard]] std::int64_t selectedOrder(testsupport::AppFixture& app);
// The line is on screen with the mark of a change that waits in the queue.
[[nodiscard]] bool queuedMarkShown(testsupport::AppFixture& app, std::int64_t kdsItemId);

} // namespace acceptance

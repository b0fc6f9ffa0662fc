#pragma once

#include <QDateTime>
#include <QString>

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>

// Orders the kitchen may have missed: one the display showed that left the list unfinished with no
// finish from here (a display cannot tell another display's bump from an order the back office
// dropped), and orders a reply's "Resumo" counted but did not list. Each is one console line. The
// cooks' screen hears of them only when they repeat: kWarnAfter of them within kWindow give one
// notice, and the next notice needs as many new ones.
class MissedOrders final {
public:
    static constexpr int kWarnAfter = 3;
    static constexpr std::chrono::minutes kWindow {30};

    // One possibly missed order (or `shortBy` of them, from a reply's count) at `now`; the console
    // line it is told in. `kdsPedidoId` 0 for a count.
    [[nodiscard]] QString note(const QString& station, std::int64_t kdsPedidoId, const QString& identificacao, int shortBy,
        const QDateTime& now);
    // How many the last kWindow held, when that calls for a notice on screen now; nothing otherwise.
    [[nodiscard]] std::optional<int> warning(const QDateTime& now);

private:
    std::deque<QDateTime> _recent;
    // Noted since the last notice.
    int _sinceWarning = 0;
};

#pragma once

#include "app/modules/configuracoes/domain/entities/display_defaults.h"

#include <QDateTime>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>

// The small decisions of the kitchen display, kept apart from the page so each can be checked alone.
namespace home_rules {

// How a grid cell shows its order, read from the mark the orders state writes into `sequencia`.
enum class CellKind {
    Entry, // slides in from the right after a delay that follows the grid's diagonals
    Plain, // behind an order being taken off: shown in place, no entry
    Exit,  // the order being taken off: shrinks away
};

// Display marks the orders state writes into Pedidos::sequencia while an order leaves the screen.
inline constexpr std::int64_t kMarcaSaindo = -5; // the order shrinking away
inline constexpr std::int64_t kMarcaParada = -6; // orders behind it, held in place
inline constexpr std::int64_t kMarcaEntrada = 1; // the same orders, sliding into their new cells

inline constexpr int kEntryStepMs = 41;
inline constexpr int kEntryDurationMs = 250;
inline constexpr double kEntryOffset = 50;

[[nodiscard]] CellKind cellKindFor(std::optional<double> sequencia);

// Milliseconds before the card at `index` starts sliding in, in a grid of `columns` columns:
// (row + column) steps, so cards enter along the diagonals; one step per index below 2 columns.
[[nodiscard]] int entryDelayMs(int index, int columns);

// The attention time sent with every fetch: the stored text read as a decimal integer (empty or
// unreadable counts as 0); 0 falls back on the configuration's value cut towards zero, else 0.
[[nodiscard]] int attentionTime(const QString& stored, std::optional<std::int64_t> configured);

// A successful outcome rings when the sound is on, an earlier count exists (-1 means none yet) and
// the orders grew.
[[nodiscard]] bool shouldRing(bool soundOn, long long previousCount, long long orderCount);

// Polling period in milliseconds from the configured seconds; absent or not positive gives 5 s.
[[nodiscard]] int pollIntervalMs(std::optional<std::int64_t> seconds);

// Columns of the grid: the configured count when it is at least 1, else the default.
[[nodiscard]] int gridColumns(std::optional<std::int64_t> configured);

// A grid margin: the configured inset when it is a finite non-negative number, else the default.
[[nodiscard]] double gridMargin(std::optional<double> configured);

// The banner across the top while polls fail and the orders stay up: what failed (the server's
// own refusal text, or no connection), since when and how long by now, how old the orders shown
// are, how many taps wait to be sent, and whether the queue could not be kept on disk (the taps
// would be lost to a restart). Times by the server's clock.
[[nodiscard]] QString outageBanner(const QString& refusal, const QDateTime& since, const QDateTime& now,
    const QDateTime& ordersAt, std::size_t queued, bool queueNotKept = false);
// The same banner while the server answers but the queue of taps cannot be written to disk.
[[nodiscard]] QString queueNotKeptBanner(std::size_t queued);

} // namespace home_rules

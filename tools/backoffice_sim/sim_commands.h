#pragma once

#include "sim_fault.h"

#include <QObject>

#include <cstdint>
#include <optional>

#include <string>
#include <string_view>

class QSocketNotifier;

namespace sim {

class BackofficeSim;

// One line typed on standard input.
struct Command final {
    enum class Kind { Empty, SetFault, AddOrder, AddSale, AddRound, AddPart, SetLine, Quit, Invalid };
    Kind kind = Kind::Empty;
    Fault fault;          // SetFault
    std::string argument; // AddOrder, AddPart: the LocImpId; AddSale: LocImpIds split by commas;
                          // Invalid: what is wrong
    std::optional<std::int64_t> number; // AddOrder: the PedidoId, if given; AddRound, AddPart: the KDSPedidoId
    std::int64_t kdsItemId = 0; // SetLine
    int status = 0;             // SetLine
};

// Reads "fault <MODE>", "add-order <LocImpId> [PedidoId]", "add-sale <LocImpId,LocImpId,...>",
// "add-round <KDSPedidoId>", "add-part <KDSPedidoId> <LocImpId>", "set-line <KDSItemId> <Status>" (a
// line changed as another display would) or "quit"; blank lines are Empty.
[[nodiscard]] Command parseCommand(std::string_view line);

// Reads commands from standard input and applies them to the simulator. At the end of input it
// simply stops reading: a simulator started with no terminal keeps running.
class StdinCommands final : public QObject {
public:
    explicit StdinCommands(BackofficeSim& sim, QObject* parent = nullptr);

private:
    void readAvailable();
    void run(const Command& command);

    BackofficeSim& _sim;
    QSocketNotifier* _notifier = nullptr;
    std::string _pending;
};

} // namespace sim

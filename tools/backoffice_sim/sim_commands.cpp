/*
 * Turns text typed on standard input into calls on the simulator. parseCommand cuts a line into a
 * verb and its argument and answers with a Command, whose kind decides which of the other fields
 * carry a value. StdinCommands gathers bytes in _pending as the notifier reports them, cuts out
 * complete lines, and parses and runs them one by one. run relies on the checks made while
 * parsing, so a Command built in another way has to meet the same conditions.
 */
#include "sim_commands.h"

#include "backoffice_sim.h"

#include <QSocketNotifier>

#include <charconv>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace sim {
namespace {

std::string_view trimmed(std::string_view text)
{
    // Dropping \r as well lets lines ending in \r\n work. The result is a view into the caller's
    // text, which must outlive it.
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

void say(const std::string& line)
{
    // Flushed at once because output to a pipe or file is buffered, and a program waiting for the
    // answer would not see it.
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

// "<KDSItemId> <Status>", two whole numbers.
bool lineArguments(std::string_view text, Command& command)
{
    const auto space = text.find_first_of(" \t");
    if (space == std::string_view::npos)
        return false;
    const std::string_view item = text.substr(0, space);
    const std::string_view status = trimmed(text.substr(space));
    // from_chars stops at the first character that does not fit, so "12x" is caught only by
    // comparing the end pointers. The item id may already be stored when the status turns out bad;
    // the caller then marks the command Invalid and run ignores the number.
    const auto [itemEnd, itemError] = std::from_chars(item.data(), item.data() + item.size(), command.kdsItemId);
    const auto [statusEnd, statusError] = std::from_chars(status.data(), status.data() + status.size(), command.status);
    return itemError == std::errc{} && itemEnd == item.data() + item.size() && statusError == std::errc{} &&
           !status.empty() && statusEnd == status.data() + status.size();
}


std::optional<std::int64_t> wholeNumber(std::string_view text)
{
    // Eighteen digits stay below the 64-bit limit of about 9.2e18, so the loop needs no overflow
    // check. Signs are refused: "-1" is not a whole number here.
    if (text.empty() || text.size() > 18)
        return std::nullopt;
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// "first rest": the first word and what follows it, both trimmed.
std::pair<std::string_view, std::string_view> splitWord(std::string_view text)
{
    // With a single word the second part is empty, which parseCommand takes as "not given".
    const auto space = text.find_first_of(" \t");
    if (space == std::string_view::npos)
        return {text, {}};
    return {text.substr(0, space), trimmed(text.substr(space))};
}

constexpr const char* commandsHelp = "commands: fault <MODE>, add-order <LocImpId> [PedidoId], "
                                     "add-sale <LocImpId,LocImpId,...>, add-round <KDSPedidoId>, "
                                     "add-part <KDSPedidoId> <LocImpId>, set-line <KDSItemId> <Status>, quit";

} // namespace

// Verbs are matched with their letter case. A verb whose condition fails drops to the last branch,
// so "quit now" or a bare "add-order" is answered with the help text.
Command parseCommand(std::string_view line)
{
    line = trimmed(line);
    if (line.empty())
        return {};
    const auto space = line.find_first_of(" \t");
    const std::string_view verb = line.substr(0, space);
    const std::string_view argument = space == std::string_view::npos ? std::string_view{} : trimmed(line.substr(space));
    Command command;
    if (verb == "quit" && argument.empty()) {
        command.kind = Command::Kind::Quit;
    } else if (verb == "fault") {
        const auto fault = parseFault(argument);
        if (fault) {
            command.kind = Command::Kind::SetFault;
            command.fault = *fault;
        } else {
            command.kind = Command::Kind::Invalid;
            command.argument = "fault needs one of: " + std::string(faultModesHelp);
        }
    } else if (verb == "add-order" && !argument.empty()) {
        const auto [locImpId, pedidoId] = splitWord(argument);
        command.kind = Command::Kind::AddOrder;
        command.argument = locImpId;
        // Without a PedidoId the number stays unset, which differs from a typed 0: both reach
        // addOrder as they are.
        if (!pedidoId.empty()) {
            command.number = wholeNumber(pedidoId);
            if (!command.number) {
                command.kind = Command::Kind::Invalid;
                command.argument = "add-order: the PedidoId must be a whole number (0: no sale)";
            }
        }
    } else if ((verb == "add-round" || verb == "add-part") && !argument.empty()) {
        const auto [id, locImpId] = splitWord(argument);
        command.number = wholeNumber(id);
        const bool part = verb == "add-part";
        // The location must be present for add-part and absent for add-round. "add-part 12"
        // compares true with true and is refused; "add-round 12" compares false with true and
        // passes.
        if (!command.number || part == locImpId.empty()) {
            command.kind = Command::Kind::Invalid;
            command.argument = commandsHelp;
        } else {
            command.kind = part ? Command::Kind::AddPart : Command::Kind::AddRound;
            command.argument = locImpId;
        }
    } else if (verb == "add-sale" && !argument.empty()) {
        command.kind = Command::Kind::AddSale;
        command.argument = argument;
    } else if (verb == "set-line" && lineArguments(argument, command)) {
        command.kind = Command::Kind::SetLine;
    } else {
        command.kind = Command::Kind::Invalid;
        command.argument = commandsHelp;
    }
    return command;
}

StdinCommands::StdinCommands(BackofficeSim& sim, QObject* parent) : QObject(parent), _sim(sim)
{
    // Without an input there is nothing to read; and a simulator started in the background of an
    // interactive shell must not touch the terminal, or the shell would stop it.
    if (::fcntl(STDIN_FILENO, F_GETFD) == -1 || (::isatty(STDIN_FILENO) && ::tcgetpgrp(STDIN_FILENO) != ::getpgrp()))
        return;
    // Owned by this object as its QObject parent, so there is no delete. When the constructor
    // returns early the pointer stays null and readAvailable is never connected.
    _notifier = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this);
    connect(_notifier, &QSocketNotifier::activated, this, &StdinCommands::readAvailable);
}

void StdinCommands::readAvailable()
{
    char buffer[4096];
    // One read for each notification: the notifier fires again while input remains, whereas a
    // second read here could block the event loop.
    const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
    // At the end of input the descriptor stays readable, so an enabled notifier would fire without
    // pause.
    if (count <= 0) {
        _notifier->setEnabled(false);
        return;
    }
    _pending.append(buffer, static_cast<std::size_t>(count));
    std::size_t end;
    // A read may end in the middle of a line: "add-or" waits in _pending until "der 3" and its
    // newline arrive.
    while ((end = _pending.find('\n')) != std::string::npos) {
        const std::string line = _pending.substr(0, end);
        _pending.erase(0, end + 1);
        run(parseCommand(line));
    }
}

void StdinCommands::run(const Command& command)
{
    switch (command.kind) {
    case Command::Kind::Empty:
        return;
    case Command::Kind::Quit:
        say("quit");
        emit _sim.quitRequested();
        return;
    case Command::Kind::SetFault: {
        QString error;
        if (!_sim.setFault(command.fault, &error))
            say(error.toStdString());
        return;
    }
    case Command::Kind::AddOrder:
        if (!_sim.addOrder(command.argument, command.number))
            say("unknown LocImpId " + command.argument);
        return;
    case Command::Kind::AddRound:
    case Command::Kind::AddPart:
        // parseCommand gives these two kinds only with a number set, so the dereference holds. For
        // add-round the argument is empty.
        if (!_sim.addToSale(*command.number, command.argument))
            say("no open order " + std::to_string(*command.number) + " or unknown LocImpId " + command.argument);
        return;
    case Command::Kind::AddSale: {
        std::vector<std::string> stations;
        std::string::size_type from = 0;
        // "3,5" gives "3" and "5". The <= allows one more pass after a trailing comma, so "3,"
        // gives "3" and an empty id, which addSale gets to judge. Blanks around a comma stay in
        // the id.
        while (from <= command.argument.size()) {
            const auto comma = command.argument.find(',', from);
            const auto to = comma == std::string::npos ? command.argument.size() : comma;
            stations.push_back(command.argument.substr(from, to - from));
            from = to + 1;
        }
        if (!_sim.addSale(stations))
            say("unknown or repeated LocImpId in " + command.argument);
        return;
    }
    case Command::Kind::SetLine:
        if (!_sim.setLine(command.kdsItemId, command.status))
            say("no open order holds item " + std::to_string(command.kdsItemId) + ", or the status is not 0, 1 or 2");
        return;
    case Command::Kind::Invalid:
        say(command.argument);
        return;
    }
}

} // namespace sim

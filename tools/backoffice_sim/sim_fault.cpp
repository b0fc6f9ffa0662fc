/*
 * Converts a Fault to its command text and back. parseFault first splits off a location after "@",
 * then tries the fixed words, and last the modes that carry milliseconds. faultText writes the
 * same forms, so a new mode has to be added to both functions.
 */
#include "sim_fault.h"

#include <charconv>
#include <utility>

namespace sim {

std::optional<Fault> parseFault(std::string_view text)
{
    if (const auto at = text.find('@'); at != std::string_view::npos) {
        const std::string_view location = text.substr(at + 1);
        // The part before the first "@" holds no other, so this recursion goes one level deep.
        // "delay=200@3" parses "delay=200" and then sets the location to "3".
        std::optional<Fault> fault = parseFault(text.substr(0, at));
        // Refusing closes the port for every location alike.
        if (!fault || fault->kind == FaultKind::Refuse || location.empty() || location.find('@') != std::string_view::npos)
            return std::nullopt;
        fault->locImpId = std::string(location);
        return fault;
    }
    // The words must match exactly, blanks and letter case included.
    if (text == "none")
        return Fault{FaultKind::None, 0, {}};
    if (text == "refuse")
        return Fault{FaultKind::Refuse, 0, {}};
    if (text == "http500")
        return Fault{FaultKind::Http500, 0, {}};
    if (text == "not-json")
        return Fault{FaultKind::NotJson, 0, {}};
    if (text == "wrong-content-type")
        return Fault{FaultKind::WrongContentType, 0, {}};
    if (text == "hang")
        return Fault{FaultKind::Hang, 0, {}};
    if (text == "refuse-changes")
        return Fault{FaultKind::RefuseChanges, 0, {}};
    if (text == "drop-changes")
        return Fault{FaultKind::DropChanges, 0, {}};
    for (const auto& [prefix, kind] : {std::pair{std::string_view("delay="), FaultKind::Delay},
                                       std::pair{std::string_view("slow-orders="), FaultKind::SlowOrders},
                                       std::pair{std::string_view("slow-finish="), FaultKind::SlowFinish}}) {
        if (!text.starts_with(prefix))
            continue;
        const std::string_view digits = text.substr(prefix.size());
        int ms = 0;
        // "delay=250" leaves "250" to read. "250ms" fails on the end pointer, "-5" on the sign
        // check, and a number too large for int on the error code; 0 is accepted. After a failure
        // no other prefix fits, so the result is nullopt.
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), ms);
        if (!digits.empty() && error == std::errc{} && end == digits.data() + digits.size() && ms >= 0)
            return Fault{kind, ms, {}};
    }
    return std::nullopt;
}

std::string faultText(const Fault& fault)
{
    // The copy has no location, so the inner call goes straight to the switch.
    if (!fault.locImpId.empty())
        return faultText(Fault{fault.kind, fault.delayMs, {}}) + "@" + fault.locImpId;
    switch (fault.kind) {
    case FaultKind::None:
        return "none";
    case FaultKind::Delay:
        return "delay=" + std::to_string(fault.delayMs);
    case FaultKind::Refuse:
        return "refuse";
    case FaultKind::Http500:
        return "http500";
    case FaultKind::NotJson:
        return "not-json";
    case FaultKind::WrongContentType:
        return "wrong-content-type";
    case FaultKind::Hang:
        return "hang";
    case FaultKind::RefuseChanges:
        return "refuse-changes";
    case FaultKind::DropChanges:
        return "drop-changes";
    case FaultKind::SlowOrders:
        return "slow-orders=" + std::to_string(fault.delayMs);
    case FaultKind::SlowFinish:
        return "slow-finish=" + std::to_string(fault.delayMs);
    }
    // Reached only by a value outside the enumerators.
    return "none";
}

} // namespace sim

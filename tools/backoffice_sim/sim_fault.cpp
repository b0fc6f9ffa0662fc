#include "sim_fault.h"

#include <charconv>

namespace sim {

std::optional<Fault> parseFault(std::string_view text)
{
    if (text == "none")
        return Fault{FaultKind::None, 0};
    if (text == "refuse")
        return Fault{FaultKind::Refuse, 0};
    if (text == "http500")
        return Fault{FaultKind::Http500, 0};
    if (text == "not-json")
        return Fault{FaultKind::NotJson, 0};
    if (text == "wrong-content-type")
        return Fault{FaultKind::WrongContentType, 0};
    if (text == "hang")
        return Fault{FaultKind::Hang, 0};
    if (text == "refuse-changes")
        return Fault{FaultKind::RefuseChanges, 0};
    constexpr std::string_view delayPrefix = "delay=";
    if (text.starts_with(delayPrefix)) {
        const std::string_view digits = text.substr(delayPrefix.size());
        int ms = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), ms);
        if (!digits.empty() && error == std::errc{} && end == digits.data() + digits.size() && ms >= 0)
            return Fault{FaultKind::Delay, ms};
    }
    return std::nullopt;
}

std::string faultText(const Fault& fault)
{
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
    }
    return "none";
}

} // namespace sim

#pragma once

#include "http_server.h"
#include "sim_state.h"

#include <QDateTime>

#include <functional>
#include <string_view>

namespace sim {

inline constexpr std::string_view datasnapPrefix = "/datasnap/rest/TServerMethods";

// The four requests of the back office, answered from the state: open orders of a station, an
// item's status, finishing an order, and a named display configuration.
class BackofficeApi final {
public:
    using Clock = std::function<QDateTime()>;

    BackofficeApi(SimState& state, Clock clock);

    // 404 for a path it does not serve, 405 for another method than POST.
    [[nodiscard]] HttpResponse handle(const HttpRequest& request);

private:
    [[nodiscard]] Json orders(const Json& body);
    [[nodiscard]] Json itemStatus(const Json& body);
    [[nodiscard]] Json finish(const Json& body);
    [[nodiscard]] Json configuration(const Json& body);

    SimState& _state;
    Clock _clock;
};

} // namespace sim

#pragma once

#include <QString>
#include <QStringList>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

struct ResponseKorvelKdsPedidos;
class Number;

namespace painel {

enum class Coluna { Preparando, Pronto };

// One call-panel number as the board shows it.
struct Senha {
    std::int64_t numero = 0;
    Coluna coluna = Coluna::Preparando;
    // Lit for a few seconds after it turned ready, so the customer's eye finds it.
    bool destaque = false;

    friend bool operator==(const Senha&, const Senha&) = default;
};

// The number a sale is called by; none for 0, a missing number or one that is not a whole
// positive number (nobody can be called by it).
[[nodiscard]] std::optional<std::int64_t> senhaOf(const std::optional<Number>& senhaPainel);

// The order-ready board's rules: which call-panel numbers are being prepared and which are ready,
// from the open orders of the stations the board reads.
//
// A number is "Preparando" while some open order that carries it has a line that is not ready,
// at any of the stations; it turns "Pronto" once every such order has all its lines ready or has
// left the open list, stays there for a set time and then leaves the board. Only an answered
// poll tells anything: a station whose poll fails keeps its last list, so an order missing from a
// list that never came is not taken for one that left, and a station that never answered holds
// every number back from "Pronto". Time is the board's own (a monotonic clock), not the server's.
class PainelSenhas final {
public:
    using Clock = std::function<std::chrono::milliseconds()>;

    static constexpr std::chrono::milliseconds kTempoProntoPadrao {std::chrono::minutes(5)};
    static constexpr std::chrono::milliseconds kDestaque {std::chrono::seconds(8)};
    // Failed polls in a row of one station after which the board says it is not up to date.
    static constexpr int kFalhasDesatualizado = 2;

    // `stations`: the printing locations read (one or several); `clock`: now, monotonic.
    PainelSenhas(QStringList stations, Clock clock, std::chrono::milliseconds tempoPronto = kTempoProntoPadrao);

    // A station's poll answered with its open orders. Returns the numbers that turned ready just
    // now and are to be called (highlight and chime); a number found ready at the board's first
    // look is shown without a call.
    std::vector<std::int64_t> answered(const QString& station, const ResponseKorvelKdsPedidos& reply);
    // A station's poll failed (no answer, a refusal, an unreadable reply): its last list stands.
    void failed(const QString& station);
    // Time passed: highlights end, numbers whose time under "Pronto" is over leave. True when the
    // board changed.
    bool advance();
    // When advance() next has something to do, by the clock; none while nothing waits.
    [[nodiscard]] std::optional<std::chrono::milliseconds> nextChange() const;

    // Newest first: the latest to start preparing, the latest to turn ready.
    [[nodiscard]] std::vector<Senha> preparando() const { return column(Coluna::Preparando); }
    [[nodiscard]] std::vector<Senha> prontos() const { return column(Coluna::Pronto); }
    // Some station failed kFalhasDesatualizado polls in a row: what shows may be old.
    [[nodiscard]] bool desatualizado() const;
    [[nodiscard]] std::chrono::milliseconds tempoPronto() const { return _tempoPronto; }

private:
    struct Station {
        QString id;
        // False until its first answered poll.
        bool known = false;
        int failuresInARow = 0;
        // Number → whether every order carrying it at this station has all its lines ready.
        std::map<std::int64_t, bool> ready;
    };
    struct Tracked {
        Coluna coluna = Coluna::Preparando;
        // Order of arrival in the current column (higher: newer).
        std::uint64_t seq = 0;
        std::chrono::milliseconds since {0};
        std::chrono::milliseconds highlightUntil {0};
    };

    std::vector<std::int64_t> evaluate();
    void turnReady(Tracked& tracked, bool call, std::chrono::milliseconds now);
    [[nodiscard]] std::vector<Senha> column(Coluna coluna) const;

    std::vector<Station> _stations;
    Clock _clock;
    std::chrono::milliseconds _tempoPronto;
    std::map<std::int64_t, Tracked> _numbers;
    // Numbers whose time under "Pronto" is over while a list still shows them ready: they stay off.
    std::set<std::int64_t> _done;
    std::uint64_t _seq = 0;
    // True once every station has answered: from then on a number that turns ready is called.
    bool _started = false;
};

} // namespace painel

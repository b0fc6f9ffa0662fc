#include "app/modules/painel/painel_senhas.h"

#include "app/modules/home/domain/entities/item_status.h"
#include "app/modules/home/infra/models/response_korvel_kds_pedidos.h"

#include <algorithm>
#include <cmath>

namespace painel {

std::optional<std::int64_t> senhaOf(const std::optional<Number>& senhaPainel)
{
    if (!senhaPainel)
        return std::nullopt;
    if (senhaPainel->isReal()) {
        const double value = senhaPainel->toDouble();
        if (!std::isfinite(value) || value != std::floor(value))
            return std::nullopt;
    }
    const std::int64_t numero = senhaPainel->toInt();
    if (numero <= 0)
        return std::nullopt;
    return numero;
}

namespace {
// An order with no lines tells nothing is ready: it waits for its lines or for leaving the list.
bool allLinesReady(const Pedidos& pedido)
{
    if (!pedido.itensPedido || pedido.itensPedido->empty())
        return false;
    return std::all_of(pedido.itensPedido->begin(), pedido.itensPedido->end(),
        [](const ItensPedido& item) { return itemStatusOf(item.status) == ItemStatus::Pronto; });
}
} // namespace

PainelSenhas::PainelSenhas(QStringList stations, Clock clock, std::chrono::milliseconds tempoPronto)
    : _clock(std::move(clock)), _tempoPronto(tempoPronto)
{
    stations.removeDuplicates();
    for (const QString& id : stations)
        _stations.push_back(Station {id, false, 0, {}});
}

std::vector<std::int64_t> PainelSenhas::answered(const QString& station, const ResponseKorvelKdsPedidos& reply)
{
    const auto found = std::find_if(_stations.begin(), _stations.end(), [&](const Station& s) { return s.id == station; });
    if (found == _stations.end())
        return {};
    found->known = true;
    found->failuresInARow = 0;
    found->ready.clear();
    if (reply.pedidos) {
        for (const Pedidos& pedido : *reply.pedidos) {
            const auto numero = senhaOf(pedido.senhaPainel);
            if (!numero)
                continue;
            const bool ready = allLinesReady(pedido);
            // Two orders under one number (a second round, a shared sale): ready only when both are.
            const auto [it, inserted] = found->ready.try_emplace(*numero, ready);
            if (!inserted)
                it->second = it->second && ready;
        }
    }
    return evaluate();
}

void PainelSenhas::failed(const QString& station)
{
    const auto found = std::find_if(_stations.begin(), _stations.end(), [&](const Station& s) { return s.id == station; });
    if (found != _stations.end())
        ++found->failuresInARow;
}

bool PainelSenhas::desatualizado() const
{
    return std::any_of(_stations.begin(), _stations.end(),
        [](const Station& s) { return s.failuresInARow >= kFalhasDesatualizado; });
}

void PainelSenhas::turnReady(Tracked& tracked, bool call, std::chrono::milliseconds now)
{
    tracked.coluna = Coluna::Pronto;
    tracked.seq = ++_seq;
    tracked.since = now;
    tracked.highlightUntil = call ? now + kDestaque : std::chrono::milliseconds(0);
}

std::vector<std::int64_t> PainelSenhas::evaluate()
{
    const std::chrono::milliseconds now = _clock();
    const bool allKnown = std::all_of(_stations.begin(), _stations.end(), [](const Station& s) { return s.known; });

    // What the lists say of each number: listed somewhere, and not ready somewhere.
    std::map<std::int64_t, bool> listedNotReady;
    for (const Station& station : _stations) {
        for (const auto& [numero, ready] : station.ready) {
            bool& notReady = listedNotReady[numero];
            notReady = notReady || !ready;
        }
    }

    // Numbers that turn ready now, each with whether it is called; applied in ascending order, so
    // of numbers ready together the highest shows on top.
    std::map<std::int64_t, bool> turning;
    for (const auto& [numero, notReady] : listedNotReady) {
        const auto tracked = _numbers.find(numero);
        if (notReady) {
            // Open with a line to make: preparing, also a number that had been called and came back.
            _done.erase(numero);
            if (tracked == _numbers.end()) {
                _numbers.emplace(numero, Tracked {Coluna::Preparando, ++_seq, now, {}});
            } else if (tracked->second.coluna == Coluna::Pronto) {
                tracked->second = Tracked {Coluna::Preparando, ++_seq, now, {}};
            }
            continue;
        }
        // Listed, every order of it ready.
        if (_done.contains(numero))
            continue;
        if (!allKnown) {
            // A station that never answered may still be making its part.
            if (tracked == _numbers.end())
                _numbers.emplace(numero, Tracked {Coluna::Preparando, ++_seq, now, {}});
            continue;
        }
        if (tracked == _numbers.end()) {
            // Found ready at the board's first look: shown, not called.
            _numbers.emplace(numero, Tracked {});
            turning[numero] = _started;
        } else if (tracked->second.coluna == Coluna::Preparando) {
            turning[numero] = true;
        }
    }

    // Gone from every list: a number being prepared has left the open list, which is ready too;
    // only when every list is an answer (a failed station keeps its last one).
    if (allKnown) {
        for (const auto& [numero, tracked] : _numbers) {
            if (!listedNotReady.contains(numero) && tracked.coluna == Coluna::Preparando)
                turning[numero] = true;
        }
    }
    std::vector<std::int64_t> called;
    for (const auto& [numero, call] : turning) {
        turnReady(_numbers[numero], call, now);
        if (call)
            called.push_back(numero);
    }
    for (auto it = _done.begin(); it != _done.end();) {
        if (listedNotReady.contains(*it))
            ++it;
        else
            it = _done.erase(it);
    }
    if (allKnown)
        _started = true;
    return called;
}

bool PainelSenhas::advance()
{
    const std::chrono::milliseconds now = _clock();
    bool changed = false;
    for (auto it = _numbers.begin(); it != _numbers.end();) {
        Tracked& tracked = it->second;
        if (tracked.coluna != Coluna::Pronto) {
            ++it;
            continue;
        }
        if (now - tracked.since >= _tempoPronto) {
            // Still listed ready somewhere: kept off until the list lets it go or brings it back.
            const bool listed = std::any_of(_stations.begin(), _stations.end(),
                [&](const Station& s) { return s.ready.contains(it->first); });
            if (listed)
                _done.insert(it->first);
            it = _numbers.erase(it);
            changed = true;
            continue;
        }
        if (tracked.highlightUntil.count() > 0 && now >= tracked.highlightUntil) {
            tracked.highlightUntil = std::chrono::milliseconds(0);
            changed = true;
        }
        ++it;
    }
    return changed;
}

std::optional<std::chrono::milliseconds> PainelSenhas::nextChange() const
{
    std::optional<std::chrono::milliseconds> next;
    for (const auto& [numero, tracked] : _numbers) {
        if (tracked.coluna != Coluna::Pronto)
            continue;
        std::chrono::milliseconds at = tracked.since + _tempoPronto;
        if (tracked.highlightUntil.count() > 0)
            at = std::min(at, tracked.highlightUntil);
        if (!next || at < *next)
            next = at;
    }
    return next;
}

std::vector<Senha> PainelSenhas::column(Coluna coluna) const
{
    std::vector<std::pair<std::uint64_t, Senha>> ordered;
    for (const auto& [numero, tracked] : _numbers) {
        if (tracked.coluna == coluna)
            ordered.push_back({tracked.seq, Senha {numero, coluna, tracked.highlightUntil.count() > 0}});
    }
    std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<Senha> senhas;
    senhas.reserve(ordered.size());
    for (auto& entry : ordered)
        senhas.push_back(entry.second);
    return senhas;
}

} // namespace painel

/*
 * Runs the polling loop that feeds station answers into _senhas and turns the outcome into
 * signals. The repeating _period timer starts a round, each unit's single-shot offset timer holds
 * its station's request back, and pollStation hands the answer or failure on. Each answer re-arms
 * _advance, the single-shot timer for changes that come from time passing alone. The timers and
 * waiting coroutines refer to stations by index, so _units must keep its size and order once the
 * constructor has filled it.
 */
#include "app/modules/painel/painel_board.h"

#include "app/modules/home/domain/usecases/korvel_kds_pedidos.h"
#include "app/modules/home/presenter/sound/sound_player.h"

#include <QPointer>

#include <algorithm>

namespace {
QStringList idsOf(const std::vector<PainelBoard::Station>& stations)
{
    QStringList ids;
    for (const PainelBoard::Station& station : stations)
        ids << station.id;
    return ids;
}
} // namespace

// _clock takes its copy before clock is moved into _senhas, an order set by the member
// declarations. Both must read the same clock, as scheduleAdvance subtracts _clock's time from one
// computed in _senhas. The ids are read here too, before the body moves the stations out.
PainelBoard::PainelBoard(std::vector<Station> stations, painel::PainelSenhas::Clock clock,
    std::chrono::milliseconds tempoPronto, ISoundPlayer* chime, QObject* parent)
    : QObject(parent), _clock(clock), _senhas(idsOf(stations), std::move(clock), tempoPronto), _chime(chime)
{
    for (Station& station : stations) {
        Unit unit;
        unit.station = std::move(station);
        unit.offset = std::make_unique<QTimer>();
        unit.offset->setSingleShot(true);
        _units.push_back(std::move(unit));
    }
    for (std::size_t i = 0; i < _units.size(); ++i)
        connect(_units[i].offset.get(), &QTimer::timeout, this, [this, i] { (void)pollStation(i); });
    connect(&_period, &QTimer::timeout, this, [this] {
        const auto count = static_cast<std::int64_t>(_units.size());
        // With three stations and a period of 3000 ms the delays are 0, 1000 and 2000 ms. An
        // offset still running is left alone, not pushed back.
        for (std::size_t i = 0; i < _units.size(); ++i) {
            // The stations' requests spread over the period, as on an expo.
            const auto delay = std::chrono::milliseconds(_period.interval()) * static_cast<std::int64_t>(i)
                / std::max<std::int64_t>(count, 1);
            if (delay.count() <= 0)
                (void)pollStation(i);
            else if (!_units[i].offset->isActive())
                _units[i].offset->start(delay);
        }
    });
    _advance.setSingleShot(true);
    connect(&_advance, &QTimer::timeout, this, [this] {
        if (_senhas.advance())
            emit changed();
        // Needed even when nothing changed: a coarse timer may fire slightly early, and the
        // remainder is then waited out.
        scheduleAdvance();
    });
}

PainelBoard::~PainelBoard() = default;

QStringList PainelBoard::stationIds() const
{
    QStringList ids;
    for (const Unit& unit : _units)
        ids << unit.station.id;
    return ids;
}

void PainelBoard::start(std::chrono::milliseconds period, std::int64_t attention)
{
    _attention = attention;
    _period.start(std::max(period, std::chrono::milliseconds(500)));
    // The first look at once.
    for (std::size_t i = 0; i < _units.size(); ++i)
        (void)pollStation(i);
}

void PainelBoard::stop()
{
    // Requests already on the way are not cancelled; their answers are still handled in
    // pollStation.
    _period.stop();
    for (Unit& unit : _units)
        unit.offset->stop();
}

QCoro::Task<> PainelBoard::pollStation(std::size_t index)
{
    Unit& unit = _units[index];
    // A slow station gets no second request on top of the first.
    if (unit.pending || !unit.station.pedidos)
        co_return;
    unit.pending = true;
    QPointer<PainelBoard> self(this);
    // The request chain outlives a board closed while its answer is on the way.
    const std::shared_ptr<void> services = unit.station.services;
    const PedidosResult result = co_await unit.station.pedidos->call(_attention);
    // The board may have been destroyed during the wait, so no member is touched before this
    // check.
    if (!self)
        co_return;
    Unit& polled = _units[index];
    polled.pending = false;
    if (!result.isSuccess() || !result.value()) {
        // Compared before and after, so a failure is signalled only when it flips the note.
        const bool before = _senhas.desatualizado();
        _senhas.failed(polled.station.id);
        if (before != _senhas.desatualizado())
            emit changed();
        co_return;
    }
    const std::vector<std::int64_t> turned = _senhas.answered(polled.station.id, *result.value());
    emit changed();
    emit answered();
    if (!turned.empty()) {
        if (_chimeOn && _chime)
            _chime->playSound();
        emit called(QList<qint64>(turned.begin(), turned.end()));
    }
    scheduleAdvance();
}

void PainelBoard::scheduleAdvance()
{
    const auto next = _senhas.nextChange();
    if (!next) {
        _advance.stop();
        return;
    }
    // If the next change is due at 12000 and the clock reads 11400, the wait is 600 ms; a time
    // already past gives 0, not a negative wait.
    const auto wait = std::max(*next - _clock(), std::chrono::milliseconds(0));
    _advance.start(wait);
}

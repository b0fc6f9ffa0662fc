/*
 * Keeps the latest poll figures for a status line built on request, and uses one single-shot timer
 * as both the clock and the flag of the restart note.
 */
#include "app/appliance/service_status.h"

ServiceStatus::ServiceStatus(std::chrono::milliseconds restartNoteFor, QObject* parent)
    : QObject(parent), _restartNoteFor(restartNoteFor)
{
    _restartNote.setSingleShot(true);
    // A single-shot timer is already inactive when it times out, so listeners then read
    // restartNoted() as false.
    connect(&_restartNote, &QTimer::timeout, this, &ServiceStatus::restartNotedChanged);
}

void ServiceStatus::pollAnswered(const QDateTime& at, int orders)
{
    _lastAnswer = at;
    _orders = orders;
}

QString ServiceStatus::line() const
{
    const QStringList named = _stations.isEmpty() ? QStringList {QStringLiteral("?")} : _stations;
    const QString stations = named.size() == 1 ? QStringLiteral("estação %1").arg(named.first())
                                               : QStringLiteral("estações %1").arg(named.join(QStringLiteral(", ")));
    const QString answer = _lastAnswer.isValid()
        ? QStringLiteral("última leitura %1").arg(_lastAnswer.toString(QStringLiteral("HH:mm:ss")))
        : QStringLiteral("nenhuma leitura ainda");
    return QStringLiteral("%1 · %2 · %3 pedidos na tela · %4 ações na fila")
        .arg(stations, answer)
        .arg(_orders)
        .arg(_queued);
}

void ServiceStatus::noteRestartedByWatchdog()
{
    // Started before the signal, so listeners read true; another call restarts the full time.
    _restartNote.start(_restartNoteFor);
    emit restartNotedChanged();
}

#pragma once

#include "app/modules/painel/painel_senhas.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

class ISoundPlayer;
class KorvelKdsPedidos;

// The order-ready board at work: asks each station it reads for its open orders, once per period
// and spread over it as expo does (never a second request while one waits), hands every answer or
// failure to the rules (painel::PainelSenhas), and calls the numbers that turn ready: the chime,
// when on, once per answer that turned any.
class PainelBoard final : public QObject {
    Q_OBJECT

public:
    struct Station {
        QString id;
        KorvelKdsPedidos* pedidos = nullptr;
        // What the requests are built on, kept alive with them.
        std::shared_ptr<void> services;
    };

    PainelBoard(std::vector<Station> stations, painel::PainelSenhas::Clock clock, std::chrono::milliseconds tempoPronto,
        ISoundPlayer* chime, QObject* parent = nullptr);
    ~PainelBoard() override;

    // Polls from now on, every `period`; `attention` is the attention time the requests carry.
    void start(std::chrono::milliseconds period, std::int64_t attention);
    void stop();

    [[nodiscard]] const painel::PainelSenhas& senhas() const { return _senhas; }
    [[nodiscard]] QStringList stationIds() const;
    // The chime's switch; the numbers are lit either way.
    void setChimeOn(bool on) { _chimeOn = on; }

signals:
    // The numbers or the not-up-to-date note changed.
    void changed();
    // Numbers that turned ready just now.
    void called(const QList<qint64>& numeros);
    // A station's poll was answered.
    void answered();

private:
    QCoro::Task<> pollStation(std::size_t index);
    void scheduleAdvance();

    struct Unit {
        Station station;
        bool pending = false;
        std::unique_ptr<QTimer> offset;
    };
    std::vector<Unit> _units;
    painel::PainelSenhas::Clock _clock;
    painel::PainelSenhas _senhas;
    ISoundPlayer* _chime = nullptr;
    bool _chimeOn = true;
    std::int64_t _attention = 0;
    QTimer _period;
    QTimer _advance;
};

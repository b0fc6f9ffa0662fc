#pragma once

#include "app/modules/configuracoes/domain/entities/display_configuration.h"
#include "app/modules/configuracoes/domain/entities/painel_pedidos1.h"
#include "app/modules/configuracoes/domain/entities/placar.h"
#include "app/modules/painel/painel_settings.h"
#include "framework/latest_value.h"

#include <QObject>
#include <QStringList>

// The app-wide display configuration: two panels and the scoreboard, each the latest published
// record. Records are replaced as a whole, never edited.
class AppBloc final : public QObject {
    Q_OBJECT

public:
    AppBloc();

    [[nodiscard]] LatestValue<PainelPedidos>& painelPedidos1Stream() { return _painelPedidos1; }
    [[nodiscard]] LatestValue<PainelPedidos>& painelPedidos2Stream() { return _painelPedidos2; }
    [[nodiscard]] LatestValue<Placar>& placarStream() { return _placar; }

    // The current first panel; before any publication, the record made without decoding.
    [[nodiscard]] const PainelPedidos& painelPedidos1() const { return *_painelPedidos1.value(); }
    // The current scoreboard configuration; nullptr before one has been published.
    [[nodiscard]] const Placar* placar() const { return _placar.value() ? &*_placar.value() : nullptr; }
    [[nodiscard]] const PainelPedidos* painelPedidos2() const
    {
        return _painelPedidos2.value() ? &*_painelPedidos2.value() : nullptr;
    }

    void changePainelPedidos1(PainelPedidos value);
    void changePainelPedidos2(PainelPedidos value);
    void changePlacar(Placar value);
    // Publishes the three records of a decoded display configuration: first panel, second panel,
    // then scoreboard. Decoding the whole text first means a bad document publishes nothing.
    void changeDisplayConfiguration(DisplayConfiguration configuration);

    // The printing locations the display shows, as the settings name them when the kitchen display
    // opens: one is a single-location display, several an expo.
    [[nodiscard]] const QStringList& stations() const { return _stations; }
    void setStations(QStringList stations) { _stations = std::move(stations); }

    // The order-ready board instead of the kitchen display, as chosen at start, and how it runs
    // (read from the store by the loading screen).
    [[nodiscard]] bool painel() const { return _painel; }
    void setPainel(bool on) { _painel = on; }
    // --painel on the command line.
    [[nodiscard]] bool painelOption() const { return _painelOption; }
    void setPainelOption(bool on) { _painelOption = on; }
    [[nodiscard]] const painel::PainelSettings& painelSettings() const { return _painelSettings; }
    void setPainelSettings(painel::PainelSettings settings) { _painelSettings = std::move(settings); }

private:
    QStringList _stations;
    bool _painel = false;
    bool _painelOption = false;
    painel::PainelSettings _painelSettings;
    LatestValue<PainelPedidos> _painelPedidos1;
    LatestValue<PainelPedidos> _painelPedidos2;
    LatestValue<Placar> _placar;
};

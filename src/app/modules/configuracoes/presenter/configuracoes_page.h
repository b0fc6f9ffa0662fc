#pragma once

#include "app/shared/components/text_controller.h"
#include "app/shared/localstorage/local_storage_interface.h"
#include "app/shared/response_state.h"
#include "framework/latest_value.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <array>
#include <memory>

class ConfiguracoesGeraisBloc;
class Failure;
class ILocalStorage;

// The settings screen's state: the texts, read from the store with their defaults, and the
// save cell that follows the settings request. Made afresh at every opening, so the fields always
// start from what is stored.
class ConfiguracoesPageState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)
    Q_PROPERTY(TextController* ipController READ ipController NOTIFY loadingChanged)
    Q_PROPERTY(TextController* portaController READ portaController NOTIFY loadingChanged)
    Q_PROPERTY(TextController* descricaoConfiguracaoController READ descricaoConfiguracaoController NOTIFY loadingChanged)
    Q_PROPERTY(TextController* locImpIdController READ locImpIdController NOTIFY loadingChanged)
    Q_PROPERTY(TextController* tempoPreparoAtencaoController READ tempoPreparoAtencaoController NOTIFY loadingChanged)
    // The order-ready board's group, shown on a board only.
    Q_PROPERTY(bool painel READ painel CONSTANT)
    Q_PROPERTY(TextController* painelTempoProntoController READ painelTempoProntoController NOTIFY loadingChanged)
    Q_PROPERTY(TextController* painelPortaWebController READ painelPortaWebController NOTIFY loadingChanged)
    Q_PROPERTY(TextController* painelEnderecoWebController READ painelEnderecoWebController NOTIFY loadingChanged)
    Q_PROPERTY(bool painelSom READ painelSom WRITE setPainelSom NOTIFY painelSomChanged)
    // Firing by preparation time: the switch, and a single station's sibling stations.
    Q_PROPERTY(bool disparoPorPreparo READ disparoPorPreparo WRITE setDisparoPorPreparo NOTIFY disparoPorPreparoChanged)
    Q_PROPERTY(TextController* estacoesIrmasController READ estacoesIrmasController NOTIFY loadingChanged)
    Q_PROPERTY(TextController* segundosDesfazerController READ segundosDesfazerController NOTIFY loadingChanged)

public:
    // Looks the store and the settings state up in the bindings.
    explicit ConfiguracoesPageState(QObject* parent = nullptr);
    ~ConfiguracoesPageState() override;

    [[nodiscard]] bool loading() const { return _loading; }
    [[nodiscard]] bool saving() const { return _saving; }
    [[nodiscard]] TextController* ipController() const { return _controllers[kIp]; }
    [[nodiscard]] TextController* portaController() const { return _controllers[kPorta]; }
    [[nodiscard]] TextController* descricaoConfiguracaoController() const { return _controllers[kDescricao]; }
    [[nodiscard]] TextController* locImpIdController() const { return _controllers[kLocImpId]; }
    [[nodiscard]] TextController* tempoPreparoAtencaoController() const { return _controllers[kTempoAtencao]; }
    [[nodiscard]] bool disparoPorPreparo() const { return _disparoPorPreparo; }
    void setDisparoPorPreparo(bool on);
    [[nodiscard]] TextController* estacoesIrmasController() const { return _estacoesIrmas; }
    [[nodiscard]] TextController* segundosDesfazerController() const { return _controllers[kSegundosDesfazer]; }

    [[nodiscard]] bool painel() const { return _painel; }
    [[nodiscard]] TextController* painelTempoProntoController() const { return _painelControllers[kPainelTempo]; }
    [[nodiscard]] TextController* painelPortaWebController() const { return _painelControllers[kPainelPorta]; }
    [[nodiscard]] TextController* painelEnderecoWebController() const { return _painelControllers[kPainelEndereco]; }
    [[nodiscard]] bool painelSom() const { return _painelSom; }
    void setPainelSom(bool on);

    // Asks the server for the typed configuration; the settings are kept with it, all of them
    // or, when the save fails, none.
    Q_INVOKABLE void salvar();
    // Closes the screen without writing anything.
    Q_INVOKABLE void cancelar();

    // The text of the error notice for a failure: the connection message, the server's message
    // ("null" when it sent none), why the settings could not be kept, or "Erro interno" for
    // anything else.
    [[nodiscard]] static QString errorText(const Failure* failure);

signals:
    void loadingChanged();
    void savingChanged();
    void painelSomChanged();
    void disparoPorPreparoChanged();

private:
    enum Field { kIp, kPorta, kDescricao, kLocImpId, kTempoAtencao, kSegundosDesfazer, kFieldCount };
    enum PainelField { kPainelTempo, kPainelPorta, kPainelEndereco, kPainelFieldCount };

    QCoro::Task<> load();
    // The sibling stations asked of the back office first; the settings saved only if it knows them.
    QCoro::Task<> checkSiblingsThenSave(QStringList siblings, QList<StoreEntry> settings);
    void onStatus(const ResponseState& state);
    void onSuccess();
    void onError(const ResponseState& state);
    void setSaving(bool saving);
    [[nodiscard]] QString text(Field field) const;

    ILocalStorage& _storage;
    ConfiguracoesGeraisBloc& _bloc;
    std::array<TextController*, kFieldCount> _controllers {};
    std::array<TextController*, kPainelFieldCount> _painelControllers {};
    bool _painel = false;
    bool _painelSom = true;
    bool _disparoPorPreparo = false;
    TextController* _estacoesIrmas = nullptr;
    bool _loading = true;
    bool _saving = false;
    Subscription _statusSubscription;
};

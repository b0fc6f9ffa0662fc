#include "app/modules/configuracoes/presenter/configuracoes_page.h"

#include "app/app_bloc.h"
#include "app/modules/configuracoes/domain/errors/failure.h"
#include "app/modules/home/presenter/expo/expo_merge.h"
#include "app/modules/painel/painel_settings.h"
#include "app/modules/home/presenter/fire/sibling_stations.h"
#include "app/modules/configuracoes/presenter/blocs/configuracoes_gerais_bloc.h"
#include "app/shared/components/korvel_snackbar.h"
#include "app/shared/components/text_controller.h"
#include "app/shared/localstorage/local_storage_interface.h"
#include "app/shared/localstorage/store_keys.h"
#include "framework/modular.h"
#include "framework/router.h"

#include <QGuiApplication>
#include <QMetaObject>
#include <QPointer>
#include <QWindow>

namespace {
// The store keys of the fields, in screen order.
constexpr std::array<store_keys::StoreKey, 6> kFields {
    store_keys::kIp,
    store_keys::kPorta,
    store_keys::kDescricaoConfiguracao,
    store_keys::kLocImpId,
    store_keys::kTempoPreparoAtencao,
    // This display's own: how long a finish can be taken back.
    store_keys::kSegundosDesfazer,
};

// The order-ready board's texts, in screen order, and its chime switch.
constexpr std::array<store_keys::StoreKey, 3> kPainelFields {
    store_keys::kPainelTempoPronto,
    store_keys::kPainelPortaWeb,
    store_keys::kPainelEnderecoWeb,
};

// Work that must not happen while the screen is reacting to a status: run it once control is back
// in the event loop, and only while the screen still exists.
template <class F>
void afterFrame(QObject* owner, F work)
{
    QMetaObject::invokeMethod(owner, std::move(work), Qt::QueuedConnection);
}

// The kitchen display runs full screen with no panels over it; leaving settings asks for it again.
void requestFullScreen()
{
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->objectName() == QLatin1String("appWindow") && window->visibility() != QWindow::FullScreen)
            window->showFullScreen();
    }
}
} // namespace

ConfiguracoesPageState::ConfiguracoesPageState(QObject* parent)
    : QObject(parent),
      _storage(Modular::get<ILocalStorage>()),
      _bloc(Modular::get<ConfiguracoesGeraisBloc>()),
      _painel(Modular::get<AppBloc>().painel())
{
    _statusSubscription = _bloc.statusStream().listen([this](const ResponseState& state) { onStatus(state); });
    load();
}

ConfiguracoesPageState::~ConfiguracoesPageState()
{
    requestFullScreen();
}

QCoro::Task<> ConfiguracoesPageState::load()
{
    QPointer<ConfiguracoesPageState> self(this);
    ILocalStorage& storage = _storage;
    std::array<QString, kFieldCount> texts;
    for (std::size_t i = 0; i < kFields.size(); ++i) {
        QString stored = co_await storage.get(kFields[i].name);
        if (!self)
            co_return;
        texts[i] = stored.isEmpty() ? kFields[i].screenDefault() : std::move(stored);
    }
    std::array<QString, kPainelFieldCount> painelTexts;
    for (std::size_t i = 0; i < kPainelFields.size(); ++i) {
        QString stored = co_await storage.get(kPainelFields[i].name);
        if (!self)
            co_return;
        painelTexts[i] = stored.isEmpty() ? kPainelFields[i].screenDefault() : std::move(stored);
    }
    const QString som = co_await storage.get(store_keys::kPainelSom.name);
    if (!self)
        co_return;
    const QString firing = co_await storage.get(store_keys::kDispararPorPreparo.name);
    if (!self)
        co_return;
    const QString siblings = co_await storage.get(store_keys::kEstacoesIrmas.name);
    if (!self)
        co_return;
    for (std::size_t i = 0; i < kFields.size(); ++i)
        _controllers[i] = new TextController(texts[i], this);
    for (std::size_t i = 0; i < kPainelFields.size(); ++i)
        _painelControllers[i] = new TextController(painelTexts[i], this);
    setPainelSom(som.trimmed() != QLatin1String("N"));
    _disparoPorPreparo = firing == QLatin1String("S");
    _estacoesIrmas = new TextController(siblings, this);
    emit disparoPorPreparoChanged();
    _loading = false;
    emit loadingChanged();
}

QString ConfiguracoesPageState::text(Field field) const
{
    return _controllers[field] ? _controllers[field]->text() : QString();
}

void ConfiguracoesPageState::setDisparoPorPreparo(bool on)
{
    if (on == _disparoPorPreparo)
        return;
    _disparoPorPreparo = on;
    emit disparoPorPreparoChanged();
}

void ConfiguracoesPageState::setSaving(bool saving)
{
    if (saving == _saving)
        return;
    _saving = saving;
    emit savingChanged();
}

void ConfiguracoesPageState::setPainelSom(bool on)
{
    if (on == _painelSom)
        return;
    _painelSom = on;
    emit painelSomChanged();
}

void ConfiguracoesPageState::salvar()
{
    if (_loading || _saving)
        return;
    auto painelText = [this](PainelField field) {
        return _painelControllers[field] ? _painelControllers[field]->text() : QString();
    };
    if (_painel) {
        const QString problem = painel::painelSettingsProblem(
            painelText(kPainelTempo), painelText(kPainelPorta), painelText(kPainelEndereco));
        if (!problem.isEmpty()) {
            errorSnackBar(problem, this);
            return;
        }
    }
    // The settings go to disk with the configuration they name, in one write: the save only
    // succeeds when the next start will find all of them, and a failed one leaves every setting,
    // the attention time too, as it was.
    QList<StoreEntry> settings;
    for (std::size_t i = 0; i < kFields.size(); ++i)
        settings.append(StoreEntry(kFields[i].name, text(Field(i))));
    // The board's own settings go with the rest, on a board only: a kitchen display keeps them.
    if (_painel) {
        for (std::size_t i = 0; i < kPainelFields.size(); ++i)
            settings.append(StoreEntry(kPainelFields[i].name, painelText(PainelField(i)).trimmed()));
        settings.append(StoreEntry(store_keys::kPainelSom.name, _painelSom ? QStringLiteral("S") : QStringLiteral("N")));
    }
    // Sibling stations that cannot be right are refused here, and nothing is saved.
    const fire::SiblingList siblings = fire::parseSiblings(
        _estacoesIrmas ? _estacoesIrmas->text() : QString(), expo::parseStations(text(kLocImpId)));
    if (!siblings.error.isEmpty()) {
        errorSnackBar(siblings.error, this);
        return;
    }
    settings.append(StoreEntry(store_keys::kDispararPorPreparo.name, _disparoPorPreparo ? QStringLiteral("S") : QString()));
    settings.append(StoreEntry(store_keys::kEstacoesIrmas.name, siblings.ids.join(QLatin1Char(','))));
    if (!siblings.ids.isEmpty()) {
        checkSiblingsThenSave(siblings.ids, std::move(settings));
        return;
    }
    (void)_bloc.getConfiguracoesColetores(text(kIp), text(kPorta), text(kDescricao), std::move(settings));
}

QCoro::Task<> ConfiguracoesPageState::checkSiblingsThenSave(QStringList siblings, QList<StoreEntry> settings)
{
    QPointer<ConfiguracoesPageState> self(this);
    setSaving(true);
    const QString problem = co_await fire::checkSiblings(text(kIp), text(kPorta), siblings);
    if (!self)
        co_return;
    setSaving(false);
    if (!problem.isEmpty()) {
        errorSnackBar(problem, this);
        co_return;
    }
    (void)_bloc.getConfiguracoesColetores(text(kIp), text(kPorta), text(kDescricao), std::move(settings));
}

void ConfiguracoesPageState::cancelar()
{
    if (Modular* modular = Modular::current())
        modular->router().pop();
}

QString ConfiguracoesPageState::errorText(const Failure* failure)
{
    // A refusal without a "Mensagem" reads as the back office's own "null"; a failure with no
    // message for the user never shows its internal cause.
    if (failure && failure->refused())
        return failure->message().value_or(QStringLiteral("null"));
    if (!failure || !failure->message())
        return QCoreApplication::translate("ConfiguracoesPageState", "Erro interno");
    return *failure->message();
}

void ConfiguracoesPageState::onStatus(const ResponseState& state)
{
    setSaving(state.status() == ResponseState::Status::LOADING);
    if (state.status() == ResponseState::Status::SUCCESS)
        onSuccess();
    else if (state.status() == ResponseState::Status::ERROR)
        onError(state);
}

void ConfiguracoesPageState::onSuccess()
{
    // The save has already been applied whole, the server address included: it must not wait for
    // this screen, which the cook may close before the server answers.
    afterFrame(this, [this] {
        ConfiguracoesGeraisBloc& bloc = _bloc;
        // A display that goes from one printing location to several, or back, or to other ones of
        // an expo, opens afresh: each location has an orders state of its own.
        const QStringList stations = expo::parseStations(text(kLocImpId));
        AppBloc& app = Modular::get<AppBloc>();
        // The board reads its stations and settings when it opens: it opens afresh after every save.
        const bool reopen = app.painel()
            || (stations != app.stations() && (stations.size() > 1 || app.stations().size() > 1));
        app.setStations(stations);
        Router* router = Modular::current() ? &Modular::current()->router() : nullptr;
        // Raised while this screen still exists, drawn after the frame over the kitchen display
        // that the pop below brings back; nothing reads `this` after the pop.
        successSnackBar(this);
        cancelar();
        bloc.changeStatus(ResponseState(ResponseState::Status::NON));
        if (reopen && router)
            router->replace(QStringLiteral("/"));
    });
}

void ConfiguracoesPageState::onError(const ResponseState& state)
{
    errorSnackBar(errorText(state.failure().get()), this);
    afterFrame(this, [this] { _bloc.changeStatus(ResponseState(ResponseState::Status::NON)); });
}

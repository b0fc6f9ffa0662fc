/*
 * Waits a fixed delay, reads the stored settings one after another, hands them to the AppBloc and
 * then replaces the route with the panel or the home page. All of it is one coroutine started by
 * the constructor. The object may be destroyed while it is suspended, so a guarded pointer is
 * checked after each wait before any member is touched.
 */
#include "app/modules/loading/loading_page.h"

#include "app/app_bloc.h"
#include "app/modules/configuracoes/domain/entities/display_configuration.h"
#include "app/modules/home/presenter/expo/expo_merge.h"
#include "app/shared/console/console.h"
#include "app/shared/localstorage/local_storage_interface.h"
#include "app/shared/localstorage/store_keys.h"
#include "framework/modular.h"
#include "framework/owned_pause.h"
#include "framework/router.h"


#include <chrono>

LoadingPageState::LoadingPageState(QObject* parent)
    : QObject(parent), _storage(Modular::get<ILocalStorage>()), _appBloc(Modular::get<AppBloc>())
{
    load();
}

QCoro::Task<> LoadingPageState::load()
{
    QPointer<LoadingPageState> self(this);
    co_await OwnedPause(this, std::chrono::milliseconds(kDelayMs));
    if (!self)
        co_return;
    const QString ip = co_await _storage.get(store_keys::kIp.name);
    if (!self)
        co_return;
    const QString stored = co_await _storage.get(store_keys::kConteudoConfiguracao.name);
    if (!self)
        co_return;
    const QString stations = co_await _storage.get(store_keys::kLocImpId.name);
    if (!self)
        co_return;
    // Stations are set before the route changes, so the next page finds them in place.
    _appBloc.setStations(expo::parseStations(stations));
    const QString modo = co_await _storage.get(store_keys::kModoTela.name);
    if (!self)
        co_return;
    // KDS_PAINEL, else --painel, else the mode --configure stored.
    _appBloc.setPainel(painel::painelMode(qEnvironmentVariable("KDS_PAINEL"), _appBloc.painelOption(), modo));
    // The mode has to be set by now: it decides whether the panel's settings are read at all and,
    // at the end, which route opens.
    if (_appBloc.painel()) {
        QStringList texts;
        for (const store_keys::StoreKey& key : {store_keys::kPainelTempoPronto, store_keys::kPainelSom,
                 store_keys::kPainelPortaWeb, store_keys::kPainelEnderecoWeb}) {
            // The texts are passed on by index, so the order of the keys above must match the
            // arguments of painelSettingsFrom.
            texts << co_await _storage.get(key.name);
            if (!self)
                co_return;
        }
        _appBloc.setPainelSettings(painel::painelSettingsFrom(texts[0], texts[1], texts[2], texts[3]));
    }
    // With nothing stored there is nothing to decode, and the bloc's configuration is left as it
    // is.
    if (!stored.isEmpty()) {
        // A stored configuration that no longer decodes must not keep the kitchen on this screen:
        // go on with the initial look and say why. The text stays stored; the next successful
        // download from the settings screen replaces it.
        try {
            _appBloc.changeDisplayConfiguration(decodeDisplayConfiguration(stored));
        } catch (const std::exception& error) {
            console::warning(kdsUi, QStringLiteral("Configuração guardada inválida, usando a aparência inicial: %1")
                                        .arg(QString::fromUtf8(error.what())));
        }
    }
    console::info(kdsUi, QStringLiteral("ip: ") + ip);
    _finished = true;
    emit finishedChanged();
    Modular::current()->router().replace(_appBloc.painel() ? QStringLiteral("/painel/") : QStringLiteral("/home/"));
}

#include "app/cli/configure_command.h"

#include "app/app_module.h"
#include "app/modules/configuracoes/domain/errors/failure.h"
#include "app/modules/configuracoes/presenter/blocs/configuracoes_gerais_bloc.h"
#include "app/modules/configuracoes/presenter/configuracoes_page.h"
#include "app/shared/components/text_controller.h"
#include "app/shared/console/console.h"
#include "app/shared/localstorage/local_storage_hive.h"
#include "app/shared/localstorage/store_keys.h"
#include "framework/modular.h"
#include "framework/router.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <optional>

namespace {
// The settings request has no reply time-out of its own; a shell waits no longer than this.
constexpr int kReplyLimitMs = 30000;

// Runs the event loop until done() holds or the limit passes; false on the limit.
template <class Done>
bool waitUntil(Done done, int limitMs)
{
    if (done())
        return true;
    QEventLoop loop;
    QTimer check;
    check.setInterval(10);
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    check.start();
    limit.start(limitMs);
    loop.exec();
    return done();
}

ConfigureOutcome failed(QString message)
{
    return ConfigureOutcome {false, std::move(message)};
}
} // namespace

ConfigureOutcome configureDisplay(Modular& modular, const ConfigureArguments& arguments)
{
    // The settings module's objects exist while its route is on the stack, as for the screen.
    if (!modular.router().push(QStringLiteral("/configuracoes")))
        return failed(QStringLiteral("Erro interno"));

    auto page = std::make_unique<ConfiguracoesPageState>();
    if (!waitUntil([&] { return !page->loading(); }, kReplyLimitMs))
        return failed(QStringLiteral("o armazenamento das configurações não abriu"));

    page->ipController()->setText(arguments.server);
    page->portaController()->setText(arguments.port);
    page->descricaoConfiguracaoController()->setText(arguments.configuration);
    page->locImpIdController()->setText(arguments.station);
    if (arguments.attention)
        page->tempoPreparoAtencaoController()->setText(*arguments.attention);

    // The screen reacts to the same stream; this only learns the outcome, and that the screen is
    // done with it: after SUCCESS or ERROR the screen sets the status back to NON as its last step.
    std::optional<ResponseState> outcome;
    bool screenDone = false;
    Subscription subscription = Modular::get<ConfiguracoesGeraisBloc>().statusStream().listen([&](const ResponseState& state) {
        if (state.status() == ResponseState::Status::SUCCESS || state.status() == ResponseState::Status::ERROR)
            outcome = state;
        else if (state.status() == ResponseState::Status::NON && outcome)
            screenDone = true;
    });
    page->salvar();
    if (!waitUntil([&] { return screenDone; }, kReplyLimitMs))
        return failed(QStringLiteral("o servidor não respondeu em %1 segundos").arg(kReplyLimitMs / 1000));
    subscription.cancel();
    page.reset();

    // The save wrote all or nothing and waited for the disk; nothing else may still be on its way
    // there when the process ends.
    auto* store = dynamic_cast<LocalStorageHive*>(&Modular::get<ILocalStorage>());
    if (store)
        store->flush();
    if (outcome->status() == ResponseState::Status::ERROR)
        return failed(ConfiguracoesPageState::errorText(outcome->failure().get()));
    // A store that could not be opened keeps the session going in memory: nothing would be left.
    if (store && !store->isOpen())
        return failed(QStringLiteral("as configurações não foram gravadas: %1").arg(store->openError()));
    if (arguments.language) {
        const StoreWriteResult written = QCoro::waitFor(Modular::get<ILocalStorage>().putAll(
            {StoreEntry(QString(store_keys::kIdioma.name), *arguments.language)}));
        if (!written.written)
            return failed(QStringLiteral("o idioma não foi gravado: %1").arg(written.reason));
    }
    // The order-ready board's mode and settings, only once the save succeeded.
    QList<StoreEntry> painelEntries;
    const std::pair<const std::optional<QString>*, store_keys::StoreKey> painelFields[] = {
        {&arguments.modo, store_keys::kModoTela},
        {&arguments.readyMinutes, store_keys::kPainelTempoPronto},
        {&arguments.chime, store_keys::kPainelSom},
        {&arguments.webPort, store_keys::kPainelPortaWeb},
        {&arguments.webAddress, store_keys::kPainelEnderecoWeb},
    };
    for (const auto& [value, key] : painelFields) {
        if (*value)
            painelEntries.append(StoreEntry(QString(key.name), **value));
    }
    if (!painelEntries.isEmpty()) {
        const StoreWriteResult written = QCoro::waitFor(Modular::get<ILocalStorage>().putAll(painelEntries));
        if (!written.written)
            return failed(QStringLiteral("as opções do painel de senhas não foram gravadas: %1").arg(written.reason));
    }
    return ConfigureOutcome {true, {}};
}

int runConfigure(const ConfigureArguments& arguments)
{
    Modular modular(std::make_unique<AppModule>());
    const ConfigureOutcome outcome = configureDisplay(modular, arguments);
    if (!outcome.saved) {
        console::err(QStringLiteral("korvel-kds: configuração não salva: ") + outcome.message);
        return 1;
    }
    return 0;
}

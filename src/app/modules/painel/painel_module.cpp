/*
 * Binds the chime, the board and, when a port is set, the web page's server, then routes "/" to
 * the board's page. The board's factory builds one request chain per station and gives the board
 * shared ownership of it. The server's factory takes that board from the scope, publishes its
 * present state once and then again on each changed signal, so the web page follows the same
 * numbers as the screen.
 */
#include "app/modules/painel/painel_module.h"

#include "app/app_bloc.h"
#include "app/modules/home/presenter/actions/station_requests.h"
#include "app/modules/painel/painel_board.h"
#include "app/modules/painel/painel_chime.h"
#include "app/modules/painel/painel_web_page.h"
#include "app/modules/painel/painel_web_server.h"
#include "app/shared/console/console.h"
#include "app/page_url.h"
#include "app/shared/custom_dio.h"
#include "app/shared/install_layout.h"
#include "app/shared/localstorage/local_storage_interface.h"
#include "framework/modular.h"

#include <QCoreApplication>

#include <chrono>

namespace {
// Sends the whole present state, both columns and the note, so no publish builds on an earlier
// one.
void publishTo(PainelWebServer& server, const PainelBoard& board)
{
    const painel::PainelSenhas& senhas = board.senhas();
    server.publish(painel_web::feed(senhas.preparando(), senhas.prontos(), senhas.desatualizado()));
}
} // namespace

PainelModule::PainelModule()
{
    // A root binding (a test's counter) is found first.
    lazySingleton<MediaPainelChime, IPainelChime>(
        [](Module&) { return std::make_unique<MediaPainelChime>(InstallLayout::detect().chime()); });
    lazySingleton<PainelBoard>([](Module& scope) {
        AppBloc& app = Modular::get<AppBloc>();
        CustomDio& dio = scope.get<CustomDio>();
        ILocalStorage& storage = Modular::get<ILocalStorage>();
        QStringList ids = app.stations();
        // Without configured stations the board still gets one entry; an empty list would leave it
        // nothing to poll.
        if (ids.isEmpty())
            ids << QString();
        std::vector<PainelBoard::Station> stations;
        for (const QString& id : ids) {
            auto services = std::make_shared<StationServices>(dio, storage, id);
            // Points into services, so the Station carries both: the raw pointer is valid only
            // while the shared pointer beside it holds the object.
            KorvelKdsPedidos* pedidos = &services->pedidos;
            stations.push_back({id, pedidos, services});
        }
        const painel::PainelSettings& settings = app.painelSettings();
        auto board = std::make_unique<PainelBoard>(std::move(stations),
            [] {
                // A steady clock, so setting the system's time neither drops a ready number early
                // nor keeps it longer. Its values mean something only when compared with each
                // other.
                return std::chrono::duration_cast<std::chrono::milliseconds>(
                    std::chrono::steady_clock::now().time_since_epoch());
            },
            std::chrono::duration_cast<std::chrono::milliseconds>(settings.tempoPronto), &Modular::get<IPainelChime>());
        board->setChimeOn(settings.som);
        return board;
    });
    // The web page, only when a port is set; a port that cannot be had costs the page only.
    if (Modular::get<AppBloc>().painelSettings().portaWeb) {
        eagerSingleton<PainelWebServer>([](Module& scope) {
            const painel::PainelSettings& settings = Modular::get<AppBloc>().painelSettings();
            PainelBoard& board = scope.get<PainelBoard>();
            const painel_web::PageTexts texts {QCoreApplication::translate("PainelPage", "Preparando"),
                QCoreApplication::translate("PainelPage", "Pronto"),
                QCoreApplication::translate("PainelPage", "Sem conexão com o servidor: os números podem não estar atualizados"),
                QCoreApplication::translate("PainelWeb", "pt-BR", "the page's language tag")};
            auto server = std::make_unique<PainelWebServer>(painel_web::page(texts));
            const QString where = QStringLiteral("%1:%2").arg(settings.enderecoWeb).arg(*settings.portaWeb);
            QString error;
            // After a failed listen the code carries on: the server is still connected, published
            // to and returned, and the warning is the only difference.
            if (server->listen(QHostAddress(settings.enderecoWeb), *settings.portaWeb, &error))
                console::info(kdsUi, QStringLiteral("Página do painel: http://%1/").arg(where));
            else
                console::warning(kdsUi, QStringLiteral("Página do painel desligada: não foi possível escutar em %1: %2").arg(where, error));
            // Taken before the return hands the server's ownership over. As the connection's
            // context object it also ends the connection when the server is destroyed, so the
            // lambda never runs with a dangling pointer.
            PainelWebServer* raw = server.get();
            publishTo(*raw, board);
            QObject::connect(&board, &PainelBoard::changed, raw, [raw, &board] { publishTo(*raw, board); });
            return server;
        });
    }
    route(QStringLiteral("/"), pageUrl(QStringLiteral("app/modules/painel/PainelPage.qml")));
}

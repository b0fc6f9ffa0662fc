#pragma once

#include "app/app_bloc.h"
#include "app/modules/home/presenter/home_bindings.h"
#include "app/modules/home/presenter/board/home_bloc.h"
#include "app/shared/custom_dio.h"
#include "app/shared/http_client.h"
#include "app/shared/localstorage/local_storage_hive.h"
#include "app/shared/marks/warning_marks.h"
#include "app/shared/text/line_measures.h"
#include "framework/modular.h"
#include "framework/module.h"
#include "support/qml_harness.h"
#include "support/test_http_server.h"

#include <QTest>

#include <nlohmann/json.hpp>

#include <memory>

namespace displaytest {

// The application's store, configuration state, server access and real order services, all in one
// root module, so that cards and tiles find HomeBloc and AppBloc by the global lookup as they do
// in the running display.
class DisplayModule final : public Module {
public:
    DisplayModule()
    {
        lazySingleton<LocalStorageHive, ILocalStorage>([](Module&) { return std::make_unique<LocalStorageHive>(); });
        lazySingleton<AppBloc>([](Module&) { return std::make_unique<AppBloc>(); });
        bindLineMeasures(*this);
        bindWarningMarks(*this);
        bindServerAccess(*this);
        bindHomeOrderServices(*this);
        bindHomeBloc(*this);
    }
};

// Real components in an offscreen window, talking to a loopback test server.
class Fixture final {
public:
    explicit Fixture(QSize window = QSize(1280, 800)) : harness(std::make_unique<DisplayModule>(), window) {}

    // Waits for the client to take its saved (default) address, then points it at the test server.
    [[nodiscard]] bool connect()
    {
        HttpClient& client = Modular::get<HttpClient>();
        if (!QTest::qWaitFor([&] { return client.baseUrl() != HttpOptions().baseUrl; }))
            return false;
        client.setBaseUrl(server.origin() + QStringLiteral("/datasnap/rest/TServerMethods"));
        return true;
    }

    [[nodiscard]] static AppBloc& appBloc() { return Modular::get<AppBloc>(); }
    [[nodiscard]] static HomeBloc& homeBloc() { return Modular::get<HomeBloc>(); }

    // The JSON body of the n-th request the server received.
    [[nodiscard]] nlohmann::json body(int n) const
    {
        return nlohmann::json::parse(server.requests().at(n).body.toStdString());
    }

    testsupport::TestHttpServer server;
    testsupport::QmlHarness harness;
};

// The body of an item-status request as it goes on the wire.
inline QByteArray statusBody(int kdsItemId, int status)
{
    return QByteArray::fromStdString(nlohmann::ordered_json {{"KDSItemId", kdsItemId}, {"Status", status}}.dump());
}

inline QByteArray acceptedStatus(int kdsItemId, int status)
{
    return QByteArray::fromStdString(nlohmann::json {{"CodigoRetorno", 1}, {"Mensagem", "OK"},
        {"Resumo", {{"UltimaAlteracaoDados", 1.5}}}, {"InfoItemPedido", {{"KDSItemId", kdsItemId}, {"Status", status}}}}
            .dump());
}

inline QByteArray acceptedFinish()
{
    return R"({"CodigoRetorno":1,"Mensagem":"OK","Resumo":{"UltimaAlteracaoDados":1.5}})";
}

inline QByteArray refused()
{
    return R"({"CodigoRetorno":0,"Mensagem":"Recusado","Resumo":{"UltimaAlteracaoDados":1.5}})";
}

} // namespace displaytest

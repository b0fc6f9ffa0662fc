/*
 * Sets up what the home page tests run on: a loopback server that answers from a script, a root
 * module with the application's objects, stored settings and a configuration text. A test scripts
 * its server, writes settings that name the server's port, and only then builds the root, whose
 * objects are made by the factories registered here. The server, the settings and the
 * configuration are independent of each other; the test ties them together.
 */
#include "home_fixture.h"

#include "app/app_bloc.h"
#include "app/history/history_store.h"
#include "app/modules/home/presenter/home_module.h"
#include "app/shared/custom_dio.h"
#include "app/shared/localstorage/local_storage_hive.h"
#include "app/shared/marks/warning_marks.h"
#include "app/shared/text/line_measures.h"

#include "sim_generator.h"

#include <QTest>

#include <nlohmann/json.hpp>

void ScriptedOrdersServer::script(const QList<int>& counts, int itemsPerOrder)
{
    QList<QByteArray> bodies;
    for (const int count : counts)
        bodies.append(QByteArray::fromStdString(sim::generateOrdersReplyText(count, itemsPerOrder, 11)));
    scriptBodies(bodies);
}

void ScriptedOrdersServer::scriptBodies(const QList<QByteArray>& bodies)
{
    // Each body is queued for one request, and the last also becomes the default. Bodies of 3 and
    // 4 orders thus answer 3, 4, 4, 4 and so on. An empty list changes nothing, as it has no last
    // body to repeat.
    for (const QByteArray& body : bodies)
        _server.enqueue(testsupport::CannedReply::json(body));
    if (!bodies.isEmpty())
        _server.setDefaultReply(testsupport::CannedReply::json(bodies.last()));
}

void ScriptedOrdersServer::answer(const QByteArray& body)
{
    const auto reply = testsupport::CannedReply::json(body);
    // The default changes along with the waiting requests, so a request that comes after this call
    // is answered too instead of meeting the silence again.
    _server.setDefaultReply(reply);
    _server.answerSilent(reply);
}

void ScriptedOrdersServer::fail()
{
    // Replaces the default only: replies still in the queue are not removed.
    _server.setDefaultReply(testsupport::CannedReply::json("{}", 500));
}

namespace {

// Never shown: the router only needs a page for the path to push it.
class CoverModule final : public Module {
public:
    CoverModule() { route(QStringLiteral("/"), QUrl(QStringLiteral("qrc:/Korvel/test/Cover.qml"))); }
};

} // namespace

HomeTestRoot::HomeTestRoot(CountingSoundPlayer*& player, bool withHistory)
{
    lazySingleton<LocalStorageHive, ILocalStorage>([](Module&) { return std::make_unique<LocalStorageHive>(); });
    if (withHistory) {
        lazySingleton<HistoryStore>([](Module&) {
            return std::make_unique<HistoryStore>(LocalStorageHive::defaultDirectory(), QDateTime::currentDateTime());
        });
    }
    bindServerAccess(*this);
    lazySingleton<AppBloc>([](Module&) { return std::make_unique<AppBloc>(); });
    bindLineMeasures(*this);
    bindWarningMarks(*this);
    // The caller's pointer is captured by reference and stays as it was until this factory runs,
    // so it must outlive the root. It only observes: ownership goes out with the returned
    // unique_ptr.
    lazySingleton<CountingSoundPlayer, ISoundPlayer>([&player](Module&) {
        auto made = std::make_unique<CountingSoundPlayer>();
        player = made.get();
        return made;
    });
    module(QStringLiteral("/home"), [] { return std::make_unique<HomeModule>(); });
    module(QStringLiteral("/configuracoes"), [] { return std::make_unique<CoverModule>(); });
}

void storeSettings(const QList<QPair<QString, QString>>& values)
{
    LocalStorageHive store;
    // Nothing is written until the store reports itself open. A store that never opens ends the
    // whole run, since every later check would rest on settings that are not there.
    if (!QTest::qWaitFor([&] { return store.isOpen(); }))
        qFatal("the settings store did not open");
    for (const auto& [key, value] : values)
        store.put(key, value);
    // The values must be written out before this local store is destroyed and the application's
    // own reads them.
    store.flush();
}

QString configurationWith(const QString& panelMembersJson, bool usarPlacar)
{
    // Text that is not valid JSON throws here, in the test's own setup.
    nlohmann::json panel = nlohmann::json::parse(panelMembersJson.toStdString());
    nlohmann::json document;
    document["PanelPedidos1"] = panel;
    document["PanelPedidos2"] = nlohmann::json::object();
    // Pairs that start with a string make nlohmann build an object from this list, not an array.
    document["Placar"] = {{"UsarPlacar", usarPlacar ? "S" : "N"}, {"CorCabecalho", "263238"}, {"CorFundo", "ECEFF1"}};
    return QString::fromStdString(document.dump());
}

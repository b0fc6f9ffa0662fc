/*
 * Handles sibling stations from the typed list to their latest orders. parseSiblings checks the
 * text, and checkSiblings tries each id against the server before it is used. SiblingOrders then
 * keeps one entry per station: setStations builds the entries, poll starts their requests, and
 * each reply updates its entry and emits answered(). orders() hands over only the entries whose
 * last reply was accepted.
 */
#include "app/modules/home/presenter/fire/sibling_stations.h"

#include "app/modules/home/external/home_datasource.h"
#include "app/shared/http_client.h"

#include <nlohmann/json.hpp>

#include <QCoreApplication>
#include <QPointer>
#include <QRegularExpression>

namespace fire {

SiblingList parseSiblings(const QString& typed, const QStringList& ownStations)
{
    static const QRegularExpression number(QStringLiteral(R"(^\d{1,9}$)"));
    SiblingList out;
    for (const QString& entry : typed.split(QLatin1Char(','))) {
        const QString id = entry.trimmed();
        if (id.isEmpty())
            continue;
        // The list is refused at its first bad entry, with the ids read so far still in it, so
        // error has to be looked at before ids.
        if (!number.match(id).hasMatch()) {
            out.error = QCoreApplication::translate("fire", "Estação irmã inválida: \"%1\" (use os números das estações, separados por vírgula)").arg(id);
            return out;
        }
        if (ownStations.contains(id)) {
            out.error = QCoreApplication::translate("fire", "A estação irmã %1 é a estação desta tela").arg(id);
            return out;
        }
        if (!out.ids.contains(id))
            out.ids.append(id);
    }
    return out;
}

// The arguments are taken by value because the coroutine outlasts the call: it suspends at each
// request. The ids are asked one after another, and the first failure ends the check.
QCoro::Task<QString> checkSiblings(QString ip, QString porta, QStringList ids)
{
    HttpOptions options;
    options.baseUrl = QString();
    options.contentType = QStringLiteral("application/json; charset=utf-8");
    HttpClient client(options);
    const QString url = QStringLiteral("http://") + ip.trimmed() + QLatin1Char(':') + porta.trimmed()
        + QStringLiteral("/datasnap/rest/TServerMethods/korvelkdspedidos");
    for (const QString& id : ids) {
        nlohmann::ordered_json body = nlohmann::ordered_json::object();
        body["LocImpId"] = id.toStdString();
        body["TempoPreparoAtencao"] = 0;
        QString refusal;
        bool asked = true;
        try {
            const HttpResponse response = co_await client.post(url, QByteArray::fromStdString(body.dump()));
            const nlohmann::json& reply = response.replyObject();
            const auto code = reply.find("CodigoRetorno");
            if (code == reply.end() || !code->is_number() || code->get<double>() != 1) {
                const auto message = reply.find("Mensagem");
                refusal = message != reply.end() && message->is_string() ? QString::fromStdString(message->get<std::string>())
                                                                        : QStringLiteral("null");
            }
        } catch (...) {
            // Whatever is thrown counts as not asked, which gives another message than a refusal
            // by the server.
            asked = false;
        }
        if (!asked)
            co_return QCoreApplication::translate("fire", "A estação irmã %1 não pôde ser conferida no servidor").arg(id);
        if (!refusal.isEmpty())
            co_return QCoreApplication::translate("fire", "Estação irmã %1 recusada pelo servidor: %2").arg(id, refusal);
    }
    co_return QString();
}

} // namespace fire

struct SiblingOrders::Sibling {
    std::unique_ptr<home::Datasource> source;
    std::vector<Pedidos> orders;
    bool answering = false;
    bool waiting = false;
};

SiblingOrders::SiblingOrders(CustomDio& dio, ILocalStorage& storage, QObject* parent)
    : QObject(parent), _dio(dio), _storage(storage)
{
}

SiblingOrders::~SiblingOrders() = default;

void SiblingOrders::setStations(const QStringList& ids)
{
    // A station that stays keeps its entry, with its last orders and any request under way. A new
    // one is silent until its first accepted reply.
    std::map<QString, std::shared_ptr<Sibling>> kept;
    for (const QString& id : ids) {
        const auto found = _siblings.find(id);
        if (found != _siblings.end()) {
            kept.insert(*found);
            continue;
        }
        auto sibling = std::make_shared<Sibling>();
        sibling->source = std::make_unique<HomeDatasource>(_dio, _storage, id);
        kept.emplace(id, std::move(sibling));
    }
    _siblings = std::move(kept);
}

namespace {
// One sibling's request; the sibling outlives it even when the list changes meanwhile.
QCoro::Task<> ask(QPointer<SiblingOrders> self, std::shared_ptr<void> keep, home::Datasource* source,
    std::function<void(std::shared_ptr<ResponseKorvelKdsPedidos>)> done, std::int64_t attention)
{
    std::shared_ptr<ResponseKorvelKdsPedidos> reply;
    try {
        reply = co_await source->getKorvelKdsPedidos(attention);
    } catch (...) {
        // Any failure on the way (no connection, a status, a body that does not decode).
        reply = nullptr;
    }
    // The callback uses the SiblingOrders object, which may have been destroyed while the request
    // waited; the reply is then dropped.
    if (self)
        done(std::move(reply));
    (void)keep;
}
} // namespace

void SiblingOrders::poll(std::int64_t tempoPreparoAtencao)
{
    for (auto& [id, sibling] : _siblings) {
        if (sibling->waiting)
            continue;
        // Raised before the call, since the coroutine runs at once up to its first suspension: a
        // request that ended without suspending would lower the flag first, and raising it
        // afterwards would block the station's later polls.
        sibling->waiting = true;
        Sibling* raw = sibling.get();
        // The plain pointer in the callback stays valid because the coroutine holds the shared
        // entry until the callback has returned. If setStations dropped the station meanwhile, the
        // reply goes to an entry orders() no longer reads.
        ask(QPointer<SiblingOrders>(this), sibling, sibling->source.get(),
            [this, raw](std::shared_ptr<ResponseKorvelKdsPedidos> reply) {
                raw->waiting = false;
                // A refusal or a failure: silent until it answers again.
                raw->answering = reply && reply->codigoRetorno && reply->codigoRetorno->toInt() == 1;
                // A failed poll also empties the orders, so old lines do not come back with the
                // next plan.
                raw->orders = raw->answering ? reply->pedidos.value_or(std::vector<Pedidos>()) : std::vector<Pedidos>();
                emit answered();
            },
            tempoPreparoAtencao);
    }
}

FirePlanner::Siblings SiblingOrders::orders() const
{
    FirePlanner::Siblings out;
    for (const auto& [id, sibling] : _siblings) {
        if (sibling->answering)
            out.emplace_back(id, sibling->orders);
    }
    return out;
}

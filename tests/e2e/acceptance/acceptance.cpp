/*
 * Drives the real display the way a person would and reads the results back from two sides: the
 * items in the window and the simulator process. Items are found by object names, several of which
 * end in an id, so a rename in QML breaks the lookups here. Gestures wait for the state they need
 * under a time limit and report failure as false, leaving the verdict to the scenario. The readers
 * of the screen look once and do not wait, so a scenario that expects a change has to poll them.
 * installBeforehand writes to the store instead of the screen and therefore belongs before
 * App::show.
 */
#include "acceptance.h"

#include "app/modules/home/presenter/keyboard/bump_bar.h"
#include "app/shared/components/notice_host.h"
#include "app/shared/localstorage/local_storage_hive.h"
#include "support/test_support.h"

#include "sim_configurations.h"

#include <QEventLoop>
#include <QFont>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <functional>

#include <nlohmann/json.hpp>

namespace acceptance {

using testsupport::AppFixture;

AcceptanceRoot::AcceptanceRoot(CountingSoundPlayer*& player)
{
    // The maker keeps a reference to the caller's pointer and fills it only when the player is
    // first requested, so that variable must outlive the module. App ensures this by declaring
    // player before fixture. The module owns the object; the pointer merely observes it.
    lazySingleton<CountingSoundPlayer, ISoundPlayer>([&player](Module&) {
        auto made = std::make_unique<CountingSoundPlayer>();
        player = made.get();
        return made;
    });
}

bool App::show()
{
    fixture = std::make_unique<AppFixture>(std::make_unique<AcceptanceRoot>(player));
    return fixture->show();
}

QString simulatorExecutable() { return QStringLiteral(BACKOFFICE_SIM_EXE); }

namespace {

// Every item under `root` (depth first) for which `match` holds.
void collect(QQuickItem* root, const std::function<bool(QQuickItem*)>& match, QList<QQuickItem*>& out)
{
    if (!root)
        return;
    // A match does not end the descent: matching items inside it are added too, after it.
    // ownDescription has to sort out nested lines for this reason.
    if (match(root))
        out.append(root);
    for (QQuickItem* child : root->childItems())
        collect(child, match, out);
}

// Drawn and not shrinking away: its size is real and it sits on screen.
bool onScreen(QQuickItem* item)
{
    if (!item->isVisible() || item->width() <= 0 || item->height() <= 0)
        return false;
    // Opacity and scale are not passed down into a child's own properties, so each ancestor is
    // checked. A card shrunk to 0.5 hides its lines here, while one at 0.995 still counts.
    // Clipping and window bounds are not considered, so a line scrolled out of its list passes;
    // visiblePart covers that case.
    for (QQuickItem* up = item; up; up = up->parentItem()) {
        if (!up->isVisible() || up->opacity() <= 0 || up->scale() < 0.99)
            return false;
    }
    return true;
}

QQuickItem* lineItem(AppFixture& app, std::int64_t kdsItemId)
{
    QQuickItem* tile = app.find(qPrintable(QStringLiteral("produtoTile_%1").arg(kdsItemId)));
    return tile && onScreen(tile) ? tile : nullptr;
}

// The line's own description: the first one under the tile that no further line holds.
QQuickItem* ownDescription(QQuickItem* tile)
{
    QList<QQuickItem*> texts;
    collect(tile, [](QQuickItem* item) { return item->objectName() == QLatin1String("produtoDescricao"); }, texts);
    for (QQuickItem* text : texts) {
        QQuickItem* owner = text->parentItem();
        while (owner && !owner->objectName().startsWith(QLatin1String("produtoTile_")))
            owner = owner->parentItem();
        if (owner == tile)
            return text;
    }
    return nullptr;
}

} // namespace

bool openSettings(AppFixture& app)
{
    QQuickItem* stack = app.find("routerStack");
    // A tap while a page slides lands beside its target.
    if (!stack || !QTest::qWaitFor([stack] { return !stack->property("busy").toBool(); }, 5000))
        return false;
    if (!app.tap("settingsButton"))
        return false;
    return QTest::qWaitFor(
        [&app] {
            // Looked up afresh at each poll, since the field does not exist until the settings
            // page is made. The path alone would not do: the page may still be sliding in, and the
            // next tap would miss.
            QQuickItem* stack = app.find("routerStack");
            QQuickItem* field = app.find("tempoAtencaoFieldInput");
            return app.path() == QLatin1String("/configuracoes") && field && field->isVisible() && stack &&
                   !stack->property("busy").toBool();
        },
        10'000);
}

bool fillAndSave(AppFixture& app, quint16 port, const QString& descricao, const QString& locImpId)
{
    // The chain stops at the first field that cannot be typed into, so the save button is tapped
    // only after all four were filled.
    return app.type("ipFieldInput", QStringLiteral("127.0.0.1")) &&
           app.type("portaFieldInput", QString::number(port)) && app.type("descricaoFieldInput", descricao) &&
           app.type("locImpIdFieldInput", locImpId) && app.tap("salvarButton");
}

bool install(AppFixture& app, quint16 port, const QString& descricao, const QString& locImpId)
{
    if (!openSettings(app))
        return false;
    NoticeHost* notices = app.notices();
    if (!notices)
        return false;
    // The bar is seen when it comes on screen: a save that opens the display afresh (one location
    // to an expo) passes through the loading screen, which may outlast the bar's second.
    QSignalSpy shown(notices, &NoticeHost::shown);
    if (!fillAndSave(app, port, descricao, locImpId))
        return false;
    // Searches every notice recorded since the spy was made, so another notice before or after the
    // success does not hide it. Kind and text must both match.
    const auto saved = [&shown] {
        return std::any_of(shown.cbegin(), shown.cend(), [](const QList<QVariant>& bar) {
            return bar.at(0).value<NoticeHost::Kind>() == NoticeHost::Kind::Success &&
                   bar.at(1).toString() == QLatin1String("Sucesso ao salvar!");
        });
    };
    return QTest::qWaitFor([&app, &saved] { return app.path() == QLatin1String("/home/") && saved(); }, 15'000);
}

QList<std::int64_t> shownOrders(AppFixture& app)
{
    QList<QQuickItem*> cards;
    collect(app.window()->contentItem(),
            [](QQuickItem* item) { return item->objectName().startsWith(QLatin1String("cardKds_")) && onScreen(item); },
            cards);
    // Reading order: by row, then from left to right. A card at x 300, y 0 comes before one at x
    // 0, y 200. The y values are compared exactly, so cards of one row must share the same top.
    std::sort(cards.begin(), cards.end(), [](QQuickItem* a, QQuickItem* b) {
        const QPointF pa = a->mapToScene(QPointF());
        const QPointF pb = b->mapToScene(QPointF());
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    QList<std::int64_t> ids;
    // The id is what follows the prefix: "cardKds_57" gives 57.
    for (QQuickItem* card : cards)
        ids.append(card->objectName().mid(int(qstrlen("cardKds_"))).toLongLong());
    return ids;
}

QList<std::int64_t> serverOrders(testsupport::SimProcess& sim, const QString& locImpId)
{
    QList<std::int64_t> ids;
    // An order without an id is listed as 0 rather than dropped, so the length still matches the
    // server's list.
    for (const auto& pedido : sim.pedidos(locImpId))
        ids.append(pedido.value("KDSPedidoId", std::int64_t(0)));
    return ids;
}

namespace {

// The card's list of lines that holds the item, if any.
QQuickItem* listOf(QQuickItem* item)
{
    for (QQuickItem* up = item->parentItem(); up; up = up->parentItem()) {
        if (up->objectName() == QLatin1String("cardProdutos"))
            return up;
    }
    return nullptr;
}

// The part of the line's own text that the card's list lets through, in scene coordinates.
QRectF visiblePart(QQuickItem* text)
{
    // Only the top 16 pixels of the text count, so a description wrapped to 40 pixels is judged by
    // its beginning. If the list cuts that strip after 10 pixels the result is 10 high; if they do
    // not overlap, its height is 0.
    const QRectF own = text->mapRectToScene(QRectF(0, 0, text->width(), qMin(text->height(), 16.0)));
    QQuickItem* list = listOf(text);
    return list ? own.intersected(list->mapRectToScene(QRectF(0, 0, list->width(), list->height()))) : own;
}

// Drags the card's list up by `distance` pixels, slowly and holding still before letting go, as
// a cook scrolls to a line further down without flinging the list.
void dragUp(QQuickWindow* window, QQuickItem* list, qreal distance)
{
    // Starting at three quarters of the height leaves room for the longest drag tapLine asks for,
    // half the height: in a list 400 high the pointer goes from 300 to 100 and stays inside.
    const QPointF start = list->mapToScene(QPointF(list->width() / 2, list->height() * 3 / 4));
    QTest::mousePress(window, Qt::LeftButton, {}, start.toPoint());
    constexpr int steps = 12;
    for (int i = 1; i <= steps; ++i)
        QTest::mouseMove(window, (start - QPointF(0, distance * i / steps)).toPoint(), 16);
    QTest::qWait(300);
    QTest::mouseRelease(window, Qt::LeftButton, {}, (start - QPointF(0, distance)).toPoint());
}

} // namespace

bool tapLine(AppFixture& app, std::int64_t kdsItemId)
{
    // A card is made a moment after its cell shows; a cook taps the line once it is on screen.
    if (!QTest::qWaitFor([&] { return lineItem(app, kdsItemId) != nullptr; }, 5000))
        return false;
    QQuickItem* tile = lineItem(app, kdsItemId);
    QQuickItem* text = tile ? ownDescription(tile) : nullptr;
    if (!text)
        return false;
    // Scroll the card's lines until the line's text shows.
    for (int attempt = 0; attempt < 10 && visiblePart(text).height() < 8; ++attempt) {
        QQuickItem* list = listOf(text);
        if (!list)
            return false;
        // How far the bottom of the 16-pixel strip lies below the list's lower edge. With the
        // strip ending at 460 and the list at 400 this is 60, and the drag is 80 with its margin,
        // limited to half the list's height. A longer way takes several rounds, each measured
        // anew.
        const qreal hidden = text->mapToScene(QPointF(0, 16)).y() - list->mapToScene(QPointF(0, list->height())).y();
        dragUp(app.window(), list, qBound(20.0, hidden + 20, list->height() / 2));
    }
    const QRectF target = visiblePart(text);
    // After the last attempt too little may still show; giving up avoids a click that lands on
    // something else.
    if (target.height() < 8)
        return false;
    // At most 10 pixels in from the left edge: a text 200 wide is hit at 10, one 12 wide at 6. The
    // height is the middle of the part that shows, not of the whole text.
    const QPointF point(target.left() + qMin(target.width(), 20.0) / 2, target.center().y());
    QTest::mouseClick(app.window(), Qt::LeftButton, {}, point.toPoint());
    // True means the click was sent, not that the display has acted on it.
    return true;
}

int shownStatus(AppFixture& app, std::int64_t kdsItemId)
{
    QQuickItem* tile = lineItem(app, kdsItemId);
    QQuickItem* text = tile ? ownDescription(tile) : nullptr;
    if (!text)
        return -1;
    // Strike-out is tested first, so a description that is both struck out and underlined reads as
    // 2.
    const QFont font = text->property("font").value<QFont>();
    return font.strikeOut() ? 2 : font.underline() ? 1 : 0;
}

int ordersRequests(testsupport::SimProcess& sim)
{
    (void)sim.state(); // reads what the process printed so far
    // A running total, so a scenario compares two readings to learn what happened in between.
    return int(sim.output().count(QStringLiteral("/korvelkdspedidos")));
}

int actionsSent(testsupport::SimProcess& sim)
{
    (void)sim.state(); // reads what the process printed so far
    // The path finishElsewhere posts to contains the first name, so its requests can raise this
    // count as well.
    return int(sim.output().count(QStringLiteral("FinalizarPreparoPedido")) +
               sim.output().count(QStringLiteral("AlterarStatusPreparoItemPedido")));
}

bool installBeforehand(quint16 port, const QString& locImpId)
{
    LocalStorageHive store;
    if (!QTest::qWaitFor([&] { return store.isOpen(); }))
        return false;
    // Fetched before the first put, so a missing configuration leaves the store untouched.
    const auto configuration = sim::configurationText("Cozinha");
    if (!configuration)
        return false;
    const QList<QPair<QString, QString>> values{{"ip", "127.0.0.1"},
                                                {"porta", QString::number(port)},
                                                {"descricaoConfiguracao", "Cozinha"},
                                                {"locImpId", locImpId},
                                                {"conteudoConfiguracao", QString::fromStdString(*configuration)}};
    for (const auto& [key, value] : values)
        store.put(key, value);
    store.flush();
    return true;
}

std::vector<std::pair<std::int64_t, int>> itemsOf(testsupport::SimProcess& sim, const QString& locImpId,
                                                  std::int64_t kdsPedidoId)
{
    // Stays empty when the order is not among the location's open ones, for instance once it is
    // finished. A line without a status is reported as -1.
    std::vector<std::pair<std::int64_t, int>> items;
    for (const auto& pedido : sim.pedidos(locImpId)) {
        if (pedido.value("KDSPedidoId", std::int64_t(0)) != kdsPedidoId)
            continue;
        for (const auto& item : pedido["ItensPedido"])
            items.emplace_back(item.value("KDSItemId", std::int64_t(0)), item.value("Status", -1));
    }
    return items;
}

bool finishElsewhere(quint16 port, std::int64_t kdsPedidoId, const QString& locImpId)
{
    // A connection of its own, apart from the application's, so the display is not told of the
    // change by this call.
    QNetworkAccessManager network;
    QNetworkRequest request(
        QUrl(QStringLiteral("http://127.0.0.1:%1/datasnap/rest/TServerMethods/KorvelKDSFinalizarPreparoPedido").arg(port)));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    const QByteArray body =
        QStringLiteral(R"({"KDSPedidoId": %1, "LocImpId": "%2"})").arg(kdsPedidoId).arg(locImpId).toUtf8();
    QNetworkReply* reply = network.post(request, body);
    // The local loop also delivers the events of the display in this process, which keeps running
    // during the wait. The reply cannot finish before the connection is made, because its signal
    // needs an event loop.
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    // Parsing without exceptions: a body that is not JSON gives a discarded value, which fails the
    // is_object() test below.
    const auto answer = nlohmann::json::parse(reply->readAll().toStdString(), nullptr, false);
    // A successful HTTP reply is not enough; the server must also answer with CodigoRetorno 1, and
    // a missing code counts as 0.
    const bool carriedOut = reply->error() == QNetworkReply::NoError && answer.is_object() &&
                            answer.value("CodigoRetorno", 0) == 1;
    reply->deleteLater();
    return carriedOut;
}

std::int64_t selectedOrder(AppFixture& app)
{
    auto* keys = qobject_cast<BumpBar*>(app.find("bumpBar"));
    if (!keys || keys->selectedRow() < 0)
        return -1;
    // Cells are named by row and cards by order id, so the selected row leads to the cell, and the
    // cell's card property to the order.
    QQuickItem* cell = app.find(qPrintable(QStringLiteral("pedidoCell_%1").arg(keys->selectedRow())));
    QQuickItem* outline = testsupport::findItem(cell, QStringLiteral("selectionOutline"));
    QQuickItem* card = cell ? cell->property("card").value<QQuickItem*>() : nullptr;
    // The bar's row alone does not prove that the user sees a selection, so the outline must be
    // visible too. A cell without a card yet also gives -1.
    if (!outline || !outline->isVisible() || !card)
        return -1;
    return card->objectName().mid(int(qstrlen("cardKds_"))).toLongLong();
}

bool queuedMarkShown(AppFixture& app, std::int64_t kdsItemId)
{
    // False can also mean that the line itself is not on screen, so a scenario checking that the
    // mark has gone should make sure the line is still there.
    QQuickItem* tile = lineItem(app, kdsItemId);
    if (!tile)
        return false;
    // Depth first: the tile's own mark comes before those of the further lines inside it.
    QQuickItem* mark = testsupport::linePart(tile, QStringLiteral("queuedMark"));
    return mark && mark->isVisible();
}

} // namespace acceptance

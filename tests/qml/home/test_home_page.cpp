/*
 * Runs the home page in a real QML engine against a scripted loopback server and checks what it
 * shows, requests and counts. Each case scripts the server, calls startDisplay, and then drives
 * the page by polling through HomeBloc, letting the poll clock tick, publishing an outcome or
 * moving the router. Results are read from three sides: the QML items by object name, the page's
 * state object, and the bodies the server received. Network and animation results come through the
 * event loop, so they are awaited with the QTRY macros, while plain comparisons check what must
 * already hold at that moment.
 */
#include "home_fixture.h"

#include "app/app_bloc.h"
#include "app/modules/configuracoes/domain/entities/display_configuration.h"
#include "app/modules/configuracoes/domain/errors/failure.h"
#include "app/modules/home/infra/models/response_korvel_kds_pedidos.h"
#include "app/modules/home/presenter/board/home_bloc.h"
#include "app/modules/home/presenter/home_page.h"
#include "app/shared/localstorage/local_storage_interface.h"
#include "app/shared/response_state.h"
#include "framework/modular.h"
#include "framework/router.h"
#include "support/qml_harness.h"
#include "support/test_support.h"

#include "sim_generator.h"

#include <QElapsedTimer>
#include <QQuickItem>
#include <QQuickStyle>
#include <QSignalSpy>
#include <QScopeGuard>
#include <QTest>

#include <nlohmann/json.hpp>

#include "support/test_main.h"

namespace test_home_page {

namespace {

// An hour between updates keeps the poll clock out of the test: after the page's first fetch,
// further requests are the ones a test asks for itself.
const QString kPainelSemSom = QStringLiteral(R"({"TempoEntreAtualizacoes": 3600, "UsarSomNovoPedido": "N"})");
const QString kPainelComSom = QStringLiteral(R"({"TempoEntreAtualizacoes": 3600, "UsarSomNovoPedido": "S"})");

// One running kitchen display against the scripted server.
struct Display {
    // Null until the application first needs a sound player, so a test must check it before
    // reading the count.
    CountingSoundPlayer* player = nullptr;
    std::unique_ptr<testsupport::QmlHarness> harness;
    // This and the two pointers below stay null when the page could not be created, which is why
    // the tests check `state` before anything else.
    QQuickItem* page = nullptr;
    HomePageState* state = nullptr;
    HomeBloc* bloc = nullptr;
    // Its callback holds a plain pointer to this Display, so it must be cancelled before the
    // counters go away.
    Subscription outcomes;
    // Counts published outcomes, not requests: a poll that publishes nothing moves neither this
    // nor `errors`.
    int successes = 0;
    int errors = 0;

    ~Display()
    {
        // Cancelled first, so that an outcome published while the page and modules are torn down
        // no longer reaches the counters.
        outcomes.cancel();
        // The page goes before the module tree it reads from.
        harness.reset();
    }

    [[nodiscard]] QQuickItem* find(const QString& name) const { return harness->find(name); }

    // The wrapper the cell at `row` shows its card in.
    [[nodiscard]] QQuickItem* cardWrapper(int row) const
    {
        // The card's wrapper sits two levels below the cell and is known only by its object name.
        // Null means that the cell does not exist or has no card yet, so callers wait for a result
        // before they rely on it.
        QQuickItem* cell = find(QStringLiteral("pedidoCell_%1").arg(row));
        if (!cell)
            return nullptr;
        for (QQuickItem* child : cell->childItems()) {
            for (QQuickItem* wrapped : child->childItems()) {
                if (wrapped->objectName() == "entrySlide" || wrapped->objectName() == "plainCard" ||
                    wrapped->objectName() == "exitCard")
                    return wrapped;
            }
        }
        return nullptr;
    }

    [[nodiscard]] int kindAt(int row) const
    {
        return state->pedidos()->data(state->pedidos()->index(row), PedidosGridModel::KindRole).toInt();
    }
};

// Brings a display up in a fixed order. The settings are written before the harness builds the
// application that reads them, the configuration enters AppBloc before the page exists, and the
// home route is pushed before the page is created and HomeBloc looked up. If the page fails to
// load, the display comes back early with null `state` and `bloc`. The reply to the first fetch
// may still be on its way on return, so callers wait for it.
std::unique_ptr<Display> startDisplay(const ScriptedOrdersServer& server, const QString& configuration,
                                      const QString& ip = QStringLiteral("127.0.0.1"),
                                      const QString& tempoPreparoAtencao = QString())
{
    // Each case starts as a display never run before: no orders kept from an earlier case.
    storeSettings({{"ip", ip}, {"porta", QString::number(server.port())}, {"locImpId", "1"},
                   {"tempoPreparoAtencao", tempoPreparoAtencao}, {"ultimosPedidos.1", ""}});
    auto display = std::make_unique<Display>();
    // The root keeps a reference to `display->player`, so the Display is made on the heap first,
    // where its address does not change when the unique_ptr is returned.
    display->harness = std::make_unique<testsupport::QmlHarness>(std::make_unique<HomeTestRoot>(display->player));
    Modular* modular = display->harness->modular();
    // An empty text skips decoding altogether and leaves AppBloc as it was built, which differs
    // from a configuration whose panel has no members.
    if (!configuration.isEmpty()) {
        // As the loading screen does with a stored configuration.
        DisplayConfiguration decoded = decodeDisplayConfiguration(configuration);
        auto& appBloc = modular->root().get<AppBloc>();
        appBloc.changePainelPedidos1(decoded.painelPedidos1);
        appBloc.changePainelPedidos2(decoded.painelPedidos2);
        appBloc.changePlacar(decoded.placar);
    }
    modular->router().push(QStringLiteral("/home/"));
    display->page = display->harness->create(QStringLiteral("HomePage { anchors.fill: parent }"));
    if (!display->page)
        return display;
    display->state = display->page->findChild<HomePageState*>();
    display->bloc = &Modular::get<HomeBloc>();
    // Listening starts only after the page exists. Statuses other than SUCCESS and ERROR are let
    // through uncounted.
    display->outcomes = display->bloc->pedidosStream().listen([d = display.get()](const ResponseState& outcome) {
        if (outcome.status() == ResponseState::Status::SUCCESS)
            ++d->successes;
        else if (outcome.status() == ResponseState::Status::ERROR)
            ++d->errors;
    });
    return display;
}

// Drops the first order and leaves the rest of the reply as it was; the ordered JSON type also
// keeps the members in their sequence. The reply must hold at least one order, since erasing at
// the start of an empty array is not allowed.
QByteArray withoutFirstOrder(const std::string& reply)
{
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(reply);
    json["Pedidos"].erase(json["Pedidos"].begin());
    return QByteArray::fromStdString(json.dump());
}

} // namespace

// Every case has its own server and display. The server is declared first, so it is destroyed last
// and the display never polls a server that is already gone. Slots ending in `_data` supply the
// rows for the slot of the same name, which runs once per row.
class TestHomePage final : public QObject {
    Q_OBJECT

private slots:
    // Qt Quick Controls takes its style before the first control is loaded, so it is set once
    // ahead of all cases.
    void initTestCase() { QQuickStyle::setStyle(QStringLiteral("Material")); }

    void firstShowIsTheLogoThenTheOrders()
    {
        ScriptedOrdersServer server;
        server.script({3});
        auto display = startDisplay(server, configurationWith(kPainelSemSom));
        QVERIFY(display->state);
        // Checked before the test waits for anything: once the reply is handled, the body is
        // Orders and this first view is gone.
        QCOMPARE(display->state->body(), HomePageState::Body::Loading);
        QVERIFY(display->find("homeLoading")->isVisible());

        QTRY_COMPARE(display->state->body(), HomePageState::Body::Orders);
        // The page fetches once by itself at the start, and the hour-long period adds nothing to
        // that.
        QCOMPARE(server.requests(), 1);
        QCOMPARE(display->state->pedidos()->count(), 3);
        QVERIFY(!display->find("homeLoading")->isVisible());
        QVERIFY(display->find("watermark")->isVisible());
        QCOMPARE(display->find("watermark")->opacity(), 0.2);
        QVERIFY(!display->find("emptyOrders")->isVisible());
    }

    // 3, 4, 4, 3, 4 orders: the 2nd and 5th outcome ring; with the sound off nothing rings, yet the
    // count is stored after every outcome.
    void newOrderSound_data()
    {
        // `playsAfter` is the running total after each outcome. From 3 to 4 orders rings (1), 4 to
        // 4 and 4 to 3 do not, and 3 to 4 rings again (2). The first outcome stays at 0 although
        // three orders appear, as there was no earlier list to compare with.
        QTest::addColumn<QString>("painel");
        QTest::addColumn<QList<int>>("playsAfter");
        QTest::newRow("sound on") << kPainelComSom << QList<int>{0, 1, 1, 1, 2};
        QTest::newRow("sound off") << kPainelSemSom << QList<int>{0, 0, 0, 0, 0};
        QTest::newRow("no switch in the configuration means on") << QStringLiteral(R"({"TempoEntreAtualizacoes": 3600})")
                                                                 << QList<int>{0, 1, 1, 1, 2};
    }
    void newOrderSound()
    {
        QFETCH(QString, painel);
        QFETCH(QList<int>, playsAfter);
        const QList<int> counts{3, 4, 4, 3, 4};
        ScriptedOrdersServer server;
        server.script(counts);
        auto display = startDisplay(server, configurationWith(painel));
        QVERIFY(display->state);
        for (qsizetype i = 0; i < counts.size(); ++i) {
            // The page makes the first fetch itself. The others are asked for one at a time, each
            // after the previous outcome was checked, so that outcome i belongs to reply i.
            if (i > 0)
                display->bloc->getPedidosKds(0);
            QTRY_COMPARE(display->successes, int(i) + 1);
            QCOMPARE(display->state->pedidos()->count(), counts[i]);
            QCOMPARE(display->bloc->qtdPedidosAntigo(), counts[i]);
            // A player that was never made has played nothing, so null reads as 0.
            QCOMPARE(display->player ? display->player->plays : 0, playsAfter[i]);
        }
    }

    // What every fetch sends as the attention time, and the polling period.
    void attentionTimeAndPeriod_data()
    {
        // A stored time wins when it is a number other than zero: "7" beats the configured 5,
        // while "", "abc" and "0" fall back to the configuration. A configured 7.9 is cut to 7,
        // not rounded to 8. Rows that set no period expect 5000 ms.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("configuration");
        QTest::addColumn<int>("sent");
        QTest::addColumn<int>("period");
        QTest::newRow("stored 7") << "7" << configurationWith(R"({"TempoPreparoAtencao": 5})") << 7 << 5000;
        QTest::newRow("stored empty") << "" << configurationWith(R"({"TempoPreparoAtencao": 6})") << 6 << 5000;
        QTest::newRow("stored not a number") << "abc" << configurationWith(R"({"TempoPreparoAtencao": 6})") << 6 << 5000;
        QTest::newRow("stored zero, configured 7.9") << "0" << configurationWith(R"({"TempoPreparoAtencao": 7.9})") << 7 << 5000;
        QTest::newRow("key missing takes the default 5") << "" << configurationWith("{}") << 5 << 5000;
        QTest::newRow("period of 15 s") << "" << configurationWith(R"({"TempoEntreAtualizacoes": 15})") << 5 << 15000;
        QTest::newRow("nothing configured") << "" << QString() << 0 << 5000;
        // Numbers far past what the settings mean still give a sane request and timer.
        QTest::newRow("configured past 64 bits saturates")
            << "" << configurationWith(R"({"TempoPreparoAtencao": 1e300})") << 2147483647 << 5000;
        // The lowest int is spelled as a subtraction because 2147483648 does not fit an int, so
        // its negated literal would have a wider type than the column.
        QTest::newRow("configured far below zero saturates")
            << "" << configurationWith(R"({"TempoPreparoAtencao": -1e300})") << -2147483647 - 1 << 5000;
        // Turning this many seconds into milliseconds would overflow 64 bits. The expected period
        // is one day: 24 * 3600 * 1000 = 86400000 ms.
        QTest::newRow("period past 64 bits of seconds")
            << "" << configurationWith(R"({"TempoEntreAtualizacoes": 9223372036854775807})") << 5 << 86400000;
    }
    void attentionTimeAndPeriod()
    {
        QFETCH(QString, stored);
        QFETCH(QString, configuration);
        QFETCH(int, sent);
        QFETCH(int, period);
        ScriptedOrdersServer server;
        server.script({1});
        auto display = startDisplay(server, configuration, QStringLiteral("127.0.0.1"), stored);
        QVERIFY(display->state);
        QTRY_COMPARE(server.requests(), 1);
        // The request body is what counts here, since it shows the value after the stored setting
        // and the configuration were combined.
        const auto body = nlohmann::json::parse(server.body(0).toStdString());
        QCOMPARE(body.at("TempoPreparoAtencao").get<int>(), sent);
        QCOMPARE(QString::fromStdString(body.at("LocImpId").get<std::string>()), QString("1"));
        // Awaited separately, as the request reaching the server says nothing about whether the
        // clock already has its period.
        QTRY_COMPARE(display->state->pollClock().interval(), period);
    }

    void errorAndWelcomeTexts_data()
    {
        // The same error gives two texts, depending only on whether an address is stored.
        QTest::addColumn<QString>("ip");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("bold");
        QTest::newRow("address stored") << "127.0.0.1" << "Erro de comunicação" << false;
        QTest::newRow("nothing stored") << ""
                                        << "Bem-vindo ao Korvel KDS, para começar a usar configure o sistema clicando no "
                                           "canto inferior direito!"
                                        << true;
    }
    void errorAndWelcomeTexts()
    {
        QFETCH(QString, ip);
        QFETCH(QString, text);
        QFETCH(bool, bold);
        ScriptedOrdersServer server;
        server.fail();
        auto display = startDisplay(server, configurationWith(kPainelSemSom), ip);
        QVERIFY(display->state);
        // Wait for the first fetch to end wherever it went, then make sure the outcome is an error.
        QTRY_VERIFY(display->successes + display->errors > 0);
        // With no address stored, the first fetch need not end as the one with an address does.
        // Publishing the error by hand gives both rows the same outcome, and the comparison right
        // after it expects the page to follow the stream without a wait.
        display->bloc->changePedidos(ResponseState(ResponseState::Status::ERROR, std::nullopt,
            std::shared_ptr<const Failure>(std::make_shared<ExceptionError>())));
        QCOMPARE(display->state->body(), HomePageState::Body::Error);
        QQuickItem* shown = display->find("homeErrorText");
        QVERIFY(shown && shown->isVisible());
        QCOMPARE(shown->property("text").toString(), text);
        QCOMPARE(shown->property("font").value<QFont>().bold(), bold);
        QVERIFY(!display->find("homeOrders")->isVisible());
    }

    void addressSavedDuringTheRunTurnsTheWelcomeIntoTheError()
    {
        ScriptedOrdersServer server;
        server.fail();
        auto display = startDisplay(server, configurationWith(kPainelSemSom), QString());
        QVERIFY(display->state);
        QTRY_VERIFY(display->successes + display->errors > 0);
        // The same error is published before and after the address is saved, so the stored address
        // is the only thing that can change the text.
        const auto failed = [&display] {
            display->bloc->changePedidos(ResponseState(ResponseState::Status::ERROR, std::nullopt,
                std::shared_ptr<const Failure>(std::make_shared<ExceptionError>())));
        };
        failed();
        QTRY_VERIFY(display->state->welcome());

        // As the settings screen saves an address.
        QCoro::waitFor(Modular::get<ILocalStorage>().put(QStringLiteral("ip"), QStringLiteral("127.0.0.1")));
        // The save above has completed by now, so this error must be judged by the new address and
        // not by the answer found for the first one.
        failed();
        QTRY_COMPARE(display->find("homeErrorText")->property("text").toString(), QString("Erro de comunicação"));
    }

    void failedPollShowsTheErrorAndTheNextPollRecovers()
    {
        ScriptedOrdersServer server;
        server.fail();
        auto display = startDisplay(server, configurationWith(kPainelSemSom));
        QVERIFY(display->state);
        // No orders have been shown yet, so there are no cards to keep and the failure takes the
        // whole view.
        QTRY_COMPARE(display->state->body(), HomePageState::Body::Error);
        QCOMPARE(display->find("homeErrorText")->property("text").toString(), QString("Erro de comunicação"));
        // Scripting also replaces the failing default, so this poll and later ones are answered.
        server.script({2});
        display->bloc->getPedidosKds(0);
        QTRY_COMPARE(display->state->body(), HomePageState::Body::Orders);
        QCOMPARE(display->state->pedidos()->count(), 2);
    }

    // Once orders were shown, a failed poll keeps the cards under a banner that says what failed
    // (no connection, or the server's own refusal); the grid gives the banner its room, so no card
    // starts under it. The next answered poll takes it away. With the switch set to "tela", the
    // error view as before.
    void failedPollAfterOrdersKeepsThemUnderABanner_data()
    {
        // An empty `bannerStart` marks the row that expects the error view instead of a banner.
        QTest::addColumn<bool>("refusal");
        QTest::addColumn<QString>("outageSetting");
        QTest::addColumn<QString>("bannerStart");
        QTest::newRow("no connection") << false << QString() << "Sem conexão com o servidor desde ";
        QTest::newRow("the server refuses") << true << QString() << "Loja fechada para manutenção — desde ";
        QTest::newRow("switch: error view") << false << "tela" << QString();
    }
    void failedPollAfterOrdersKeepsThemUnderABanner()
    {
        QFETCH(bool, refusal);
        QFETCH(QString, outageSetting);
        QFETCH(QString, bannerStart);
        // The variable belongs to the whole process, so each row puts it in a known state before
        // its display starts.
        if (outageSetting.isEmpty())
            qunsetenv("KDS_OUTAGE");
        else
            qputenv("KDS_OUTAGE", outageSetting.toUtf8());
        // A failed check returns from the slot at once, and the early return below leaves it too;
        // the guard clears the variable on each of these ways out, so the next case does not
        // inherit it.
        auto restore = qScopeGuard([] { qunsetenv("KDS_OUTAGE"); });
        ScriptedOrdersServer server;
        server.script({3});
        auto display = startDisplay(server, configurationWith(kPainelSemSom));
        QVERIFY(display->state);
        QTRY_COMPARE(display->state->body(), HomePageState::Body::Orders);
        QTRY_COMPARE(display->state->pedidos()->count(), 3);
        QQuickItem* banner = display->find("outageBanner");
        QVERIFY(banner);
        QVERIFY(!banner->isVisible());

        // The one queued reply was used up by the first fetch, so what is set here decides the
        // next poll: a reply with a refusal message, or the failing default.
        if (refusal)
            server.scriptBodies({QStringLiteral(R"({"CodigoRetorno":0,"Mensagem":"Loja fechada para manutenção"})").toUtf8()});
        else
            server.fail();
        // Taken before the poll, so the checks below can tell one more published error (the error
        // view) from none at all (the banner).
        const int errors = display->errors;
        display->bloc->getPedidosKds(0);
        // The row without a banner ends here, as the rest is about banner and cards together.
        if (bannerStart.isEmpty()) {
            QTRY_COMPARE(display->errors, errors + 1);
            QCOMPARE(display->state->body(), HomePageState::Body::Error);
            QVERIFY(!banner->isVisible());
            return;
        }
        QTRY_VERIFY(banner->isVisible());
        QCOMPARE(display->state->body(), HomePageState::Body::Orders);
        QCOMPARE(display->errors, errors); // the orders stay published
        const QString text = display->find("outageText")->property("text").toString();
        QVERIFY2(text.startsWith(bannerStart), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral(" — pedidos de ")), qPrintable(text));
        QCOMPARE(display->state->pedidos()->count(), 3);
        // The error text may be missing altogether or merely hidden; either will do.
        QVERIFY(!display->find("homeErrorText") || !display->find("homeErrorText")->isVisible());
        // Banner and cells are compared in scene coordinates, because their own positions are
        // relative to different parents. Half a pixel is allowed for fractional layout, and each
        // cell is awaited since the grid may still be moving.
        const qreal bannerBottom = banner->mapToScene(QPointF(0, banner->height())).y();
        for (int row = 0; row < 3; ++row) {
            QQuickItem* cell = display->find(QStringLiteral("pedidoCell_%1").arg(row));
            QVERIFY(cell);
            QTRY_VERIFY2(cell->mapToScene(QPointF()).y() >= bannerBottom - 0.5, qPrintable(QString::number(row)));
        }

        // One answered poll must both remove the banner and bring in the new list: two cards
        // instead of the three that were kept.
        server.script({2});
        display->bloc->getPedidosKds(0);
        QTRY_VERIFY(!banner->isVisible());
        QTRY_COMPARE(display->state->pedidos()->count(), 2);
    }

    void emptyReplyShowsTheCompanyName()
    {
        ScriptedOrdersServer server;
        server.script({0});
        auto display = startDisplay(server, configurationWith(kPainelSemSom));
        QVERIFY(display->state);
        // An empty list is still a successful reply, so the body is Orders; inside it, the
        // `emptyOrders` item takes the place of grid and watermark.
        QTRY_COMPARE(display->state->body(), HomePageState::Body::Orders);
        QVERIFY(display->find("emptyOrders")->isVisible());
        QVERIFY(!display->find("watermark")->isVisible());
        QVERIFY(!display->find("pedidosGrid")->isVisible());
    }

    // Seven orders in three columns: rows of three, three and one, in reply order, entering along
    // the diagonals.
    void gridPlacesAndDelaysTheCards()
    {
        ScriptedOrdersServer server;
        server.script({7});
        // The four margins all differ, so a pair that was swapped would show up in the positions
        // below.
        auto display = startDisplay(server,
            configurationWith(R"({"TempoEntreAtualizacoes": 3600, "QtdColunasPanelPedidos": 3,
                                  "MargemEsquerdaPedido": 10, "MargemSuperiorPedido": 20,
                                  "MargemDireitaPedido": 30, "MargemInferiorPedido": 40})"));
        QVERIFY(display->state);
        QTRY_COMPARE(display->state->pedidos()->count(), 7);
        QTRY_VERIFY(display->find("pedidoCell_6"));

        // A cell waits 41 for every step of column plus row. Cell 5 is in column 2 of row 1, so 3
        // * 41 = 123; cell 6 is in column 0 of row 2, so 2 * 41 = 82.
        const QList<int> delays{0, 41, 82, 41, 82, 123, 82};
        QTRY_VERIFY(display->find("homeBody")->property("finished").toBool()); // the panel has risen
        const QPointF origin = display->find("pedidosGrid")->mapToScene(QPointF(0, 0));
        QCOMPARE(origin, QPointF(10, 20));
        QQuickItem* first = display->find("pedidoCell_0");
        // Only the left and right margins, 10 and 30, narrow the columns.
        const qreal areaWidth = display->page->width() - 10 - 30;
        // Three columns have two gaps of 3 between them. On a page 646 wide the area is 606, and
        // (606 - 6) / 3 makes each cell 200.
        QCOMPARE(first->width(), (areaWidth - 2 * 3) / 3);
        for (int i = 0; i < 7; ++i) {
            QQuickItem* cell = display->find(QStringLiteral("pedidoCell_%1").arg(i));
            QVERIFY(cell);
            // Integer division and remainder turn the place in the reply into row and column. With
            // cells 200 wide, cell 4 is in column 1 and starts at 1 * 203.
            QCOMPARE(cell->x(), (i % 3) * (first->width() + 3));
            QCOMPARE(cell->y(), (i / 3) * (first->height() + 3));
            QQuickItem* slide = display->cardWrapper(i);
            QVERIFY(slide);
            QCOMPARE(slide->objectName(), QString("entrySlide"));
            // The cell's turn along the diagonals; a card made after its cell waits what is left.
            QCOMPARE(cell->property("entryDelay").toInt(), delays[i]);
            const int delay = slide->property("delay").toInt();
            QVERIFY2(delay >= 0 && delay <= delays[i], qPrintable(QString::number(delay)));
        }
        // Every card ends in its place.
        for (int i = 0; i < 7; ++i)
            QTRY_COMPARE(display->cardWrapper(i)->property("offset").toReal(), 0.0);
    }

    // The marks of a removal: the order shrinks (-5), the ones behind stay put (-6), then the order
    // is gone and the ones behind enter again on fresh cards, while the cell before keeps its card.
    void cellKindsThroughARemoval()
    {
        ScriptedOrdersServer server;
        server.script({4});
        auto display = startDisplay(server, configurationWith(R"({"TempoEntreAtualizacoes": 3600, "QtdColunasPanelPedidos": 4})"));
        QVERIFY(display->state);
        QTRY_COMPARE(display->state->pedidos()->count(), 4);
        QTRY_VERIFY(display->cardWrapper(3));
        QList<QQuickItem*> before;
        // The item pointers are kept because comparing them later tells a card that stayed from a
        // new one that looks the same.
        for (int i = 0; i < 4; ++i)
            before.append(display->cardWrapper(i));

        const auto reply = display->bloc->pedidosStream().value()->dataAs<ResponseKorvelKdsPedidos>();
        QVERIFY(reply && reply->pedidos);
        // The id comes from the published reply, so the removal names an order the page really
        // shows: the one at place 1.
        const Number removed = *(*reply->pedidos)[1].kdsPedidoId;
        display->bloc->removePedidoId(removed);

        // Read without waiting: the marks must be in place when removePedidoId returns, while the
        // order itself leaves the list only later.
        QCOMPARE(display->kindAt(0), int(PedidosGridModel::Entry));
        QCOMPARE(display->kindAt(1), int(PedidosGridModel::Exit));
        QCOMPARE(display->kindAt(2), int(PedidosGridModel::Plain));
        QCOMPARE(display->kindAt(3), int(PedidosGridModel::Plain));
        QCOMPARE(display->cardWrapper(0), before[0]);
        QCOMPARE(display->cardWrapper(1)->objectName(), QString("exitCard"));
        QCOMPARE(display->cardWrapper(2)->objectName(), QString("plainCard"));

        // Waits for the end of the exit. Until then the model still has four rows, the leaving
        // order among them.
        QTRY_COMPARE(display->state->pedidos()->count(), 3);
        QCOMPARE(display->cardWrapper(0), before[0]);
        // The orders from places 2 and 3 are now at 1 and 2, and have changed from Plain to Entry.
        for (int i = 1; i < 3; ++i) {
            QCOMPARE(display->kindAt(i), int(PedidosGridModel::Entry));
            QCOMPARE(display->cardWrapper(i)->objectName(), QString("entrySlide"));
        }
        QVERIFY(!display->find("pedidoCell_3"));
        // The count followed the removal, so nothing rang and the next poll of four would ring.
        QCOMPARE(display->bloc->qtdPedidosAntigo(), 3);
    }

    // An order gone from the server's list: the others move up a cell, each cell keeping its card.
    void cellsKeepTheirCardsWhenOrdersMoveUp()
    {
        // Both replies come from one generated text, so the orders that remain keep their ids and
        // only the first one is missing.
        const std::string three = sim::generateOrdersReplyText(3, 2, 5);
        ScriptedOrdersServer server;
        server.scriptBodies({QByteArray::fromStdString(three), withoutFirstOrder(three)});
        auto display = startDisplay(server, configurationWith(kPainelSemSom));
        QVERIFY(display->state);
        QTRY_COMPARE(display->state->pedidos()->count(), 3);
        QTRY_VERIFY(display->cardWrapper(2));
        QQuickItem* firstCard = display->cardWrapper(0);
        QQuickItem* secondCard = display->cardWrapper(1);
        // Read before the poll, as afterwards place 1 holds the order that was third. This order
        // should then be found at place 0.
        const QVariant secondOrder = display->state->pedidos()->data(display->state->pedidos()->index(1), PedidosGridModel::PedidoRole);

        display->bloc->getPedidosKds(0);
        QTRY_COMPARE(display->state->pedidos()->count(), 2);
        // The cards did not travel with their orders: cell 0 still has its own card, which now
        // shows another order.
        QCOMPARE(display->cardWrapper(0), firstCard);
        QCOMPARE(display->cardWrapper(1), secondCard);
        const auto shownFirst = display->state->pedidos()->data(display->state->pedidos()->index(0), PedidosGridModel::PedidoRole);
        QCOMPARE(shownFirst.value<Pedidos>().kdsPedidoId, secondOrder.value<Pedidos>().kdsPedidoId);
    }

    void ticksAreSkippedWhileAnotherPageIsOnTop()
    {
        ScriptedOrdersServer server;
        server.script({1});
        // A period of one second lets real ticks happen within the test.
        auto display = startDisplay(server, configurationWith(R"({"TempoEntreAtualizacoes": 1, "TempoPreparoAtencao": 4})"));
        QVERIFY(display->state);
        QTRY_COMPARE(display->state->pollClock().interval(), 1000);
        QTRY_COMPARE(display->successes, 1); // the fetch at start, which no cover skips
        // The signal's first argument is expected to be false for a tick that was skipped under
        // another page and true for one that polls.
        QSignalSpy ticks(&display->state->pollClock(), &PollClock::ticked);

        Router& router = display->harness->modular()->router();
        QVERIFY(router.push(QStringLiteral("/configuracoes")));
        // Counted after the push, so the comparison below covers just the time the page was
        // hidden.
        const int requestsWhenCovered = server.requests();
        QVERIFY(ticks.wait(3000));
        if (ticks.last().at(0).toBool())
            QVERIFY(ticks.wait(3000)); // a tick already under way when the page was pushed
        QCOMPARE(ticks.last().at(0).toBool(), false);
        QCOMPARE(server.requests(), requestsWhenCovered);

        QVERIFY(router.pop());
        // Earlier ticks are dropped, so `last` below can only be one that came after the page was
        // uncovered.
        ticks.clear();
        QVERIFY(ticks.wait(3000));
        QCOMPARE(ticks.last().at(0).toBool(), true);
        // The first tick after the return asks once; ticks missed under the cover are not made up
        // for. Its body must carry the configured time, just as the fetch at the start does.
        QTRY_COMPARE(server.requests(), requestsWhenCovered + 1);
        const auto body = nlohmann::json::parse(server.lastBody().toStdString());
        QCOMPARE(body.at("TempoPreparoAtencao").get<int>(), 4);
    }

    void noSecondPollWhileTheFirstGetsNoAnswer()
    {
        ScriptedOrdersServer server;
        server.goSilent();
        auto display = startDisplay(server, configurationWith(R"({"TempoEntreAtualizacoes": 1})"));
        QVERIFY(display->state);
        QTRY_COMPARE(server.requests(), 1);
        QSignalSpy ticks(&display->state->pollClock(), &PollClock::ticked);
        // Three ticks at one second each prove that the clock keeps running while the request
        // hangs. The limit is raised to 10 s because the macro's usual five would leave little
        // room on a slow machine.
        QTRY_VERIFY_WITH_TIMEOUT(ticks.count() >= 3, 10000);
        QCOMPARE(server.requests(), 1);

        // Once the answer comes, the next tick polls again.
        const QByteArray reply = QByteArray::fromStdString(sim::generateOrdersReplyText(2, 2, 11));
        // Answers the hanging request and also ends the silence for later ones, so the next poll
        // does not hang in turn.
        server.answer(reply);
        QTRY_COMPARE(display->state->pedidos()->count(), 2);
        QTRY_COMPARE_WITH_TIMEOUT(server.requests(), 2, 5000);
    }

    void newConfigurationRestartsTheTimerWithItsValues()
    {
        ScriptedOrdersServer server;
        server.script({1});
        // The old period of an hour could not produce a second request during the test, so one
        // that comes must stem from the restarted timer.
        auto display = startDisplay(server, configurationWith(R"({"TempoEntreAtualizacoes": 3600, "TempoPreparoAtencao": 4})"));
        QVERIFY(display->state);
        QTRY_COMPARE(display->state->pollClock().interval(), 3600 * 1000);
        QTRY_COMPARE(server.requests(), 1);

        DisplayConfiguration next = decodeDisplayConfiguration(
            configurationWith(R"({"TempoEntreAtualizacoes": 1, "TempoPreparoAtencao": 9, "QtdColunasPanelPedidos": 2})", true));
        auto& appBloc = Modular::get<AppBloc>();
        // The three parts arrive as separate changes, yet together they must cause neither an
        // immediate fetch nor more than the one restart seen here.
        appBloc.changePainelPedidos1(next.painelPedidos1);
        appBloc.changePainelPedidos2(next.painelPedidos2);
        appBloc.changePlacar(next.placar);
        // No fetch at the change itself; the first comes one period later, with the new time.
        QCOMPARE(server.requests(), 1);
        QTRY_COMPARE(display->state->pollClock().interval(), 1000);
        QTRY_COMPARE(server.requests(), 2);
        const auto body = nlohmann::json::parse(server.lastBody().toStdString());
        // A 4 here would mean the timer had restarted but the fetch still used the values read at
        // the start.
        QCOMPARE(body.at("TempoPreparoAtencao").get<int>(), 9);
        QCOMPARE(display->state->columns(), 2);
        QVERIFY(display->state->usarPlacar());
    }

    void scoreboardTakesAFifth_data()
    {
        // `gridShare` is the grid's part of the page width: on a page 1000 wide, 800 with the
        // scoreboard and the full 1000 without it.
        QTest::addColumn<bool>("usarPlacar");
        QTest::addColumn<qreal>("gridShare");
        QTest::newRow("scoreboard on") << true << 0.8;
        QTest::newRow("scoreboard off") << false << 1.0;
    }
    void scoreboardTakesAFifth()
    {
        QFETCH(bool, usarPlacar);
        QFETCH(qreal, gridShare);
        ScriptedOrdersServer server;
        server.script({2});
        auto display = startDisplay(server, configurationWith(R"({"TempoEntreAtualizacoes": 3600})", usarPlacar));
        QVERIFY(display->state);
        QTRY_COMPARE(display->state->body(), HomePageState::Body::Orders);
        QCOMPARE(display->find("gridSide")->width(), display->page->width() * gridShare);
        auto* placar = display->find("placarSide");
        QCOMPARE(placar->property("active").toBool(), usarPlacar);
        // Holds in both rows: even when it is inactive, the scoreboard's right edge stays on the
        // page's right edge.
        QCOMPARE(placar->x() + placar->width(), display->page->width());
        if (!usarPlacar)
            return;
        // The column draws the reply's product lines, one row each.
        const auto reply = display->bloc->pedidosValue().dataAs<ResponseKorvelKdsPedidos>();
        // An empty product list would make the row count below pass with nothing drawn, so the
        // reply must have some.
        QVERIFY(reply && reply->produtosPlacar && !reply->produtosPlacar->empty());
        QTRY_VERIFY(display->find("placarColumn"));
        QTRY_COMPARE(display->find("placarColumn")->property("rowCount").toInt(),
                     static_cast<int>(reply->produtosPlacar->size()));
    }

    // The cards come first: a new list's scoreboard rows are made once the grid has made the cards
    // of its new orders, never in the same frames.
    void scoreboardRowsWaitForTheCards()
    {
        ScriptedOrdersServer server;
        server.script({6});
        auto display = startDisplay(server, configurationWith(R"({"TempoEntreAtualizacoes": 3600})", true));
        QVERIFY(display->state);
        QTRY_VERIFY(display->find("placarColumn"));
        QQuickItem* column = display->find("placarColumn");
        QQuickItem* grid = display->find("pedidosGrid");
        // Must be read before the loop: if rows were already there, the loop would end at once and
        // show nothing about the order.
        QCOMPARE(column->property("rowCount").toInt(), 0);
        bool cardsWerePending = false;
        QElapsedTimer clock;
        clock.start();
        // Samples both counts until the first rows appear. The time limit keeps a scoreboard that
        // never fills from hanging the run; the checks after the loop then fail.
        while (column->property("rowCount").toInt() == 0 && clock.elapsed() < 10000) {
            const int pending = grid->property("cardsPending").toInt();
            // Stays true once a pending card was seen. Without it, the test would also pass if the
            // cards had been finished before the sampling began, with no waiting involved.
            cardsWerePending = cardsWerePending || pending > 0;
            // Lets pending events run without adding a delay, so the loop sees the rows soon after
            // they appear and before the whole list is in.
            QTest::qWait(0);
        }
        QVERIFY2(cardsWerePending, "the rows waited for the grid to make its cards");
        // Checked right where the first rows were noticed: by then no card may be left to make.
        QCOMPARE(grid->property("cardsPending").toInt(), 0);
        const auto reply = display->bloc->pedidosValue().dataAs<ResponseKorvelKdsPedidos>();
        QVERIFY(reply && reply->produtosPlacar);
        // Then a few rows a frame, until the whole list shows.
        QVERIFY(reply->produtosPlacar->size() > 4);
        // Only part of the list may show at this point, which is why it had to be longer than a
        // few rows.
        QVERIFY(column->property("rowCount").toInt() < static_cast<int>(reply->produtosPlacar->size()));
        QTRY_COMPARE(column->property("rowCount").toInt(), static_cast<int>(reply->produtosPlacar->size()));
    }

    void gearOpensTheSettings()
    {
        ScriptedOrdersServer server;
        server.script({1});
        auto display = startDisplay(server, configurationWith(kPainelSemSom));
        QVERIFY(display->state);
        QQuickItem* gear = display->find("settingsButton");
        QVERIFY(gear);
        // The far corner is mapped to the scene and must lie 8 in from the page's right and bottom
        // edges. The comparison takes the page's top left corner as the scene's origin.
        const QPointF corner = gear->mapToScene(QPointF(gear->width(), gear->height()));
        QCOMPARE(corner, QPointF(display->page->width() - 8, display->page->height() - 8));
        // A real tap on the item, so the button must be reachable where it is drawn and not merely
        // have a working handler.
        display->harness->tap(gear);
        QTRY_COMPARE(display->harness->modular()->router().currentPath(), QString("/configuracoes"));
    }
};

KDS_TEST_MAIN(TestHomePage)
} // namespace test_home_page
#include "test_home_page.moc"

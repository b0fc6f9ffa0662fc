/*
 * Runs the real board page against a loopback server and checks what it draws, when it calls and
 * how it behaves when polls fail. A test sets the server's reply, the page picks it up at its next
 * poll, and the test waits until the drawn cells match. A root module made for the tests supplies
 * the app state, with one poll a second, and a chime that only counts. The reply must be set and
 * the server's port stored before the page is created, because its first poll already depends on
 * both.
 */
#include "home_fixture.h"

#include "app/app_bloc.h"
#include "app/modules/painel/painel_chime.h"
#include "app/modules/painel/painel_layout.h"
#include "app/modules/painel/painel_module.h"
#include "app/modules/painel/painel_page.h"
#include "app/shared/custom_dio.h"
#include "app/shared/localstorage/local_storage_hive.h"
#include "framework/modular.h"
#include "framework/router.h"
#include "support/qml_harness.h"
#include "support/test_http_server.h"

#include <QQuickItem>
#include <QQuickStyle>
#include <QRegularExpression>
#include <QTest>

#include <nlohmann/json.hpp>

#include "support/test_main.h"

namespace test_painel_page {

namespace {

// Counts the board's calls instead of playing them.
class CountingChime final : public IPainelChime {
public:
    void playSound() override { ++plays; }
    int plays = 0;
};

class PainelTestRoot final : public Module {
public:
    // chime is the caller's own pointer, filled in when the factory below runs; until then it
    // stays null. The caller's variable must outlive this module.
    PainelTestRoot(CountingChime*& chime, QStringList stations, painel::PainelSettings settings)
    {
        lazySingleton<LocalStorageHive, ILocalStorage>([](Module&) { return std::make_unique<LocalStorageHive>(); });
        bindServerAccess(*this);
        // Captured by value, because the factory can run long after the constructor's arguments
        // are gone.
        lazySingleton<AppBloc>([stations, settings](Module&) {
            auto app = std::make_unique<AppBloc>();
            app->setPainel(true);
            app->setStations(stations);
            app->setPainelSettings(settings);
            PainelPedidos panel;
            panel.tempoEntreAtualizacoes = 1; // a poll a second
            app->changePainelPedidos1(panel);
            return app;
        });
        lazySingleton<CountingChime, IPainelChime>([&chime](Module&) {
            auto made = std::make_unique<CountingChime>();
            // The module keeps ownership through the returned unique_ptr; the caller only looks,
            // and its pointer is good for as long as the module keeps the chime.
            chime = made.get();
            return made;
        });
        module(QStringLiteral("/painel"), [] { return std::make_unique<PainelModule>(); });
    }
};

// The number to call and the status of each item line. The tests expect an order to be ready when
// its lines are all 2, and in preparation while one is still 0 or 1.
struct Order {
    int senha;
    std::vector<int> lines;
};

// An orders reply whose orders carry everything a card shows: none of it may reach the board.
QByteArray ordersReply(const std::vector<Order>& orders)
{
    nlohmann::json pedidos = nlohmann::json::array();
    int id = 1000;
    for (const Order& order : orders) {
        ++id;
        nlohmann::json itens = nlohmann::json::array();
        // Item ids follow from the order id: order 1001 has items 10011, 10012 and so on, which
        // stay unique up to ten lines an order. Order ids go by position in the list, so the same
        // number gets another id when an order before it drops out: 15 is 1002 after 12, but 1001
        // alone.
        int item = id * 10;
        for (int status : order.lines) {
            itens.push_back({{"KDSItemId", ++item}, {"KDSPedidoId", id}, {"Descricao", "X-Burger Secreto"},
                {"ModoPreparo1", "SEM CEBOLA"}, {"Qtd", 1}, {"Status", status}, {"HorarioLancto", "12:34:56"}});
        }
        pedidos.push_back({{"PedidoId", id}, {"KDSPedidoId", id}, {"Origem", "M"}, {"Identificacao", "Mesa 7 João"},
            {"SubIdentificacao", "Maria Clara"}, {"SenhaPainel", order.senha}, {"ItensPedido", itens}});
    }
    nlohmann::json reply = {{"CodigoRetorno", 1}, {"Mensagem", "Sucesso"}, {"Pedidos", pedidos}};
    return QByteArray::fromStdString(reply.dump());
}

// One running board against a loopback server that answers every poll with the current reply.
struct Board {
    CountingChime* chime = nullptr;
    testsupport::TestHttpServer server;
    std::unique_ptr<testsupport::QmlHarness> harness;
    QQuickItem* page = nullptr;

    // Takes the page down first, while the server it polls and the chime pointer its module fills
    // in still exist, whatever the order of the members. page and chime must not be used after
    // this.
    ~Board() { harness.reset(); }

    // Changes the reply for later requests only; the board shows it after its next poll, so
    // callers have to wait for the result.
    void answer(const std::vector<Order>& orders) { server.setDefaultReply(testsupport::CannedReply::json(ordersReply(orders))); }
    void fail() { server.setDefaultReply(testsupport::CannedReply::json("{}", 500)); }

    [[nodiscard]] QQuickItem* column(const char* name) const { return harness->find(QString::fromLatin1(name)); }

    // The cells of a column, in the order drawn (newest first).
    [[nodiscard]] std::vector<QQuickItem*> cells(const char* columnName) const
    {
        // A missing column gives an empty list rather than a failure, so a waiting check can
        // simply try again. The overflow marker counts as a cell, so sizes and texts include it.
        std::vector<QQuickItem*> found;
        QQuickItem* col = column(columnName);
        if (!col)
            return found;
        for (QQuickItem* child : col->childItems()) {
            if (child->objectName() != QLatin1String("cellGrid"))
                continue;
            for (QQuickItem* cell : child->childItems()) {
                if (cell->objectName() == QLatin1String("painelNumber") || cell->objectName() == QLatin1String("painelMarker"))
                    found.push_back(cell);
            }
        }
        return found;
    }
    [[nodiscard]] QStringList texts(const char* columnName) const
    {
        QStringList shown;
        for (QQuickItem* cell : cells(columnName))
            shown << cell->property("texto").toString();
        return shown;
    }
    [[nodiscard]] bool lit(const char* columnName, const QString& texto) const
    {
        // False can mean that the number is not lit or that it is not drawn at all, so a check for
        // false needs a look at texts() as well.
        for (QQuickItem* cell : cells(columnName)) {
            if (cell->property("texto").toString() == texto)
                return cell->property("destaque").toBool();
        }
        return false;
    }
};

std::unique_ptr<Board> startBoard(QSize size, const std::vector<Order>& first, painel::PainelSettings settings = {})
{
    // On the heap from the start, because the module keeps a reference to the chime member and the
    // Board must not move.
    auto board = std::make_unique<Board>();
    board->answer(first);
    // The port is known only once the server exists, and the page has to find it in the settings
    // when it starts.
    storeSettings({{"ip", "127.0.0.1"}, {"porta", QString::number(board->server.port())}, {"locImpId", "1"}});
    board->harness = std::make_unique<testsupport::QmlHarness>(
        std::make_unique<PainelTestRoot>(board->chime, QStringList {QStringLiteral("1")}, settings), size);
    board->harness->modular()->router().push(QStringLiteral("/painel/"));
    // The page can come back null when the QML fails to load, so each test checks it before going
    // on.
    board->page = board->harness->create(QStringLiteral("PainelPage { anchors.fill: parent }"));
    return board;
}

// Every text the board draws, visible ones only.
QStringList drawnTexts(QQuickItem* item)
{
    QStringList texts;
    // Skips the whole subtree, since a hidden or fully transparent parent hides its children too.
    if (!item->isVisible() || item->opacity() <= 0)
        return texts;
    const QVariant text = item->property("text");
    if (item->inherits("QQuickText") && text.isValid() && !text.toString().isEmpty())
        texts << text.toString();
    for (QQuickItem* child : item->childItems())
        texts << drawnTexts(child);
    return texts;
}

// The rows of ink of a cell's number in the picture of the window: the number's drawn height.
int inkHeight(const QImage& shot, const QRectF& area, QColor background)
{
    int top = -1;
    int bottom = -1;
    for (int y = std::max(0, int(area.top())); y < std::min(shot.height(), int(area.bottom())); ++y) {
        for (int x = std::max(0, int(area.left())); x < std::min(shot.width(), int(area.right())); ++x) {
            const QColor pixel = shot.pixelColor(x, y);
            // Adds up the differences of the three colour channels. White on #0E1116 differs by
            // 241 + 238 + 233 = 712, far over 120, while faint edge pixels stay below it and don't
            // count as ink.
            if (std::abs(pixel.red() - background.red()) + std::abs(pixel.green() - background.green())
                    + std::abs(pixel.blue() - background.blue()) > 120) {
                if (top < 0)
                    top = y;
                bottom = y;
                // One ink pixel is enough for the row, so the rest of it need not be read.
                break;
            }
        }
    }
    // Both ends count: ink from row 100 to row 189 is 90 rows. An area without ink gives 0.
    return top < 0 ? 0 : bottom - top + 1;
}

} // namespace

class TestPainelPage final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QQuickStyle::setStyle(QStringLiteral("Material")); }

    void aNumberMovesToProntoLitWithAChime()
    {
        // One order for each case: 12 is half done and stays in preparation, 15 is ready, 40 has
        // only a line with status 1, and the order with number 0 must appear in neither column.
        auto board = startBoard(QSize(1920, 1080), {{12, {0, 2}}, {15, {2}}, {0, {0}}, {40, {1}}});
        QVERIFY(board->page);
        QTRY_COMPARE_WITH_TIMEOUT(board->texts("preparandoColumn"), (QStringList {"40", "12"}), 5000);
        // Ready at the first look: shown, not called.
        QCOMPARE(board->texts("prontoColumn"), QStringList {"15"});
        QVERIFY(!board->lit("prontoColumn", "15"));
        // Needs the page to have asked for its chime by now, as the pointer is null before that.
        QCOMPARE(board->chime->plays, 0);

        board->answer({{12, {2, 2}}, {15, {2}}, {0, {0}}, {40, {1}}});
        // 12 stands above 15 because it became ready later; the numbers themselves play no part in
        // the order.
        QTRY_COMPARE_WITH_TIMEOUT(board->texts("prontoColumn"), (QStringList {"12", "15"}), 5000);
        QCOMPARE(board->texts("preparandoColumn"), QStringList {"40"});
        QVERIFY(board->lit("prontoColumn", "12"));
        QCOMPARE(board->chime->plays, 1);

        // Finished at the counter: gone from the list, ready too, and called once only.
        board->answer({{12, {2, 2}}, {15, {2}}, {0, {0}}});
        QTRY_COMPARE_WITH_TIMEOUT(board->texts("prontoColumn"), (QStringList {"40", "12", "15"}), 5000);
        QCOMPARE(board->texts("preparandoColumn"), QStringList {});
        // The count runs on from the start of the test: one call for 12 and one for 40.
        QCOMPARE(board->chime->plays, 2);
        // The light goes after a few seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!board->lit("prontoColumn", "12"), 15000);
    }

    void drawsNothingButNumbers()
    {
        auto board = startBoard(QSize(1280, 800), {{12, {0}}, {15, {2}}});
        QVERIFY(board->page);
        QTRY_COMPARE_WITH_TIMEOUT(board->texts("preparandoColumn"), QStringList {"12"}, 5000);
        board->fail();
        // Waits for the note first, so that its text is among those checked below.
        QTRY_VERIFY_WITH_TIMEOUT(board->harness->find(QStringLiteral("desatualizadoNote"))->isVisible(), 8000);
        // Allows "12" and a marker such as "+41", but not "Mesa 7 João" or an item's description.
        static const QRegularExpression number(QStringLiteral("^\\+?[0-9]+$"));
        const QStringList own {QStringLiteral("Preparando"), QStringLiteral("Pronto"),
            QStringLiteral("Sem conexão com o servidor: os números podem não estar atualizados")};
        const QStringList texts = drawnTexts(board->page);
        // Without this, an empty list of texts would pass the loop below.
        QVERIFY(texts.contains("12"));
        for (const QString& text : texts)
            QVERIFY2(number.match(text).hasMatch() || own.contains(text), qPrintable(text));
    }

    void anOutageKeepsTheNumbersAndSaysSoAfterTwoFailedPolls()
    {
        auto board = startBoard(QSize(1280, 800), {{12, {0}}, {15, {0}}});
        QVERIFY(board->page);
        QQuickItem* note = board->harness->find(QStringLiteral("desatualizadoNote"));
        QVERIFY(note);
        QTRY_COMPARE_WITH_TIMEOUT(board->texts("preparandoColumn"), (QStringList {"15", "12"}), 5000);
        QVERIFY(!note->isVisible());
        const int before = int(board->server.requests().size());
        board->fail();
        QTRY_VERIFY_WITH_TIMEOUT(board->server.requests().size() >= before + 1, 5000);
        // One failed poll is not yet an outage.
        QTest::qWait(200);
        // Polls come every second, so a slow machine may already have sent the second one during
        // the wait. The note is only required to be hidden if exactly one more request has
        // arrived.
        if (board->server.requests().size() == before + 1)
            QVERIFY(!note->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(note->isVisible(), 8000);
        QVERIFY(board->server.requests().size() >= before + 2);
        // Nothing moved to "Pronto" on a guess.
        QCOMPARE(board->texts("preparandoColumn"), (QStringList {"15", "12"}));
        QCOMPARE(board->texts("prontoColumn"), QStringList {});
        QCOMPARE(board->chime->plays, 0);
        // Back: the first answer decides, the note goes.
        board->answer({{15, {0}}});
        QTRY_VERIFY_WITH_TIMEOUT(!note->isVisible(), 5000);
        // 12 is missing from the first good reply while 15 is still there, so 12 counts as ready
        // and is called once. The same absence during the outage moved nothing.
        QCOMPARE(board->texts("prontoColumn"), QStringList {"12"});
        QCOMPARE(board->chime->plays, 1);
    }

    void theChimeHasItsOwnSwitch()
    {
        painel::PainelSettings quiet;
        quiet.som = false;
        auto board = startBoard(QSize(1280, 800), {{12, {0}}}, quiet);
        QVERIFY(board->page);
        QTRY_COMPARE_WITH_TIMEOUT(board->texts("preparandoColumn"), QStringList {"12"}, 5000);
        // An empty list is a valid answer, unlike a failed poll: 12 has gone from it and so
        // becomes ready. It is still lit, and only the sound is left out.
        board->answer({});
        QTRY_COMPARE_WITH_TIMEOUT(board->texts("prontoColumn"), QStringList {"12"}, 5000);
        QVERIFY(board->lit("prontoColumn", "12"));
        QCOMPARE(board->chime->plays, 0);
    }

    void moreThanFitShowAMarkerAndNothingIsCut_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1920x1080") << QSize(1920, 1080);
        QTest::newRow("1280x800") << QSize(1280, 800);
        QTest::newRow("portrait 1080x1920") << QSize(1080, 1920);
    }
    void moreThanFitShowAMarkerAndNothingIsCut()
    {
        QFETCH(QSize, size);
        std::vector<Order> many;
        // Sixty orders in preparation, more than the column is expected to hold, and below a
        // single ready one with the widest number.
        for (int senha = 101; senha <= 160; ++senha)
            many.push_back({senha, {0}});
        many.push_back({9999, {2}});
        auto board = startBoard(size, many);
        QVERIFY(board->page);
        QTRY_VERIFY_WITH_TIMEOUT(!board->texts("preparandoColumn").isEmpty(), 5000);
        const painel::PainelLayout layout = painel::painelLayoutFor(size.width(), size.height());
        const QStringList shown = board->texts("preparandoColumn");
        // The marker takes one of the cells, so the total is exactly the capacity, not one more.
        QCOMPARE(shown.size(), layout.capacity());
        // Newest on top, the oldest counted by the marker in the last cell.
        QCOMPARE(shown.front(), QStringLiteral("160"));
        // With a capacity of 12, for example, 11 numbers are drawn and the marker reads "+49",
        // since 60 - 11 orders are left.
        QCOMPARE(shown.back(), QStringLiteral("+%1").arg(60 - (layout.capacity() - 1)));

        QQuickItem* preparando = board->column("preparandoColumn");
        QQuickItem* pronto = board->column("prontoColumn");
        const QRectF window(0, 0, size.width(), size.height());
        // The columns and cells have different parents, so their rectangles are compared in scene
        // coordinates.
        const QRectF left = preparando->mapRectToScene(QRectF(0, 0, preparando->width(), preparando->height()));
        const QRectF right = pronto->mapRectToScene(QRectF(0, 0, pronto->width(), pronto->height()));
        QVERIFY(!left.intersects(right));
        if (size.height() > size.width())
            QVERIFY2(right.top() >= left.bottom(), "upright: one column over the other");
        else
            QVERIFY2(right.left() >= left.right(), "wide: side by side");
        for (const char* name : {"preparandoColumn", "prontoColumn"}) {
            const QRectF area = board->column(name)->mapRectToScene(
                QRectF(0, 0, board->column(name)->width(), board->column(name)->height()));
            for (QQuickItem* cell : board->cells(name)) {
                const QRectF rect = cell->mapRectToScene(QRectF(0, 0, cell->width(), cell->height()));
                // Checks the column as well as the window, because a cell that runs out of its
                // column could still lie within the window.
                QVERIFY2(window.contains(rect) && area.contains(rect), qPrintable(cell->property("texto").toString()));
            }
        }
        // The not-up-to-date strip covers no number.
        QQuickItem* note = board->harness->find(QStringLiteral("desatualizadoNote"));
        // Checked by its geometry alone, so the strip's place must stay free of both columns even
        // while it is not shown.
        const QRectF noteRect = note->mapRectToScene(QRectF(0, 0, note->width(), note->height()));
        QVERIFY(!noteRect.intersects(left) && !noteRect.intersects(right));

        // A four-digit number fits its cell whole.
        const std::vector<QQuickItem*> ready = board->cells("prontoColumn");
        QCOMPARE(ready.size(), std::size_t(1));
        QQuickItem* text = nullptr;
        for (QQuickItem* child : ready.front()->childItems()) {
            if (child->objectName() == QLatin1String("cellText"))
                text = child;
        }
        QVERIFY(text);
        // contentWidth is the width the text really takes up, which can be more than the item's
        // own width; the half pixel allows for rounding.
        QVERIFY2(text->property("contentWidth").toReal() <= text->width() + 0.5, "9999 cut");

        // Readable from across the room: the digits stand over 8 % of a 1920x1080 screen.
        if (size == QSize(1920, 1080)) {
            const QImage shot = board->harness->window().grabWindow();
            QQuickItem* first = board->cells("preparandoColumn").front();
            const QRectF rect = first->mapRectToScene(QRectF(0, 0, first->width(), first->height()));
            // The colour must match the background behind the number, or every row would count as
            // ink.
            const int ink = inkHeight(shot, rect, QColor("#0E1116"));
            // 8 % of 1080 is 86.4, so at least 87 rows are needed. This measures drawn pixels, as
            // a font's nominal size also includes space above and below the digits.
            QVERIFY2(ink >= 0.08 * 1080, qPrintable(QString::number(ink)));
        }
    }
};

KDS_TEST_MAIN(TestPainelPage)
} // namespace test_painel_page

#include "test_painel_page.moc"

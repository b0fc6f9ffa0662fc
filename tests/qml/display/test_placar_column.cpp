/*
 * Checks the scoreboard column: a fixed header above a list of products with quantities and notes.
 * Colours and font sizes come from the Placar configuration held by AppBloc, while the products
 * arrive through the column's produtosPlacar property and reach the rows through a PlacarModel.
 * Most tests build the real QML column and read its items; one drives PlacarColumnState by hand to
 * see each step of a list that fills gradually. A new list is expected to become small row changes
 * in the same model, without a reset, so several tests count the model's signals.
 */
#include "app/app_bloc.h"
#include "app/app_module.h"
#include "app/modules/home/presenter/scoreboard/placar_column_state.h"
#include "app/modules/home/presenter/scoreboard/placar_model.h"
#include "framework/modular.h"
#include "support/qml_harness.h"
#include "support/test_support.h"

#include <QAbstractItemModel>
#include <QFont>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>

#include "support/test_main.h"

namespace test_placar_column {

using testsupport::QmlHarness;

namespace {
// The column's input as the home page hands it over.
QVariant produtos(const char* json)
{
    // The list is wrapped even when the JSON is "[]", so an empty list stays different from the
    // invalid QVariant that absentListDrawsNoRows passes. The text must be a valid JSON array, as
    // parse() throws otherwise.
    ProdutosPlacarLista out;
    for (const auto& element : nlohmann::json::parse(json))
        out.produtos.push_back(ProdutosPlacar::fromJson(element));
    return QVariant::fromValue(out);
}

// Starts from an empty JSON object, so the font sizes keep whatever fromJson gives for missing
// keys until a test sets them. Colours are six hex digits without a leading #.
Placar placar(const char* cabecalho, const char* fundo)
{
    Placar p = Placar::fromJson(nlohmann::json::object());
    p.corCabecalho = QString::fromLatin1(cabecalho);
    p.corFundo = QString::fromLatin1(fundo);
    p.usarPlacar = QStringLiteral("S");
    return p;
}

// Like fontOf, this needs an item that exists: it reads the property straight from the pointer.
QColor colorOf(QQuickItem* item) { return item->property("color").value<QColor>(); }
QFont fontOf(QQuickItem* item) { return item->property("font").value<QFont>(); }

// A texts of the item found by objectName inside a row.
QQuickItem* inRow(QQuickItem* row, const char* name) { return testsupport::findItem(row, QString::fromLatin1(name)); }

const QString kColumn = QStringLiteral("PlacarColumn { width: 300; height: 400 }");
} // namespace

class TestPlacarColumn final : public QObject {
    Q_OBJECT

private slots:
    void emptyListShowsTheHeaderOnTheBackground()
    {
        QmlHarness harness(std::make_unique<AppModule>());
        // The harness comes first because it is given the AppModule; the bloc is fetched after it.
        // Publishing before the column is created means the column starts out with these colours.
        Modular::get<AppBloc>().changePlacar(placar("202020", "FFFFE0"));
        QQuickItem* column = harness.create(kColumn, {{"produtosPlacar", (produtos("[]"))}});
        QVERIFY(column);
        QCOMPARE(column->property("rowCount").toInt(), 0);
        // "FFFFE0" is read as red FF, green FF, blue E0, and fills the column even though there
        // are no rows to draw on it.
        QCOMPARE(colorOf(column), QColor(0xFF, 0xFF, 0xE0));
        QCOMPARE(colorOf(harness.find("placarHeader")), QColor(0x20, 0x20, 0x20));
        QQuickItem* descricao = harness.find("placarHeaderDescricao");
        QQuickItem* qtde = harness.find("placarHeaderQtd");
        QCOMPARE(descricao->property("text").toString(), QString::fromUtf8("DESCRIÇÃO"));
        QCOMPARE(qtde->property("text").toString(), QString("Qtde"));
        // Dark header: white header texts.
        QCOMPARE(colorOf(descricao), QColor(Qt::white));
        QCOMPARE(colorOf(qtde), QColor(Qt::white));
        QCOMPARE(fontOf(descricao).weight(), QFont::Bold);
        QCOMPARE(fontOf(qtde).weight(), QFont::Normal);
        QCOMPARE(fontOf(descricao).pixelSize(), 18);
        QCOMPARE(fontOf(qtde).pixelSize(), 16);
    }

    void absentListDrawsNoRows()
    {
        QmlHarness harness(std::make_unique<AppModule>());
        Modular::get<AppBloc>().changePlacar(placar("202020", "FFFFE0"));
        // An invalid QVariant stands for a list that has not been delivered. It must be taken as
        // no rows, not as an error.
        QQuickItem* column = harness.create(kColumn, {{"produtosPlacar", QVariant()}});
        QVERIFY(column);
        QCOMPARE(column->property("rowCount").toInt(), 0);
    }

    void rowsShowQuantitiesNotesAndReadableColours()
    {
        QmlHarness harness(std::make_unique<AppModule>());
        Placar config = placar("101010", "FAFAFA");
        // The three sizes differ from each other and from the 18 and 16 seen in the header test,
        // so a mixed-up or ignored setting shows at once.
        config.tamFonteDescricao = 20;
        config.tamFonteQtd = 22;
        config.tamFonteObservacao = 11;
        Modular::get<AppBloc>().changePlacar(config);
        QQuickItem* column = harness.create(kColumn,
            {{"produtosPlacar", (produtos(R"([
                {"Descricao": "X-Burguer", "Qtd": 3, "ModoPreparo1": "Sem cebola", "ModoPreparo2": "",
                 "ModoPreparo3": "Bem passado"},
                {"Descricao": "Pizza", "Qtd": 0.5, "ModoPreparo1": "", "ModoPreparo2": "Borda recheada"},
                {"Descricao": "Suco", "Qtd": 2.0}])"))}});
        QVERIFY(column);
        QCOMPARE(column->property("rowCount").toInt(), 3);

        struct Expected {
            const char* descricao;
            const char* observacao; // nullptr: no notes line
            const char* qtd;
        };
        // Notes join with "; " and empty ones add nothing, so the first product skips its blank
        // second note. When only the first is blank the separator still stands before the second,
        // as in "; Borda recheada". Quantities keep their JSON form: 3 stays "3", 2.0 stays "2.0"
        // and 0.5 becomes the fraction "1/2".
        const Expected expected[] = {
            {"X-Burguer", "Sem cebola; Bem passado", "3"},
            {"Pizza", "; Borda recheada", "1/2"},
            {"Suco", nullptr, "2.0"},
        };
        for (int i = 0; i < 3; ++i) {
            QQuickItem* row = nullptr;
            // Rows are created by the list view and may come after the column itself, so each one
            // is polled for by its index.
            QTRY_VERIFY((row = harness.find(QStringLiteral("placarRow_%1").arg(i))));
            QQuickItem* descricao = inRow(row, "placarDescricao");
            QQuickItem* observacao = inRow(row, "placarObservacao");
            QQuickItem* qtd = inRow(row, "placarQtd");
            QCOMPARE(descricao->property("text").toString(), QString(expected[i].descricao));
            // A product without notes must hide the line and not merely leave it blank; its text
            // is then not compared.
            QCOMPARE(observacao->isVisible(), expected[i].observacao != nullptr);
            if (expected[i].observacao)
                QCOMPARE(observacao->property("text").toString(), QString(expected[i].observacao));
            QCOMPARE(qtd->property("text").toString(), QString(expected[i].qtd));
            // Light background: black row texts, under a dark header with white ones.
            QCOMPARE(colorOf(descricao), QColor(Qt::black));
            QCOMPARE(colorOf(qtd), QColor(Qt::black));
            QCOMPARE(fontOf(descricao).weight(), QFont::Bold);
            QCOMPARE(fontOf(qtd).weight(), QFont::Normal);
            QCOMPARE(fontOf(descricao).pixelSize(), 20);
            QCOMPARE(fontOf(qtd).pixelSize(), 22);
            QCOMPARE(fontOf(observacao).pixelSize(), 11);
            // Product names are data, so characters such as < and & must appear as typed and not
            // be read as rich text.
            QCOMPARE(descricao->property("textFormat").toInt(), int(Qt::PlainText));
        }
        QCOMPARE(colorOf(harness.find("placarHeaderQtd")), QColor(Qt::white));
    }

    void longListScrollsUnderAFixedHeader()
    {
        QmlHarness harness(std::make_unique<AppModule>());
        Modular::get<AppBloc>().changePlacar(placar("101010", "FAFAFA"));
        nlohmann::json list = nlohmann::json::array();
        for (int i = 0; i < 60; ++i)
            list.push_back({{"Descricao", "Produto " + std::to_string(i)}, {"Qtd", 1}});
        QQuickItem* column = harness.create(kColumn, {{"produtosPlacar", (produtos(list.dump().c_str()))}});
        QVERIFY(column);
        auto* rows = harness.find("placarRows");
        QQuickItem* header = harness.find("placarHeader");
        // Makes sure that there is something to scroll: sixty rows must be taller than the visible
        // part of a column 400 high.
        QVERIFY(rows->property("contentHeight").toReal() > rows->height());
        // The list starts exactly where the header ends, with no gap and no overlap. Clipping,
        // checked next, keeps rows scrolled upwards from being painted over the header.
        QCOMPARE(rows->mapToItem(column, QPointF(0, 0)).y(), header->height());
        QVERIFY(rows->clip());
        // Taken in scene coordinates, so the comparison after scrolling would also notice a header
        // moved by one of its parents.
        const QPointF headerAt = header->mapToScene(QPointF(0, 0));
        rows->setProperty("contentY", 500);
        QCOMPARE(header->mapToScene(QPointF(0, 0)), headerAt);
        // Confirms that the scroll really happened. Had the position fallen back, the header check
        // above would pass without testing anything.
        QVERIFY(rows->property("contentY").toReal() >= 500);
    }

    void configurationAndListUpdateInPlace()
    {
        QmlHarness harness(std::make_unique<AppModule>());
        AppBloc& appBloc = Modular::get<AppBloc>();
        appBloc.changePlacar(placar("101010", "FAFAFA"));
        QQuickItem* column = harness.create(kColumn,
            {{"produtosPlacar", (produtos(R"([{"Descricao": "A", "Qtd": 1}, {"Descricao": "B", "Qtd": 2}])"))}});
        QVERIFY(column);

        // A republished configuration recolours the column.
        appBloc.changePlacar(placar("FAFAFA", "101010"));
        // Read without waiting, so the new configuration must have reached the column by the time
        // changePlacar() returns.
        QCOMPARE(colorOf(column), QColor(0x10, 0x10, 0x10));
        QCOMPARE(colorOf(harness.find("placarHeaderDescricao")), QColor(Qt::black));

        // The spies are tied to this one model. If the column replaced it when the list changes,
        // the counts below would stay at zero and fail.
        auto* model = harness.find("placarRows")->property("model").value<QAbstractItemModel*>();
        QVERIFY(model);
        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
        QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
        QSignalSpy reset(model, &QAbstractItemModel::modelReset);
        // A is unchanged, B goes from 2 to 0.25 and C is new. That should cost one change and one
        // insertion, leaving the row for A alone.
        column->setProperty("produtosPlacar",
            (produtos(R"([{"Descricao": "A", "Qtd": 1}, {"Descricao": "B", "Qtd": 0.25}, {"Descricao": "C", "Qtd": 4}])")));
        QCOMPARE(reset.count(), 0);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().at(0).toModelIndex().row(), 1);
        // The third argument of dataChanged lists the roles. Naming only QtdRole means the
        // description of B is not announced as changed.
        QCOMPARE(changed.first().at(2).value<QList<int>>(), QList<int>{PlacarModel::QtdRole});
        QCOMPARE(inserted.count(), 1);
        // The arguments of rowsInserted are parent, first and last, so this says that C went in at
        // index 2, after the existing rows.
        QCOMPARE(inserted.first().at(1).toInt(), 2);
        QCOMPARE(model->data(model->index(1, 0), PlacarModel::QtdRole).toString(), QString("1/4"));

        QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
        column->setProperty("produtosPlacar", (produtos(R"([{"Descricao": "A", "Qtd": 1}])")));
        // Going from three rows to one removes rows 1 to 2 in a single signal, again with first
        // and last as its second and third arguments.
        QCOMPARE(removed.count(), 1);
        QCOMPARE(removed.first().at(1).toInt(), 1);
        QCOMPARE(removed.first().at(2).toInt(), 2);
        QCOMPARE(column->property("rowCount").toInt(), 1);
    }

    // A longer list adds at most `rowStep` rows at a time; the rows already shown follow every list
    // at once, and a shorter list or a step of 0 shows the whole list.
    void newRowsComeAFewAtATime()
    {
        QmlHarness harness(std::make_unique<AppModule>());
        // Used without a column, so no frame asks for more rows and each batch comes exactly when
        // showMoreRows() is called.
        PlacarColumnState state;
        PlacarModel* model = state.model();
        const auto descricoes = [model] {
            QStringList out;
            for (int row = 0; row < model->rowCount(); ++row)
                out << model->data(model->index(row, 0), PlacarModel::DescricaoRole).toString();
            return out;
        };
        // Counts changes of the waiting state, not batches. It goes to 1 when rows start to wait
        // and to 2 when the last one is shown, however many steps lie between.
        QSignalSpy pending(&state, &PlacarColumnState::rowsPendingChanged);
        // Set before the list, since the step limits how much of a new list shows at once: five
        // products give two rows now, then four, with E left waiting.
        state.setRowStep(2);
        state.setProdutosPlacar(produtos(R"([{"Descricao": "A"}, {"Descricao": "B"}, {"Descricao": "C"},
            {"Descricao": "D"}, {"Descricao": "E"}])"));
        QCOMPARE(descricoes(), QStringList({"A", "B"}));
        QVERIFY(state.rowsPending());
        QCOMPARE(pending.count(), 1);
        state.showMoreRows();
        QCOMPARE(descricoes(), QStringList({"A", "B", "C", "D"}));

        // A new list while rows wait: the shown rows take its texts, two more come.
        QSignalSpy reset(model, &QAbstractItemModel::modelReset);
        // Four rows are showing. X replaces B in place, and the step adds two rows to the four, so
        // F is the last one shown and G waits.
        state.setProdutosPlacar(produtos(R"([{"Descricao": "A"}, {"Descricao": "X"}, {"Descricao": "C"},
            {"Descricao": "D"}, {"Descricao": "E"}, {"Descricao": "F"}, {"Descricao": "G"}])"));
        QCOMPARE(descricoes(), QStringList({"A", "X", "C", "D", "E", "F"}));
        QCOMPARE(reset.count(), 0);
        state.showMoreRows();
        QCOMPARE(descricoes(), QStringList({"A", "X", "C", "D", "E", "F", "G"}));
        QVERIFY(!state.rowsPending());
        QCOMPARE(pending.count(), 2);
        // Asking for more when nothing waits must change nothing: all seven rows are already
        // there.
        state.showMoreRows();
        QCOMPARE(model->rowCount(), 7);

        // A shorter list shows whole at once.
        state.setProdutosPlacar(produtos(R"([{"Descricao": "Y"}])"));
        QCOMPARE(descricoes(), QStringList({"Y"}));
        QVERIFY(!state.rowsPending());

        // A step of 0 shows what still waits.
        state.setProdutosPlacar(produtos(R"([{"Descricao": "Y"}, {"Descricao": "B"}, {"Descricao": "C"},
            {"Descricao": "D"}])"));
        // One row was showing, so a step of 2 brings it to three and D waits.
        QCOMPARE(model->rowCount(), 3);
        // Changing the step is enough to release the waiting row; no new list and no call to
        // showMoreRows() are needed.
        state.setRowStep(0);
        QCOMPARE(descricoes(), QStringList({"Y", "B", "C", "D"}));
        QVERIFY(!state.rowsPending());
    }

    // The home page's column (rows deferred) fills a few rows at a time, in the window's frames.
    void deferredColumnFillsOverFrames()
    {
        QmlHarness harness(std::make_unique<AppModule>());
        // Created with an empty list so that the spy can be in place before the first row arrives.
        // Otherwise the opening batch would be missed by the count.
        QQuickItem* column = harness.create(QStringLiteral("PlacarColumn { width: 300; height: 400; deferRows: true }"),
            {{"produtosPlacar", produtos("[]")}});
        QVERIFY(column);
        auto* model = harness.find("placarRows")->property("model").value<QAbstractItemModel*>();
        QVERIFY(model);
        QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
        column->setProperty("produtosPlacar", produtos(R"([{"Descricao": "A"}, {"Descricao": "B"}, {"Descricao": "C"},
            {"Descricao": "D"}, {"Descricao": "E"}, {"Descricao": "F"}, {"Descricao": "G"}, {"Descricao": "H"},
            {"Descricao": "I"}, {"Descricao": "J"}])"));
        QTRY_COMPARE(column->property("rowCount").toInt(), 10);
        // Ten rows at no more than four a time need at least three batches, for example 4, 4 and
        // 2. Exactly three shows that the column neither fills at once nor trickles row by row.
        QCOMPARE(inserted.count(), 3);
        // Last minus first plus one is the size of a batch: rows 4 to 7 make four.
        for (const QList<QVariant>& batch : inserted)
            QVERIFY(batch.at(2).toInt() - batch.at(1).toInt() + 1 <= 4);
        QCOMPARE(model->data(model->index(9, 0), PlacarModel::DescricaoRole).toString(), QString("J"));
    }

    // Covers a column drawn before any configuration is published: no changePlacar() here, so the
    // grey background and the size of 18 come from the defaults.
    void noConfigurationYetUsesTheFallbacks()
    {
        QmlHarness harness(std::make_unique<AppModule>());
        QQuickItem* column = harness.create(kColumn, {{"produtosPlacar", (produtos(R"([{"Descricao": "A"}])"))}});
        QVERIFY(column);
        QCOMPARE(colorOf(column), QColor(0x9E, 0x9E, 0x9E));
        QQuickItem* row = nullptr;
        QTRY_VERIFY((row = harness.find("placarRow_0")));
        // A product without a Qtd shows an empty quantity. A zero would read as a real amount.
        QCOMPARE(inRow(row, "placarQtd")->property("text").toString(), QString());
        QCOMPARE(fontOf(inRow(row, "placarDescricao")).pixelSize(), 18);
    }
};

KDS_TEST_MAIN(TestPlacarColumn)
} // namespace test_placar_column
#include "test_placar_column.moc"

/*
 * Runs PlacarModel and CardLineModel through one shared routine, checkUpdate, and compares the
 * signals they send with tables of expected ones. A table row holds the rows before, the rows
 * after, the roles expected for each changed row and the inserted and removed ranges. linha and
 * row build the input and fill the fields that no case varies with constants, so a reported role
 * can be traced to an argument. Two more tests read values back through data() and check names
 * from roleNames().
 */
#include "app/modules/home/presenter/scoreboard/placar_model.h"
#include "app/shared/components/card_line_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>

#include <memory>

#include "support/test_main.h"

namespace test_list_models {

// The scoreboard rows and a card's lines are updated in place, position by position: a row
// that differs reports exactly the roles that differ, rows come and go at the end, and nothing is
// ever reset or moved. Every update runs under the model tester.

namespace {

// One changed row with the roles reported for it. The comparison covers the order of the roles, so
// an expected list must name them in the order in which the model reports them.
struct Change {
    int row;
    QList<int> roles;
    bool operator==(const Change&) const = default;
};

// Spreads each dataChanged signal over its rows: a signal for rows 0 to 1 with roles {D} becomes
// {0, {D}} and {1, {D}}. The tables therefore hold whether the model reports neighbouring rows
// together or one by one, as long as the roles and the row order agree.
QList<Change> changes(const QSignalSpy& spy)
{
    QList<Change> out;
    for (const auto& args : spy) {
        const auto from = args.at(0).value<QModelIndex>();
        const auto to = args.at(1).value<QModelIndex>();
        for (int row = from.row(); row <= to.row(); ++row)
            out.append({row, args.at(2).value<QList<int>>()});
    }
    return out;
}

// Gives {first, last} of the first recorded signal, or an empty list when there was none. Argument
// 0 of rowsInserted and rowsRemoved is the parent index, hence 1 and 2. Later signals are not
// looked at, which is why checkUpdate first makes sure that there is at most one.
QList<int> range(const QSignalSpy& spy)
{
    return spy.isEmpty() ? QList<int> {} : QList<int> {spy.at(0).at(1).toInt(), spy.at(0).at(2).toInt()};
}

// Applies `before`, then `after`, and checks what the second update reported.
template <class Model, class Row>
void checkUpdate(const std::vector<Row>& before, const std::vector<Row>& after, const QList<Change>& expectedChanges,
    const QList<int>& insertedRange, const QList<int>& removedRange)
{
    Model model;
    // Attached while the model is still empty, so that it follows the first update as well. In
    // QtTest mode a broken model rule becomes a failure of the running test.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.update(before);
    QCOMPARE(model.count(), int(before.size()));

    // The spies are created after the first update; created earlier, they would also record the
    // insertion of the starting rows.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy moved(&model, &QAbstractItemModel::rowsMoved);
    QSignalSpy count(&model, &InPlaceListModel::countChanged);

    model.update(after);

    QCOMPARE(changes(changed), expectedChanges);
    // A failing check returns from this function only, not from the slot that called it, so
    // callers should do nothing after checkUpdate that relies on its success.
    QVERIFY(inserted.size() <= 1 && removed.size() <= 1);
    QCOMPARE(range(inserted), insertedRange);
    QCOMPARE(range(removed), removedRange);
    QCOMPARE(reset.size(), 0);
    QCOMPARE(moved.size(), 0);
    QCOMPARE(model.count(), int(after.size()));
    QCOMPARE(model.rowCount(), int(after.size()));
    // countChanged comes once when the number of rows differs and not at all otherwise, even if
    // contents changed.
    QCOMPARE(count.size(), before.size() == after.size() ? 0 : 1);
}

// Leaving observacao out gives nullopt, meaning no notes, which is different from notes holding an
// empty string. The last two fields stay empty in every row and so never cause a change.
PlacarLinha linha(const char* descricao, const char* qtd, std::optional<QString> observacao = std::nullopt)
{
    return PlacarLinha {QString::fromUtf8(descricao), std::move(observacao), QString::fromUtf8(qtd), QString(), QString()};
}

// A card line as the card's state hands it on.
CardLineModel::Row row(const char* kdsItemId, const char* descricao, bool strikeOut = false, int tileIndex = 0)
{
    CardLineModel::Row line;
    line.kdsItemId = QString::fromLatin1(kdsItemId);
    line.tileIndex = tileIndex;
    // The quantity is the same for every line, so its roles never show up among the expected
    // changes.
    line.qtd = line.qtdSource = QStringLiteral("2x - ");
    // Shown text and source text are set together, so a different product reports both description
    // roles.
    line.descricao = line.descricaoSource = QString::fromUtf8(descricao);
    line.strikeOut = strikeOut;
    return line;
}

using Linha = CardLineModel::Row;


} // namespace

class TestListModels final : public QObject {
    Q_OBJECT

private slots:
    // Rows are compared by position, not by product. Each case starts from the two rows Pastel 2
    // and Coxinha 1, except the last, which starts from nothing.
    void placarUpdates_data()
    {
        QTest::addColumn<std::vector<PlacarLinha>>("before");
        QTest::addColumn<std::vector<PlacarLinha>>("after");
        QTest::addColumn<QList<Change>>("expectedChanges");
        QTest::addColumn<QList<int>>("insertedRange");
        QTest::addColumn<QList<int>>("removedRange");

        const int D = PlacarModel::DescricaoRole;
        const int O = PlacarModel::ObservacaoRole;
        const int T = PlacarModel::TemObservacaoRole;
        const int Q = PlacarModel::QtdRole;
        const std::vector<PlacarLinha> two {linha("Pastel", "2"), linha("Coxinha", "1")};

        QTest::newRow("the same rows report nothing") << two << two << QList<Change> {} << QList<int> {} << QList<int> {};
        QTest::newRow("a quantity reports only the quantity")
            << two << std::vector {linha("Pastel", "2"), linha("Coxinha", "1/2")} << QList<Change> {{1, {Q}}}
            << QList<int> {} << QList<int> {};
        QTest::newRow("notes that appear report the text and its presence")
            << two << std::vector {linha("Pastel", "2", QStringLiteral("Sem sal")), linha("Coxinha", "1")}
            << QList<Change> {{0, {O, T}}} << QList<int> {} << QList<int> {};
        // nullopt and an optional holding an empty string are different values, so the presence
        // role changes, and the text role is reported with it although there is no text to show.
        QTest::newRow("empty notes are notes, unlike none")
            << two << std::vector {linha("Pastel", "2", QString()), linha("Coxinha", "1")} << QList<Change> {{0, {O, T}}}
            << QList<int> {} << QList<int> {};
        QTest::newRow("another product in the same row reports its texts")
            << two << std::vector {linha("Pastel", "2"), linha("Quibe", "3")} << QList<Change> {{1, {D, Q}}}
            << QList<int> {} << QList<int> {};
        QTest::newRow("a new product at the end")
            << two << std::vector {linha("Pastel", "2"), linha("Coxinha", "1"), linha("Quibe", "3")} << QList<Change> {}
            << QList<int> {2, 2} << QList<int> {};
        // Row 0 goes from Pastel 2 to Coxinha 1, so its description and quantity are reported, and
        // then row 1 is removed. To the view it is the last row that goes, not the first.
        QTest::newRow("the first product gone: the rest move up, the last row goes")
            << two << std::vector {linha("Coxinha", "1")} << QList<Change> {{0, {D, Q}}} << QList<int> {}
            << QList<int> {1, 1};
        QTest::newRow("everything gone") << two << std::vector<PlacarLinha> {} << QList<Change> {} << QList<int> {}
                                         << QList<int> {0, 1};
        QTest::newRow("from nothing") << std::vector<PlacarLinha> {} << two << QList<Change> {} << QList<int> {0, 1}
                                      << QList<int> {};
    }
    void placarUpdates()
    {
        QFETCH(std::vector<PlacarLinha>, before);
        QFETCH(std::vector<PlacarLinha>, after);
        QFETCH(QList<Change>, expectedChanges);
        QFETCH(QList<int>, insertedRange);
        QFETCH(QList<int>, removedRange);
        checkUpdate<PlacarModel>(before, after, expectedChanges, insertedRange, removedRange);
    }

    void placarRolesReadTheRow()
    {
        PlacarModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.update({linha("Pastel", "1/2", QStringLiteral("Sem sal; Bem passado")), linha("Coxinha", "1")});
        const auto at = [&](int row, int role) { return model.data(model.index(row), role); };
        QCOMPARE(at(0, PlacarModel::DescricaoRole).toString(), QString("Pastel"));
        QCOMPARE(at(0, PlacarModel::ObservacaoRole).toString(), QString("Sem sal; Bem passado"));
        QCOMPARE(at(0, PlacarModel::TemObservacaoRole).toBool(), true);
        QCOMPARE(at(0, PlacarModel::QtdRole).toString(), QString("1/2"));
        QCOMPARE(at(1, PlacarModel::ObservacaoRole).toString(), QString());
        QCOMPARE(at(1, PlacarModel::TemObservacaoRole).toBool(), false);
        // The model has two rows, so index(2) is an invalid index. data() must answer it with an
        // invalid QVariant, as it does for a role the model does not know.
        QVERIFY(!at(2, PlacarModel::DescricaoRole).isValid());
        QVERIFY(!at(0, Qt::DisplayRole).isValid());
        // QML delegates bind to this text, so renaming it breaks them without a compile error.
        QCOMPARE(model.roleNames().value(PlacarModel::TemObservacaoRole), QByteArray("temObservacao"));
    }

    void cardLineUpdates_data()
    {
        QTest::addColumn<std::vector<Linha>>("before");
        QTest::addColumn<std::vector<Linha>>("after");
        QTest::addColumn<QList<Change>>("expectedChanges");
        QTest::addColumn<QList<int>>("insertedRange");
        QTest::addColumn<QList<int>>("removedRange");

        const int D = CardLineModel::DescricaoRole;
        const int DS = CardLineModel::DescricaoSourceRole;
        const int K = CardLineModel::KdsItemIdRole;
        const int S = CardLineModel::StrikeOutRole;
        const int I = CardLineModel::TileIndexRole;
        const int B = CardLineModel::BusyRole;
        const std::vector<Linha> two {row("10", "Pastel"), row("11", "Queijo")};

        // The lines are built anew with equal contents, so the model has to compare values; a
        // repeated poll must not make the view redraw.
        QTest::newRow("the same lines, made again, report nothing")
            << two << std::vector<Linha> {row("10", "Pastel"), row("11", "Queijo")} << QList<Change> {} << QList<int> {}
            << QList<int> {};
        QTest::newRow("a line made ready reports its decoration only")
            << two << std::vector<Linha> {row("10", "Pastel"), row("11", "Queijo", true)} << QList<Change> {{1, {S}}}
            << QList<int> {} << QList<int> {};
        QTest::newRow("a background position alone reports only the position")
            << two << std::vector<Linha> {row("10", "Pastel"), row("11", "Queijo", false, 3)} << QList<Change> {{1, {I}}}
            << QList<int> {} << QList<int> {};
        {
            // row() has no parameter for the busy flag, so the case alters a copy and leaves two
            // unchanged for the cases below.
            std::vector<Linha> busy = two;
            busy[0].busy = true;
            QTest::newRow("a tap waiting for the server reports the line's busy state only")
                << two << busy << QList<Change> {{0, {B}}} << QList<int> {} << QList<int> {};
        }
        QTest::newRow("a line more") << two << std::vector<Linha> {row("10", "Pastel"), row("11", "Queijo"), row("20", "Suco")}
                                     << QList<Change> {} << QList<int> {2, 2} << QList<int> {};
        // Row 0 takes over the content of the second line, so its id and both description texts
        // are reported. Quantity, decoration and position are equal in both lines and stay out of
        // the list.
        QTest::newRow("the first line gone: the second moves up")
            << two << std::vector<Linha> {row("11", "Queijo")} << QList<Change> {{0, {K, DS, D}}} << QList<int> {}
            << QList<int> {1, 1};
    }
    void cardLineUpdates()
    {
        QFETCH(std::vector<Linha>, before);
        QFETCH(std::vector<Linha>, after);
        QFETCH(QList<Change>, expectedChanges);
        QFETCH(QList<int>, insertedRange);
        QFETCH(QList<int>, removedRange);
        checkUpdate<CardLineModel>(before, after, expectedChanges, insertedRange, removedRange);
    }

    void cardLineRolesHandTheRowOn()
    {
        CardLineModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.update({row("10", "Pastel"), row("11", "Queijo", false, 1)});
        // Only the strikeOut flag of row 1 differs, so the reads below see a row changed in place:
        // the flag is new, while text, position and id must have survived.
        model.update({row("10", "Pastel"), row("11", "Queijo", true, 1)});
        QCOMPARE(model.data(model.index(1), CardLineModel::DescricaoRole).toString(), QString("Queijo"));
        QCOMPARE(model.data(model.index(1), CardLineModel::StrikeOutRole).toBool(), true);
        QCOMPARE(model.data(model.index(1), CardLineModel::TileIndexRole).toInt(), 1);
        QCOMPARE(model.data(model.index(1), CardLineModel::KdsItemIdRole).toString(), QString("11"));
        QVERIFY(!model.data(model.index(2), CardLineModel::DescricaoRole).isValid());
        QCOMPARE(model.roleNames().value(CardLineModel::DescricaoRole), QByteArray("descricao"));
        // The name given to QML differs from that of the role constant, so it is checked as a
        // literal.
        QCOMPARE(model.roleNames().value(CardLineModel::ColorRole), QByteArray("lineColor"));
    }
};

KDS_TEST_GUILESS_MAIN(TestListModels)
} // namespace test_list_models
#include "test_list_models.moc"

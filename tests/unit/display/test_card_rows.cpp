#include "app/shared/components/card_line_model.h"
#include "app/shared/components/line_backdrop.h"
#include "app/shared/components/line_marks_layer.h"

#include <QTest>

#include "support/test_main.h"

namespace test_card_rows {

namespace {
using Row = CardLineModel::Row;
using Kind = LineMarksLayer::Kind;

// A row `height` high whose texts end at `textBottom` and whose notes start at `notasY`, laid
// under the rows before it.
Row rowOf(std::vector<Row>& rows, qreal height, qreal textBottom, qreal notasY)
{
    Row row;
    row.kdsItemId = QString::number(rows.size() + 1);
    row.rowTop = rows.empty() ? 0 : rows.back().rowTop + rows.back().rowHeight;
    row.rowHeight = height;
    row.textBottom = textBottom;
    row.notasY = notasY;
    return row;
}

// Three rows of 40 px: their texts end 5 px above their bottom, their notes start at 20 px.
std::vector<Row> threeRows()
{
    std::vector<Row> rows;
    for (int i = 0; i < 3; ++i)
        rows.push_back(rowOf(rows, 40, 35, 20));
    return rows;
}

QStringList kindsOf(const std::vector<LineMarksLayer::Mark>& marks)
{
    QStringList kinds;
    for (const LineMarksLayer::Mark& mark : marks)
        kinds << QStringLiteral("%1:%2").arg(int(mark.kind)).arg(mark.key);
    return kinds;
}
} // namespace

class TestCardRows final : public QObject {
    Q_OBJECT

private slots:
    // The list ends on a whole row, or on the texts (then the description) of the row cut
    // through; the whole room when not even the first row's description fits.
    void wholeRowsIn_data()
    {
        QTest::addColumn<qreal>("room");
        QTest::addColumn<qreal>("ends");
        QTest::newRow("all rows") << 200.0 << 120.0;
        QTest::newRow("exactly two rows") << 80.0 << 80.0;
        QTest::newRow("the third row's texts") << 116.0 << 115.0;
        QTest::newRow("the third row's description, its notes cut") << 110.0 << 100.0;
        QTest::newRow("two rows, the third's description cut") << 95.0 << 80.0;
        QTest::newRow("not even the first description") << 15.0 << 15.0;
        QTest::newRow("the first row's description") << 25.0 << 20.0;
    }
    void wholeRowsIn()
    {
        QFETCH(qreal, room);
        QFETCH(qreal, ends);
        CardLineModel model;
        model.update(threeRows());
        QCOMPARE(model.wholeRowsIn(room), ends);
        QCOMPARE(model.height(), 120.0);
    }

    // A row whose warnings ("SEM COENTRO") do not fit whole ends the list on its description, never
    // through the warnings' letters; rows without warnings are as above.
    void wholeRowsInStopsAboveWarnings_data()
    {
        QTest::addColumn<qreal>("room");
        QTest::addColumn<qreal>("ends");
        QTest::newRow("the first row's description, its warnings cut") << 15.0 << 12.0;
        QTest::newRow("the first row's warnings whole, its notes cut") << 25.0 << 20.0;
        QTest::newRow("two rows, the third's description") << 94.0 << 92.0;
        QTest::newRow("two rows, the third's description cut") << 90.0 << 80.0;
        QTest::newRow("not even the first description") << 10.0 << 10.0;
    }
    void wholeRowsInStopsAboveWarnings()
    {
        QFETCH(qreal, room);
        QFETCH(qreal, ends);
        std::vector<Row> rows = threeRows();
        for (Row& row : rows) {
            // The description ends at 12 px, its warnings fill up to the notes at 20 px.
            row.textY = 2;
            row.marcasY = 12;
        }
        CardLineModel model;
        model.update(rows);
        QCOMPARE(model.wholeRowsIn(room), ends);
    }

    // The rows whose texts end below the list's bottom edge, wherever it is scrolled to.
    void rowsBelow_data()
    {
        QTest::addColumn<qreal>("edge");
        QTest::addColumn<int>("below");
        QTest::newRow("all shown") << 120.0 << 0;
        QTest::newRow("the last row's texts end above its bottom") << 115.0 << 0;
        QTest::newRow("half a pixel is no line") << 115.4 - 0.8 << 0;
        QTest::newRow("the last row cut through its texts") << 100.0 << 1;
        QTest::newRow("two rows below") << 60.0 << 2;
        QTest::newRow("nothing shown") << 0.0 << 3;
    }
    void rowsBelow()
    {
        QFETCH(qreal, edge);
        QFETCH(int, below);
        CardLineModel model;
        model.update(threeRows());
        QCOMPARE(model.rowsBelow(edge), below);
    }

    // Row after row: its background on whole pixels from its top, then the hairline above a
    // product line (not above the first, nor above a further line).
    void backdrop()
    {
        std::vector<Row> rows;
        rows.push_back(rowOf(rows, 30.5, 30, 20));
        rows.back().background = Qt::white;
        rows.push_back(rowOf(rows, 20, 20, 20));
        rows.back().background = Qt::white;
        rows.push_back(rowOf(rows, 25, 25, 20));
        rows.back().background = QColor(0xEE, 0xEE, 0xEE);
        rows.back().gap = 2;
        const QColor hairline = QColor::fromRgba(LineBackdrop::kHairline);
        const std::vector<LineBackdrop::Piece> pieces = LineBackdrop::piecesOf(rows, 100.2);
        const std::vector<LineBackdrop::Piece> expected {
            {QRectF(0, 0, 101, 31), Qt::white},
            {QRectF(0, 30.5, 101, 20), Qt::white},
            {QRectF(0, 50.5, 101, 25), QColor(0xEE, 0xEE, 0xEE)},
            {QRectF(0, 50.5, 101, 1), hairline},
        };
        QCOMPARE(pieces.size(), expected.size());
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            QCOMPARE(pieces[i].rect, expected[i].rect);
            QCOMPARE(pieces[i].color, expected[i].color);
        }
        QVERIFY(LineBackdrop::piecesOf(rows, 0).empty());
    }

    // Each row wears only what it has, at its place: the marks of a change (waiting for the
    // server outranks waiting in the queue), its location's label, its notes, its start, its
    // warnings, and the keyboard's cursor on the line it marks.
    void marks()
    {
        std::vector<Row> rows;
        Row plain = rowOf(rows, 40, 35, 30);
        rows.push_back(plain);
        Row busy = rowOf(rows, 40, 35, 30);
        busy.busy = true;
        busy.queued = true;
        busy.gap = 2;
        rows.push_back(busy);
        Row queued = rowOf(rows, 40, 35, 30);
        queued.queued = true;
        queued.estacao = QStringLiteral("Bar");
        queued.top = 5;
        rows.push_back(queued);
        Row worn = rowOf(rows, 60, 55, 30);
        worn.kdsItemId.clear();
        worn.temNotas = true;
        worn.notas = QStringLiteral("Sem sal");
        worn.start = {QStringLiteral("agora"), false};
        worn.startY = 45;
        worn.marcasY = 22;
        worn.marcasHeight = 8;
        worn.marcaSem = QStringLiteral("SEM SAL");
        rows.push_back(worn);

        const auto marks = LineMarksLayer::marksOf(rows, 200, 5, 30, QStringLiteral("3"));
        QCOMPARE(kindsOf(marks), QStringList({QStringLiteral("%1:2").arg(int(Kind::Pending)),
                                     QStringLiteral("%1:3").arg(int(Kind::Queued)), QStringLiteral("%1:3").arg(int(Kind::Label)),
                                     QStringLiteral("%1:3").arg(int(Kind::Cursor)), QStringLiteral("%1:#3").arg(int(Kind::Notes)),
                                     QStringLiteral("%1:#3").arg(int(Kind::Start)), QStringLiteral("%1:#3").arg(int(Kind::Warnings))}));
        // The bands cover the row under the band that parts it from the line before.
        QCOMPARE(marks[0].place, QRectF(0, 42, 200, 38));
        QCOMPARE(marks[1].place, QRectF(0, 80, 200, 40));
        // The label over the texts, at the inset; the cursor a pixel inside the row.
        QCOMPARE(marks[2].place.topLeft(), QPointF(5, 85));
        QCOMPARE(marks[2].values.value(QStringLiteral("text")).toString(), QStringLiteral("Bar"));
        QCOMPARE(marks[3].place, QRectF(1, 81, 198, 38));
        // The notes in the descriptions' column; the start mark's words under the texts; the
        // warnings under the description, within the inset on both sides.
        QCOMPARE(marks[4].place, QRectF(30, 150, 165, 0));
        QCOMPARE(marks[5].values.value(QStringLiteral("markY")).toReal(), 45.0);
        QCOMPARE(marks[6].place, QRectF(5, 142, 190, 8));
        QCOMPARE(marks[6].values.value(QStringLiteral("semText")).toString(), QStringLiteral("SEM SAL"));
        // No cursor on a card whose cursor is elsewhere.
        QCOMPARE(LineMarksLayer::marksOf({plain}, 200, 5, 30, QStringLiteral("9")).size(), std::size_t(0));
    }
};

KDS_TEST_MAIN(TestCardRows)
} // namespace test_card_rows

#include "test_card_rows.moc"

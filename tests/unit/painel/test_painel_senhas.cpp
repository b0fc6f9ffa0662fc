/*
 * Drives a PainelSenhas board through scripted station answers, failed polls and waits, then
 * compares what it shows and which numbers it called. The rules table holds one script per row;
 * its runner turns the orders of an answer into a kitchen reply, hands it to the board and gathers
 * the numbers that come back as called. The board takes its time from a lambda over a local
 * variable, so minutes pass without sleeping and a change can be pinned to the millisecond. Two
 * further tests move that clock by hand to check the highlight, the next moment of change and
 * another time under Pronto.
 */
#include "app/modules/home/infra/models/response_korvel_kds_pedidos.h"
#include "app/modules/painel/painel_senhas.h"

#include <QTest>

#include <chrono>
#include <vector>

#include "support/test_main.h"

namespace test_painel_senhas {

using namespace std::chrono_literals;
using painel::PainelSenhas;
using painel::Senha;

namespace {

// One order of a list: its call-panel number and its lines' status codes.
struct Order {
    // A Number rather than an int, so a row can also list values such as -3 or 12.5 that the board
    // has to turn away.
    Number senha;
    // In the rows below 2 is the code that counts as ready; 0 and 1 both keep the order under
    // preparando, and so does an empty list.
    std::vector<int> lines;
};

// One thing that happens to the board: a station answers with its list, a station's poll fails,
// or time passes.
struct Step {
    // The kind decides which fields count: orders are read for Answer, wait for Wait, and station
    // for Answer and Fail.
    enum Kind { Answer, Fail, Wait } kind = Answer;
    QString station;
    std::vector<Order> orders;
    std::chrono::milliseconds wait {0};
};

// These helpers fill Step by position (kind, station, orders, wait), so a field added or moved
// there has to be followed here.
Step answer(const QString& station, std::vector<Order> orders) { return Step {Step::Answer, station, std::move(orders), {}}; }
Step fail(const QString& station) { return Step {Step::Fail, station, {}, {}}; }
Step wait(std::chrono::milliseconds by) { return Step {Step::Wait, {}, {}, by}; }

using Steps = std::vector<Step>;
using Numbers = std::vector<qint64>;

} // namespace
} // namespace test_painel_senhas

// The macro specialises a Qt template and has to stand at global scope, which is why the namespace
// closes above and opens again below. QtTest needs both types registered to carry them as table
// columns.
Q_DECLARE_METATYPE(test_painel_senhas::Steps)
Q_DECLARE_METATYPE(test_painel_senhas::Numbers)

namespace test_painel_senhas {
namespace {

// Builds the reply a station would send for these orders. An empty vector gives a reply whose list
// is present but empty, which the rows use for "nothing open any more".
ResponseKorvelKdsPedidos listOf(const std::vector<Order>& orders)
{
    ResponseKorvelKdsPedidos reply;
    reply.codigoRetorno = Number(1);
    reply.pedidos.emplace();
    // Ids start again at 101 in each reply and follow the position: in the successive lists {12}
    // and {15} both orders get id 101. The rows therefore rest on the call number to tell orders
    // apart, not on the id.
    std::int64_t id = 100;
    for (const Order& order : orders) {
        Pedidos pedido;
        pedido.kdsPedidoId = Number(++id);
        pedido.senhaPainel = order.senha;
        pedido.itensPedido.emplace();
        for (int status : order.lines) {
            ItensPedido item;
            // The size is read before the push, so order 101 gets items 1010, 1011 and so on. Ids
            // stay distinct within a reply up to ten lines per order.
            item.kdsItemId = Number(id * 10 + static_cast<std::int64_t>(pedido.itensPedido->size()));
            item.status = Number(status);
            pedido.itensPedido->push_back(item);
        }
        reply.pedidos->push_back(pedido);
    }
    return reply;
}

// Keeps the order of the column, so a comparison with the result checks the sorting as well as the
// contents.
Numbers numbersOf(const std::vector<Senha>& senhas)
{
    Numbers numbers;
    for (const Senha& senha : senhas)
        numbers.push_back(senha.numero);
    return numbers;
}

Numbers litOf(const PainelSenhas& board)
{
    Numbers lit;
    // The braced list holds two vectors of its own for the length of the loop, so the column
    // references stay valid. Preparando is read first, then prontos.
    for (const std::vector<Senha>& column : {board.preparando(), board.prontos()}) {
        for (const Senha& senha : column) {
            if (senha.destaque)
                lit.push_back(senha.numero);
        }
    }
    return lit;
}

} // namespace

// QtTest runs the private slots as tests; one named with _data fills the table for the slot of the
// same name, which then runs once per row.
class TestPainelSenhas final : public QObject {
    Q_OBJECT

private slots:
    // The values of a row must follow the order and exact types of the columns. Both lists and the
    // flag describe the board after the last step, while called gathers over the whole script.
    void rules_data()
    {
        QTest::addColumn<QStringList>("stations");
        QTest::addColumn<Steps>("steps");
        QTest::addColumn<Numbers>("preparando"); // newest first
        QTest::addColumn<Numbers>("prontos");    // newest first
        QTest::addColumn<Numbers>("called");     // over all the steps, in the order called
        QTest::addColumn<bool>("desatualizado");

        const QStringList one {QStringLiteral("1")};
        const QStringList two {QStringLiteral("1"), QStringLiteral("2")};
        const QString s1 = QStringLiteral("1");
        const QString s2 = QStringLiteral("2");

        QTest::newRow("open, nothing ready") << one << Steps {answer(s1, {{12, {0, 0}}})} << Numbers {12} << Numbers {}
                                             << Numbers {} << false;
        QTest::newRow("partly ready") << one << Steps {answer(s1, {{12, {2, 1}}})} << Numbers {12} << Numbers {}
                                      << Numbers {} << false;
        // The first answer has one line of two ready and calls nobody; the call comes from the
        // second, when both are 2.
        QTest::newRow("all lines ready") << one << Steps {answer(s1, {{12, {2, 0}}}), answer(s1, {{12, {2, 2}}})}
                                         << Numbers {} << Numbers {12} << Numbers {12} << false;
        // A number that drops out of a station's list counts as ready there, without any line
        // having been seen at 2.
        QTest::newRow("left the open list") << one << Steps {answer(s1, {{12, {0}}}), answer(s1, {})} << Numbers {}
                                            << Numbers {12} << Numbers {12} << false;
        QTest::newRow("found ready at the first look: shown, not called")
            << one << Steps {answer(s1, {{12, {2}}})} << Numbers {} << Numbers {12} << Numbers {} << false;
        // The empty answer already counts as the first look, so 12 turning up ready afterwards is
        // news and is called.
        QTest::newRow("first seen ready later: called")
            << one << Steps {answer(s1, {}), answer(s1, {{12, {2}}})} << Numbers {} << Numbers {12} << Numbers {12} << false;
        // The return takes 12 out of prontos, but the call made in the second step stays in the
        // record.
        QTest::newRow("came back with a line to make")
            << one << Steps {answer(s1, {{12, {0}}}), answer(s1, {}), answer(s1, {{12, {1}}})} << Numbers {12}
            << Numbers {} << Numbers {12} << false;
        QTest::newRow("came back ready: stays, not called again")
            << one << Steps {answer(s1, {{12, {0}}}), answer(s1, {}), answer(s1, {{12, {2}}})} << Numbers {}
            << Numbers {12} << Numbers {12} << false;
        QTest::newRow("came back, then ready again: called again")
            << one << Steps {answer(s1, {{12, {0}}}), answer(s1, {}), answer(s1, {{12, {0}}}), answer(s1, {})}
            << Numbers {} << Numbers {12} << Numbers {12, 12} << false;
        QTest::newRow("two stations: ready at one, making at the other")
            << two << Steps {answer(s1, {{12, {2}}}), answer(s2, {{12, {0}}})} << Numbers {12} << Numbers {}
            << Numbers {} << false;
        QTest::newRow("two stations: ready at both")
            << two << Steps {answer(s1, {{12, {2}}}), answer(s2, {{12, {0}}}), answer(s2, {{12, {2}}})} << Numbers {}
            << Numbers {12} << Numbers {12} << false;
        QTest::newRow("two stations: left one, ready at the other")
            << two << Steps {answer(s1, {{12, {0}}}), answer(s2, {{12, {0}}}), answer(s1, {}), answer(s2, {{12, {2}}})}
            << Numbers {} << Numbers {12} << Numbers {12} << false;
        // Station 2 has not answered, so neither 12, gone from station 1, nor 15, ready there, may
        // move. 15 came later and stands on top.
        QTest::newRow("two stations: one never answered holds it back")
            << two << Steps {answer(s1, {{12, {0}}}), answer(s1, {}), answer(s1, {{15, {2}}})} << Numbers {15, 12}
            << Numbers {} << Numbers {} << false;
        // Station 2's first answer releases both numbers. They are called although this is its
        // first look, because they had been shown as preparing; the call order 12, 15 is the
        // reverse of the column, newest on top.
        QTest::newRow("two stations: the late one answers, both ready")
            << two << Steps {answer(s1, {{12, {0}}}), answer(s1, {{15, {2}}}), answer(s2, {})} << Numbers {}
            << Numbers {15, 12} << Numbers {12, 15} << false;
        QTest::newRow("two orders under one number: ready when both are")
            << one << Steps {answer(s1, {{12, {2}}, {12, {0}}})} << Numbers {12} << Numbers {} << Numbers {} << false;
        // A plain "all lines are ready" test would be true for no lines at all; this row holds the
        // board to the opposite.
        QTest::newRow("an order without lines is not ready")
            << one << Steps {answer(s1, {{12, {}}})} << Numbers {12} << Numbers {} << Numbers {} << false;
        QTest::newRow("panel number 0 never shown")
            << one << Steps {answer(s1, {{0, {0}}}), answer(s1, {{0, {2}}}), answer(s1, {})} << Numbers {} << Numbers {}
            << Numbers {} << false;
        // -3 and 12.5 are dropped, while 7.0 is a whole number and appears as 7.
        QTest::newRow("numbers nobody is called by") << one << Steps {answer(s1, {{-3, {0}}, {12.5, {0}}, {7.0, {0}}})}
                                                     << Numbers {7} << Numbers {} << Numbers {} << false;
        // Within one answer the order listed later goes higher: 12 and 15 arrive together and
        // stand as 15, 12 above the older 40.
        QTest::newRow("newest on top") << one
                                       << Steps {answer(s1, {{40, {0}}}), answer(s1, {{40, {0}}, {12, {0}}, {15, {0}}})}
                                       << Numbers {15, 12, 40} << Numbers {} << Numbers {} << false;
        QTest::newRow("latest ready on top")
            << one << Steps {answer(s1, {{12, {0}}, {15, {0}}}), answer(s1, {{12, {0}}}), answer(s1, {})} << Numbers {}
            << Numbers {12, 15} << Numbers {15, 12} << false;
        // 12 becomes ready at 3 s on the runner's clock and the wait ends at 302.999 s, one
        // millisecond short of its five minutes.
        QTest::newRow("under Pronto until its time")
            << one << Steps {answer(s1, {{12, {0}}}), answer(s1, {}), wait(5min - 1ms)} << Numbers {} << Numbers {12}
            << Numbers {12} << false;
        QTest::newRow("gone once its time is over")
            << one << Steps {answer(s1, {{12, {0}}}), answer(s1, {}), wait(5min)} << Numbers {} << Numbers {}
            << Numbers {12} << false;
        // The station goes on listing 12 with code 2 after its time is over; that must neither
        // bring it back nor call it again.
        QTest::newRow("time over, still listed ready: stays off")
            << one << Steps {answer(s1, {{12, {0}}}), answer(s1, {{12, {2}}}), wait(5min), answer(s1, {{12, {2}}})}
            << Numbers {} << Numbers {} << Numbers {12} << false;
        QTest::newRow("time over, the number used again: preparing")
            << one << Steps {answer(s1, {{12, {0}}}), answer(s1, {}), wait(5min), answer(s1, {{12, {0}}})}
            << Numbers {12} << Numbers {} << Numbers {12} << false;
        QTest::newRow("outage: one failed poll is not yet said")
            << one << Steps {answer(s1, {{12, {0}}}), fail(s1)} << Numbers {12} << Numbers {} << Numbers {} << false;
        QTest::newRow("outage: two failed polls keep the numbers and say so")
            << one << Steps {answer(s1, {{12, {0}}, {15, {2}}}), fail(s1), fail(s1)} << Numbers {12} << Numbers {15}
            << Numbers {} << true;
        QTest::newRow("outage: Pronto still ends on time")
            << one << Steps {answer(s1, {{12, {0}}}), answer(s1, {}), fail(s1), fail(s1), wait(5min)} << Numbers {}
            << Numbers {} << Numbers {12} << true;
        // The answer after three failures lacks 12, which is then called as for any number that
        // left, and the outage flag clears.
        QTest::newRow("outage over: the first answer decides")
            << one << Steps {answer(s1, {{12, {0}}, {15, {0}}}), fail(s1), fail(s1), fail(s1), answer(s1, {{15, {1}}})}
            << Numbers {15} << Numbers {12} << Numbers {12} << false;
        // Failures count per station: the answer of station 1 between the two failures of station
        // 2 does not reset them. 12 stays because station 2's last answer still had it open.
        QTest::newRow("outage at one station: its part is not guessed ready")
            << two << Steps {answer(s1, {{12, {0}}}), answer(s2, {{12, {0}}}), fail(s2), answer(s1, {}), fail(s2)}
            << Numbers {12} << Numbers {} << Numbers {} << true;
        QTest::newRow("outage at one station: the others go on")
            << two << Steps {answer(s1, {{12, {0}}}), answer(s2, {{15, {0}}}), fail(s2), fail(s2), answer(s1, {})}
            << Numbers {15} << Numbers {12} << Numbers {12} << true;
        QTest::newRow("down from the start: nothing, said after two")
            << one << Steps {fail(s1), fail(s1)} << Numbers {} << Numbers {} << Numbers {} << true;
        // Station 2 is not in the board's list, so its 15 does not appear, its ready 12 has no
        // effect and its two failures do not raise the flag.
        QTest::newRow("a station the board does not read changes nothing")
            << one << Steps {answer(s1, {{12, {0}}}), answer(s2, {{12, {2}}, {15, {0}}}), fail(s2), fail(s2)}
            << Numbers {12} << Numbers {} << Numbers {} << false;
    }
    void rules()
    {
        QFETCH(QStringList, stations);
        QFETCH(Steps, steps);
        QFETCH(Numbers, preparando);
        QFETCH(Numbers, prontos);
        QFETCH(Numbers, called);
        QFETCH(bool, desatualizado);

        std::chrono::milliseconds now {1000};
        // The lambda refers to now, which is declared first and so outlives the board. No time
        // under Pronto is passed, so the rows that wait 5min rest on the default being five
        // minutes.
        PainelSenhas board(stations, [&now] { return now; });
        Numbers calls;
        for (const Step& step : steps) {
            // One second per step keeps successive answers at different times; the first step
            // happens at 2 s.
            now += 1s;
            switch (step.kind) {
            case Step::Answer:
                for (std::int64_t numero : board.answered(step.station, listOf(step.orders)))
                    calls.push_back(numero);
                break;
            case Step::Fail:
                board.failed(step.station);
                break;
            case Step::Wait:
                // Takes back the second just added, so the step lasts exactly its own wait. The
                // board has to be told to look at the clock here, since no answer arrives to
                // prompt it.
                now += step.wait - 1s;
                (void)board.advance();
                break;
            }
        }
        QCOMPARE(numbersOf(board.preparando()), preparando);
        QCOMPARE(numbersOf(board.prontos()), prontos);
        QCOMPARE(calls, called);
        QCOMPARE(board.desatualizado(), desatualizado);
    }

    void aCalledNumberIsLitForAFewSeconds()
    {
        std::chrono::milliseconds now {0};
        PainelSenhas board({QStringLiteral("1")}, [&now] { return now; }, 5min);
        (void)board.answered(QStringLiteral("1"), listOf({{12, {0}}, {15, {2}}}));
        // 15 was ready at the first look: shown unlit, its time running.
        QCOMPARE(litOf(board), Numbers {});
        // 15 entered at 0 and is not lit, so the end of its five minutes is the one change ahead.
        QCOMPARE(board.nextChange(), std::optional<std::chrono::milliseconds>(5min));

        now = 10s;
        // 12 is missing from this list and is therefore called; 15 was already shown as ready and
        // is not.
        QCOMPARE(board.answered(QStringLiteral("1"), listOf({{15, {2}}})), (std::vector<std::int64_t> {12}));
        QCOMPARE(litOf(board), Numbers {12});
        // Two ends are now pending for the board to choose from, and the nearer one, the end of
        // 12's highlight, comes before 15's five minutes.
        QCOMPARE(board.nextChange(), std::optional<std::chrono::milliseconds>(10s + PainelSenhas::kDestaque));

        now = 10s + PainelSenhas::kDestaque - 1ms;
        // advance tells whether the board changed: false one millisecond before the highlight
        // ends, true at the exact moment.
        QVERIFY(!board.advance());
        QCOMPARE(litOf(board), Numbers {12});
        now = 10s + PainelSenhas::kDestaque;
        QVERIFY(board.advance());
        QCOMPARE(litOf(board), Numbers {});
        // Next: 15's time under Pronto, which began at the first look.
        QCOMPARE(board.nextChange(), std::optional<std::chrono::milliseconds>(5min));
        now = 5min;
        QVERIFY(board.advance());
        QCOMPARE(numbersOf(board.prontos()), Numbers {12});
        // 15 has gone; 12 became ready at 10 s, so its own five minutes end at 5 min 10 s.
        QCOMPARE(board.nextChange(), std::optional<std::chrono::milliseconds>(10s + 5min));
    }

    void theTimeUnderProntoIsASetting()
    {
        std::chrono::milliseconds now {0};
        // The third argument replaces the default time under Pronto. Both answers arrive at 0, so
        // 12 is ready from 0 and leaves at exactly 90 s.
        PainelSenhas board({QStringLiteral("1")}, [&now] { return now; }, 90s);
        (void)board.answered(QStringLiteral("1"), listOf({{12, {0}}}));
        (void)board.answered(QStringLiteral("1"), listOf({}));
        now = 89s;
        (void)board.advance();
        QCOMPARE(numbersOf(board.prontos()), Numbers {12});
        now = 90s;
        QVERIFY(board.advance());
        QCOMPARE(numbersOf(board.prontos()), Numbers {});
        // With nothing left under Pronto there is no further change to wait for, and the result is
        // empty rather than some far time.
        QVERIFY(!board.nextChange());
    }
};

KDS_TEST_APPLESS_MAIN(TestPainelSenhas)
} // namespace test_painel_senhas

#include "test_painel_senhas.moc"

// The order history under a busy station: a 14-hour day of about 700 orders replayed into the
// store poll by poll (every 3 s, as the display writes it), then 90 days of such history behind
// the speed-of-service page. Prints the history file's size, the time each poll's write takes, and
// the page's first draw, and what learning the preparation times costs over a year of lines
// and what firing by it adds to a poll at 200 orders (--learning-only: those alone). Run it through scripts/bench (Xvfb, software scene graph). With
// --fill-only it only writes the 90 days into $HOME/Documents/history.sqlite.

#include "app/history/history_store.h"
#include "app/modules/home/presenter/fire/fire_planner.h"
#include "app/history/service_speed.h"
#include "app/modules/home/presenter/speed/speed_page_state.h"
#include "app/shared/localstorage/local_storage_hive.h"
#include "framework/modular.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <vector>

namespace {

// The replay also uses this as the width of one batch: 14 open hours of 3 s polls are 14 * 3600 /
// 3 = 16800 polls.
constexpr int kPollSeconds = 3;
constexpr int kOrdersPerDay = 700;
constexpr int kOpenHour = 10;
// Opening at 10 plus 14 hours ends at 24, so launches fall within one calendar day, though an
// order launched late can still be readied or leave after midnight.
constexpr int kOpenHours = 14;
// The goals only choose the word printed beside a figure; a missed one does not change the exit
// code.
constexpr int kGoalWriteMs = 2;
constexpr int kGoalPageMs = 300;
constexpr int kGoalLearnMs = 50;
// An order has 1 to 4 lines, 2.5 on average, so 700 orders give about 1750 lines a day and this
// count is reached after roughly 171 generated days.
constexpr int kYearOfLines = 300'000;
constexpr double kGoalFiringMs = 1.0;
constexpr int kFiringOrders = 200;

struct Product {
    const char* name;
    double prepMinutes;
};

// Position matters in firingPoll(), where index + 1 becomes the product id. The table's size also
// scales the random picks, so adding or removing a row changes the generated orders.
constexpr Product kProducts[] = {
    {"X-Burguer", 8}, {"Picanha na chapa", 18}, {"Feijoada", 12}, {"Moqueca de peixe", 22},
    {"Frango à passarinho", 14}, {"Filé à parmegiana", 16}, {"Batata frita", 6}, {"Salada Caesar", 5},
    {"Escondidinho de carne seca", 10}, {"Risoto de camarão", 20}, {"Pastel de queijo", 7}, {"Coxinha", 5},
    {"Bobó de camarão", 19}, {"Baião de dois", 11}, {"Pudim", 3}, {"Açaí na tigela", 4},
    {"Pizza calabresa", 15}, {"Pizza quatro queijos", 15}, {"Arroz carreteiro", 13}, {"Tilápia grelhada", 14},
};

// Lunch and dinner come in waves: an order's launch hour, weighted.
double launchHour(std::mt19937& rng)
{
    // The weights add up to 8: 2/8 of the orders are spread over the whole day, 5/8 gather around
    // 12:30 and 1/8 around 20:00.
    std::discrete_distribution<int> wave({2, 5, 1});
    switch (wave(rng)) {
    case 0:
        return std::uniform_real_distribution<double>(kOpenHour, kOpenHour + kOpenHours)(rng);
    case 1:
        // A normal distribution has no bounds, so the clamp pulls stray draws into the open hours:
        // 9.4 becomes 10, and nothing launches after 23.9, which is 23:54.
        return std::clamp(std::normal_distribution<double>(12.5, 0.9)(rng), double(kOpenHour), 23.9);
    default:
        return std::clamp(std::normal_distribution<double>(20.0, 1.2)(rng), double(kOpenHour), 23.9);
    }
}

// One day's batches, keyed by the poll that writes them.
std::map<qint64, history::Batch> dayOfBatches(const QDate& date, std::mt19937& rng, std::int64_t& nextId, qint64 secondsPerBatch)
{
    // The map is sorted by key, so a caller walking it writes the batches in time order and an
    // order is never changed or gone in an earlier batch than the one that shows it.
    std::map<qint64, history::Batch> batches;
    // Keys count from midnight, not from opening. With 3 s batches 12:00:30 is 43230 / 3 = 14410,
    // with 3600 s batches it is 12, the hour of the day, and an event at 00:05 the next morning
    // gets 24.
    const QDateTime open(date, QTime(0, 0));
    auto batchAt = [&](const QDateTime& at) -> history::Batch& {
        return batches[open.secsTo(at) / secondsPerBatch];
    };
    std::uniform_real_distribution<double> unit(0, 1);
    for (int i = 0; i < kOrdersPerDay; ++i) {
        // The caller's counter moves on across days, so days written into one store never share an
        // order id. Line ids are id * 10 + l with l at most 3, so they do not collide either.
        const std::int64_t id = nextId++;
        const QDateTime launched = open.addMSecs(static_cast<qint64>(launchHour(rng) * 3600'000));
        history::OrderSeen seen;
        seen.station = QStringLiteral("1");
        seen.kdsPedidoId = id;
        seen.pedidoId = id + 500'000;
        // Tables ("M") and deliveries ("E"), as the back office codes them.
        seen.origem = i % 3 == 0 ? QStringLiteral("E") : QStringLiteral("M");
        seen.identificacao = QString::number(i % 3 == 0 ? 1000 + i : 1 + i % 40);
        seen.launchedAt = launched;
        seen.shownAt = launched.addSecs(1 + static_cast<int>(unit(rng) * kPollSeconds));
        const int lines = 1 + static_cast<int>(unit(rng) * 4);
        QDateTime lastReady = seen.shownAt;
        QList<history::StatusChange> changes;
        for (int l = 0; l < lines; ++l) {
            const Product& product = kProducts[static_cast<std::size_t>(unit(rng) * std::size(kProducts))];
            const std::int64_t itemId = id * 10 + l;
            const QString notes = l == 0 && i % 4 == 0 ? QStringLiteral("sem cebola") : QString();
            // The fifth value joins name and notes, so the same dish with and without notes gives
            // two different texts: "=Pudim\nsem cebola" and "=Pudim\n".
            seen.lines.append({itemId, QStringLiteral("1"), QString::fromUtf8(product.name), notes,
                QStringLiteral("=") + QString::fromUtf8(product.name) + QLatin1Char('\n') + notes,
                std::int64_t(product.prepMinutes)});
            const QDateTime started = seen.shownAt.addSecs(static_cast<qint64>(30 + unit(rng) * 150));
            // Ready is counted from the launch, at 0.7 to 1.6 times the nominal time: 18 minutes
            // give 12.6 to 28.8.
            const QDateTime ready = launched.addSecs(static_cast<qint64>(product.prepMinutes * 60 * (0.7 + unit(rng) * 0.9)));
            changes.append({seen.station, id, itemId, 1, started, unit(rng) < 0.6});
            // A short dish can come out ready before it was started: 3 minutes may give 126 s
            // after launch while the start may lie 180 s after showing. Taking at least 20 s after
            // the start keeps status 2 behind status 1.
            changes.append({seen.station, id, itemId, 2, std::max(ready, started.addSecs(20)), unit(rng) < 0.6});
            lastReady = std::max(lastReady, std::max(ready, started.addSecs(20)));
        }
        batchAt(seen.shownAt).seen.append(seen);
        for (const history::StatusChange& change : changes)
            batchAt(change.at).changes.append(change);
        // One draw against rising limits splits the departures into 70 % by touch, 15 % by key, 10
        // % by the last line ready and 5 % gone from the list.
        const double how = unit(rng);
        const history::Departure departure = how < 0.7 ? history::Departure::FinishedByTouch
            : how < 0.85                               ? history::Departure::FinishedByKey
            : how < 0.95                               ? history::Departure::LastLineReady
                                                       : history::Departure::GoneFromList;
        // Counted from the latest ready line, so the departure never lands in an earlier batch
        // than the order's last status change.
        const QDateTime left = lastReady.addSecs(static_cast<qint64>(10 + unit(rng) * 110));
        batchAt(left).left.append({seen.station, id, left, departure});
    }
    return batches;
}

double percentileOf(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<std::size_t>(std::ceil(p / 100.0 * double(values.size())));
    // Rank 0, which p = 0 would give, is raised to 1 so that the subtraction cannot wrap around.
    return values[std::max<std::size_t>(rank, 1) - 1];
}

// The comparison is strict: a value equal to the goal counts as missed.
const char* verdict(double value, double goal)
{
    return value < goal ? "met" : "missed";
}

// Binds the store to the default directory, the one fillNinetyDays() writes to, so the page
// measured in pageFirstDraw() has those days behind it.
class HistoryRoot final : public Module {
public:
    HistoryRoot()
    {
        lazySingleton<HistoryStore>([](Module&) {
            return std::make_unique<HistoryStore>(LocalStorageHive::defaultDirectory(), QDateTime::currentDateTime());
        });
    }
};

// One busy day, poll by poll: what each write costs, handed over and done.
void replayDay()
{
    QTemporaryDir directory;
    std::mt19937 rng(17);
    std::int64_t nextId = 1;
    const QDate day = QDate::currentDate().addDays(-1);
    std::vector<double> writes;
    qint64 polls = 0;
    {
        // The inner block closes the store before the file sizes are taken below.
        HistoryStore store(directory.path(), QDateTime(day, QTime(kOpenHour, 0)));
        // Flushed before the first timed write, so that work left over from opening is not charged
        // to it.
        store.flush();
        auto batches = dayOfBatches(day, rng, nextId, kPollSeconds);
        polls = qint64(kOpenHours) * 3600 / kPollSeconds;
        QElapsedTimer clock;
        // Batches run back to back without waiting out the 3 s. Only polls that have something to
        // write are in the map, so the percentiles leave out the idle ones.
        for (auto& [poll, batch] : batches) {
            clock.start();
            store.write(std::move(batch));
            store.flush();
            writes.push_back(double(clock.nsecsElapsed()) / 1e6);
        }
        // Checked before any figure is printed, since times taken from a store that had stopped
        // working would mean nothing.
        if (!store.working())
            qFatal("the history stopped working during the replay");
    }
    // QFileInfo gives size 0 for a file that does not exist, so the sum holds whether or not a
    // -wal file remains after closing.
    const qint64 bytes = QFileInfo(QDir(directory.path()).filePath(QStringLiteral("history.sqlite"))).size()
        + QFileInfo(QDir(directory.path()).filePath(QStringLiteral("history.sqlite-wal"))).size();
    const double p95 = percentileOf(writes, 95);
    std::printf("history day: %d orders over %d h, %lld polls, %zu with something to write\n", kOrdersPerDay, kOpenHours,
        static_cast<long long>(polls), writes.size());
    std::printf("history day: write per poll (handed over and done) median %.2f ms, p95 %.2f ms (goal < %d ms: %s), max %.2f ms\n",
        percentileOf(writes, 50), p95, kGoalWriteMs, verdict(p95, kGoalWriteMs), percentileOf(writes, 100));
    std::printf("history day: file %.1f KiB (%.2f KiB an order)\n", double(bytes) / 1024, double(bytes) / 1024 / kOrdersPerDay);
}

// After a busy day: what an accepted finish costs the screen (its departure written and on disk
// before the card leaves, the screen waiting), and the recall's and the strip's reads of the day.
void acceptedDepartures()
{
    QTemporaryDir directory;
    std::mt19937 rng(29);
    std::int64_t nextId = 1;
    const QDateTime now = QDateTime::currentDateTime();
    // The date comes from the service day's start rather than from the calendar, so the generated
    // orders belong to the day that the reads below ask for.
    const QDate day = history::serviceDayStart(now).date();
    HistoryStore store(directory.path(), now);
    for (auto& [poll, batch] : dayOfBatches(day.addDays(-1), rng, nextId, 3600))
        store.write(std::move(batch));
    for (auto& [poll, batch] : dayOfBatches(day, rng, nextId, 3600))
        store.write(std::move(batch));
    store.flush();
    std::vector<double> departures;
    QElapsedTimer clock;
    for (int i = 0; i < 100; ++i) {
        history::OrderSeen seen;
        seen.station = QStringLiteral("1");
        seen.kdsPedidoId = nextId++;
        seen.shownAt = now;
        seen.launchedAt = now.addSecs(-600);
        seen.lines.append({seen.kdsPedidoId * 10, QStringLiteral("1"), QStringLiteral("X-Burguer"), QString(), {}, {}});
        history::Batch shown;
        shown.seen.append(seen);
        // The order is shown and flushed first, so the clock below covers the departure alone and
        // not the insertion of the order.
        store.write(std::move(shown));
        store.flush();
        history::Batch left;
        // Each departure is one second later than the one before, which gives the recall read
        // distinct moments to order by.
        left.left.append({seen.station, seen.kdsPedidoId, now.addSecs(i), history::Departure::FinishedByTouch});
        clock.start();
        store.writeDurably(std::move(left));
        departures.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    std::printf("accepted finish: departure on disk before the card leaves, screen waits median %.2f ms, p95 %.2f ms, max %.2f ms\n",
        percentileOf(departures, 50), percentileOf(departures, 95), percentileOf(departures, 100));
    std::vector<double> recall;
    std::vector<double> strip;
    for (int run = 0; run < 20; ++run) {
        clock.start();
        const auto rows = store.departedSince(history::serviceDayStart(now), 50);
        recall.push_back(double(clock.nsecsElapsed()) / 1e6);
        if (rows.isEmpty())
            qFatal("the recall read nothing");
        // The loop is both the context object of the request and the wait for its answer. The
        // callback has to run from within exec(), as a quit() before it has no effect; the time
        // therefore includes the way back to this thread.
        QEventLoop loop;
        clock.start();
        store.speedBetween(history::serviceDayStart(now), history::serviceDayStart(now).addDays(1), 20, &loop,
            [&](history::ServiceSpeed) {
                strip.push_back(double(clock.nsecsElapsed()) / 1e6);
                loop.quit();
            });
        loop.exec();
    }
    std::printf("busy day: recall read (50 newest) median %.2f ms; strip figures median %.2f ms\n", percentileOf(recall, 50),
        percentileOf(strip, 50));
}

// The preparation times learned from a year's worth of lines (more than the 90 days the display
// keeps): what the once-a-minute read costs the history's worker.
void learningOverAYear()
{
    QTemporaryDir directory;
    std::mt19937 rng(31);
    std::int64_t nextId = 1;
    const QDateTime now = QDateTime::currentDateTime();
    const QDate today = history::serviceDayStart(now).date();
    qint64 lines = 0;
    int days = 0;
    {
        // Opened a year back, so opening prunes none of it.
        HistoryStore store(directory.path(), now.addDays(-400));
        // The count is tested between days, so the last day is written whole and the total ends
        // somewhat above the limit.
        while (lines < kYearOfLines) {
            ++days;
            // Days are written backwards from today: days is already 1 in the first round, which
            // gives an offset of 0. The lines are counted before the batch is moved away.
            for (auto& [hour, batch] : dayOfBatches(today.addDays(-(days - 1)), rng, nextId, 3600)) {
                for (const history::OrderSeen& seen : batch.seen)
                    lines += seen.lines.size();
                store.write(std::move(batch));
            }
        }
        store.flush();
        if (!store.working())
            qFatal("the history stopped working while filling a year");
    }
    // A new store on the filled file, so the reads do not run on the one that did the writing. It
    // is opened with the same early date to keep the lines from being pruned.
    HistoryStore store(directory.path(), now.addDays(-400));
    std::vector<double> reads;
    qsizetype products = 0;
    QElapsedTimer clock;
    for (int run = 0; run < 20; ++run) {
        QEventLoop loop;
        clock.start();
        store.learnPrepTimes(now, &loop, [&](QList<history::LearnedPrep> learned) {
            reads.push_back(double(clock.nsecsElapsed()) / 1e6);
            products = learned.size();
            loop.quit();
        });
        loop.exec();
    }
    // The goal is judged on the slowest of the 20 reads, not on the median.
    std::printf("learning prep times: %lld lines over %d days in the file, %lld products learned; read median %.1f ms, max %.1f ms"
                " (goal < %d ms: %s)\n",
        static_cast<long long>(lines), days, static_cast<long long>(products), percentileOf(reads, 50),
        percentileOf(reads, 100), kGoalLearnMs, verdict(percentileOf(reads, 100), kGoalLearnMs));
}

// What firing by preparation time adds to a poll at 200 open orders: every line's start worked
// out from the learned times (the one step a poll with firing off does not take).
void firingPoll()
{
    std::mt19937 rng(37);
    std::uniform_real_distribution<double> unit(0, 1);
    const QDateTime now = QDateTime::currentDateTime();
    std::vector<Pedidos> pedidos;
    QList<history::PrepSample> samples;
    // Eight samples for each product, at 0.7 to 1.3 times its nominal time: 8 minutes give 336 to
    // 624 s.
    for (int p = 0; p < int(std::size(kProducts)); ++p) {
        for (int n = 0; n < 8; ++n)
            samples.append({QStringLiteral("1"), QStringLiteral("#%1\n").arg(p + 1), QString::fromUtf8(kProducts[p].name),
                std::int64_t(kProducts[p].prepMinutes), std::int64_t(kProducts[p].prepMinutes * 60 * (0.7 + unit(rng) * 0.6))});
    }
    // Built once outside the clock, so the timed step uses the learned times but does not pay for
    // learning them.
    const history::PrepTimeTable table(history::learnPrepTimes(samples));
    for (int i = 0; i < kFiringOrders; ++i) {
        const QDateTime launched = now.addSecs(-static_cast<qint64>(unit(rng) * 1800));
        nlohmann::json lines = nlohmann::json::array();
        const int count = 1 + static_cast<int>(unit(rng) * 4);
        for (int l = 0; l < count; ++l) {
            // The product id p + 1 is the number the samples carry in their "#1" style text, and
            // station "1" is the same too, so orders and learned times speak of the same products.
            const int p = static_cast<int>(unit(rng) * std::size(kProducts));
            lines.push_back({{"KDSItemId", i * 10 + l}, {"ProdutoId", p + 1}, {"Descricao", kProducts[p].name}, {"Qtd", 1},
                {"Status", unit(rng) < 0.3 ? 1 : 0}, {"TempoPreparo", int(kProducts[p].prepMinutes)},
                {"DataLancto", launched.toString(QStringLiteral("yyyyMMdd")).toStdString()},
                {"HorarioLancto", launched.toString(QStringLiteral("HHmmss")).toStdString()}});
        }
        pedidos.push_back(Pedidos::fromJson({{"KDSPedidoId", 1000 + i}, {"PedidoId", 5000 + i}, {"ItensPedido", lines}}));
    }
    // One planner serves all the runs, so what it keeps from the first can help the later ones.
    // That is why the first run is also printed by itself.
    FirePlanner planner;
    std::vector<double> runs;
    QElapsedTimer clock;
    std::size_t held = 0;
    for (int run = 0; run < 300; ++run) {
        clock.start();
        // The orders stay the same while the moment moves on by a second a run, 300 runs covering
        // five minutes.
        const std::vector<Pedidos> planned = planner.plan(pedidos, QStringLiteral("1"), {}, table, 30, now.addSecs(run));
        runs.push_back(double(clock.nsecsElapsed()) / 1e6);
        // Reset in each run, so the printed count is that of the last run; the counting comes
        // after the time is taken.
        held = 0;
        for (const Pedidos& pedido : planned) {
            for (const ItensPedido& item : *pedido.itensPedido)
                held += item.inicioPreparo.isValid() && item.inicioPreparo > now ? 1 : 0;
        }
    }
    const double first = runs.front();
    std::printf("firing at %d orders: a poll with it on takes median %.3f ms, p95 %.3f ms more than with it off"
                " (goal < %.0f ms: %s); the first poll, no launch moment read yet, %.3f ms (%s); %zu lines held\n",
        kFiringOrders, percentileOf(runs, 50), percentileOf(runs, 95), kGoalFiringMs,
        verdict(percentileOf(runs, 95), kGoalFiringMs), first, verdict(first, kGoalFiringMs), held);
}

// Ninety days behind the page, written an hour at a time (only the result matters here).
qint64 fillNinetyDays()
{
    std::mt19937 rng(23);
    std::int64_t nextId = 1'000'000;
    HistoryStore store(LocalStorageHive::defaultDirectory(), QDateTime::currentDateTime());
    const QDateTime now = QDateTime::currentDateTime();
    const QDate today = history::serviceDayStart(now).date();
    // Goes from the oldest day kept, kKeepDays - 1 days back, to today, so the days are written in
    // time order.
    for (int back = HistoryStore::kKeepDays - 1; back >= 0; --back) {
        const QDate day = today.addDays(-back);
        // The key is the hour of the day, and the test below looks at the batch's start: at 14:20
        // the 14:00 batch is still written whole and the 15:00 one is left out.
        for (auto& [hour, batch] : dayOfBatches(day, rng, nextId, 3600)) {
            // Today's orders only as far as now.
            if (QDateTime(day, QTime(0, 0)).addSecs(hour * 3600) <= now)
                store.write(std::move(batch));
        }
    }
    store.flush();
    if (!store.working())
        qFatal("the history stopped working while filling");
    // The store is still open here, so part of the data may sit in the write-ahead log; both files
    // are added up.
    return QFileInfo(store.filePath()).size() + QFileInfo(store.filePath() + QStringLiteral("-wal")).size();
}

// From creating the page to the first frame that shows its figures.
void pageFirstDraw()
{
    Modular modular(std::make_unique<HistoryRoot>());
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQuickWindow window;
    window.resize(1280, 800);
    window.setColor(Qt::white);
    std::vector<qint64> frames;
    QElapsedTimer clock;
    // Moments are relative to the clock, which each run restarts. The list has to be emptied along
    // with it, or frames timed from an earlier start would mix with the new ones.
    QObject::connect(&window, &QQuickWindow::frameSwapped, [&] { frames.push_back(clock.nsecsElapsed()); });
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        qFatal("the window never showed");
    // The first get() makes the store, so opening it and its pending work are over before the page
    // is timed.
    modular.root().get<HistoryStore>().flush();
    QTest::qWait(300);

    // The runs share one engine, so the first can be slower than the others, which find types
    // already loaded.
    for (int run = 0; run < 3; ++run) {
        clock.start();
        frames.clear();
        QQmlComponent component(&engine);
        // Compiling this snippet falls inside the timed span, together with creating the page.
        component.setData("import Korvel\nSpeedView { width: 1280; height: 800 }", QUrl());
        auto* page = qobject_cast<QQuickItem*>(component.create());
        if (!page)
            qFatal("SpeedView: %s", qPrintable(component.errorString()));
        // The parent item puts the page into the scene but does not own it, hence the delete at
        // the end of the run.
        page->setParentItem(window.contentItem());
        auto* state = page->findChild<SpeedPageState*>();
        const qint64 created = clock.nsecsElapsed();
        qint64 loadedAt = -1;
        if (!QTest::qWaitFor([&] { return !state->loading(); }, 10000))
            qFatal("the page never got its figures");
        loadedAt = clock.nsecsElapsed();
        // Frames up to this moment may have been drawn without the figures, so the first later one
        // counts. With frames at 40, 90 and 180 ms and figures at 120, framesBefore is 2 and
        // frames[2] gives 180.
        const std::size_t framesBefore = std::count_if(frames.begin(), frames.end(), [&](qint64 at) { return at <= loadedAt; });
        if (!QTest::qWaitFor([&] { return frames.size() > framesBefore; }, 5000))
            qFatal("no frame after the figures came");
        const double drawn = double(frames[framesBefore]) / 1e6;
        std::printf("speed page, 90 days kept, run %d: made in %.0f ms, figures in %.0f ms, first frame with them at %.0f ms (goal < %d ms: %s)\n",
            run + 1, double(created) / 1e6, double(loadedAt) / 1e6, drawn, kGoalPageMs, verdict(drawn, kGoalPageMs));
        delete page;
        QTest::qWait(200);
    }
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The style has to be chosen before any QML that imports Qt Quick Controls is loaded.
    QQuickStyle::setStyle(QStringLiteral("Material"));
    // --fill-only: 90 days of history in $HOME/Documents and nothing else (for the screenshots).
    if (QCoreApplication::arguments().contains(QStringLiteral("--fill-only"))) {
        fillNinetyDays();
        return 0;
    }
    // Tested before --learning-only, so with both given only the firing figures are printed.
    if (QCoreApplication::arguments().contains(QStringLiteral("--firing-only"))) {
        firingPoll();
        return 0;
    }
    if (QCoreApplication::arguments().contains(QStringLiteral("--learning-only"))) {
        learningOverAYear();
        firingPoll();
        return 0;
    }
    replayDay();
    acceptedDepartures();
    learningOverAYear();
    firingPoll();
    // Filling takes a while; flushing shows the earlier figures first, also when the output goes
    // to a file or a pipe.
    std::fflush(stdout);
    QElapsedTimer filling;
    filling.start();
    // Has to come before pageFirstDraw(), which reads these days. The store used for filling is
    // closed on return, before the page's own is opened.
    const qint64 bytes = fillNinetyDays();
    std::printf("history, 90 days of %d orders: file %.1f MiB (written in %.0f s)\n", kOrdersPerDay, double(bytes) / 1048576,
        double(filling.elapsed()) / 1000);
    std::fflush(stdout);
    pageFirstDraw();
    return 0;
}

// Frame timing of the kitchen display in a real window: how long from the moment a decoded orders
// reply is published to the moment the frame that shows it has been rendered, and how evenly the
// frames come while a screenful of cards slides in. Run it through scripts/bench (Xvfb, software
// scene graph); it prints one line per measurement.

#include "app/app_bloc.h"
#include "app/frame_incubation.h"
#include "app/history/history_store.h"
#include "app/modules/configuracoes/domain/entities/display_configuration.h"
#include "app/modules/home/infra/models/response_korvel_kds_pedidos.h"
#include "app/modules/home/presenter/board/home_bloc.h"
#include "app/modules/home/presenter/home_module.h"
#include "app/modules/home/presenter/home_page.h"
#include "app/modules/home/presenter/sound/sound_player.h"
#include "app/shared/custom_dio.h"
#include "app/shared/localstorage/local_storage_hive.h"
#include "app/shared/response_state.h"
#include "app/shared/marks/warning_marks.h"
#include "app/shared/text/line_measures.h"
#include "framework/modular.h"
#include "framework/router.h"

#include "sim_configurations.h"
#include "sim_generator.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTcpServer>
#include <QTest>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <map>
#include <numeric>
#include <set>
#include <string>
#include <vector>

namespace {

class SilentSoundPlayer final : public ISoundPlayer {
public:
    void playSound() override {}
};

class BenchRoot final : public Module {
public:
    BenchRoot()
    {
        lazySingleton<LocalStorageHive, ILocalStorage>([](Module&) { return std::make_unique<LocalStorageHive>(); });
        bindServerAccess(*this);
        lazySingleton<AppBloc>([](Module&) { return std::make_unique<AppBloc>(); });
        bindLineMeasures(*this);
        bindWarningMarks(*this);
        lazySingleton<SilentSoundPlayer, ISoundPlayer>([](Module&) { return std::make_unique<SilentSoundPlayer>(); });
        // The order history too, as the display has it: recording must not cost an entry frame.
        lazySingleton<HistoryStore>([](Module&) {
            return std::make_unique<HistoryStore>(LocalStorageHive::defaultDirectory(), QDateTime::currentDateTime());
        });
        module(QStringLiteral("/home"), [] { return std::make_unique<HomeModule>(); });
    }
};

struct Stats {
    double median = 0;
    double max = 0;
};

Stats stats(std::vector<double> values)
{
    if (values.empty())
        return {};
    std::sort(values.begin(), values.end());
    return {values[values.size() / 2], values.back()};
}

// A port where nothing listens, so the display's own fetches end at once and stay out of the way.
quint16 closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

std::shared_ptr<ResponseKorvelKdsPedidos> decode(const std::string& text)
{
    return std::make_shared<ResponseKorvelKdsPedidos>(ResponseKorvelKdsPedidos::fromJson(nlohmann::json::parse(text)));
}

class Bench final {
public:
    Bench() : _modular(std::make_unique<BenchRoot>())
    {
        storeSettings();
        const auto text = sim::configurationText("Teste");
        nlohmann::json document = nlohmann::json::parse(*text);
        // No ticks while measuring: every outcome comes from the bench.
        document["PanelPedidos1"]["TempoEntreAtualizacoes"] = 86400;
        DisplayConfiguration configuration = decodeDisplayConfiguration(QString::fromStdString(document.dump()));
        auto& appBloc = _modular.root().get<AppBloc>();
        appBloc.changePainelPedidos1(configuration.painelPedidos1);
        appBloc.changePainelPedidos2(configuration.painelPedidos2);
        appBloc.changePlacar(configuration.placar);

        _modular.router().push(QStringLiteral("/home/"));
        _engine.addImportPath(QStringLiteral("qrc:/"));
        _window.resize(1280, 800);
        _window.setColor(Qt::white);
        QQmlComponent component(&_engine, QUrl(QStringLiteral("qrc:/Korvel/app/modules/home/presenter/HomePage.qml")));
        _page = qobject_cast<QQuickItem*>(component.create());
        if (!_page)
            qFatal("HomePage: %s", qPrintable(component.errorString()));
        _page->setParentItem(_window.contentItem());
        _page->setSize(_window.size());
        _state = _page->findChild<HomePageState*>();
        _bloc = &Modular::get<HomeBloc>();
        QObject::connect(&_window, &QQuickWindow::frameSwapped, [this] { _frames.push_back(_clock.nsecsElapsed()); });
        // Where a frame's time goes: polish (the grid lays out and makes its cells), then the
        // scene graph's sync and the software renderer's drawing.
        QObject::connect(&_window, &QQuickWindow::beforeSynchronizing, &_window,
            [this] { _syncs.push_back(_clock.nsecsElapsed()); }, Qt::DirectConnection);
        QObject::connect(&_window, &QQuickWindow::beforeRendering, &_window,
            [this] { _renders.push_back(_clock.nsecsElapsed()); }, Qt::DirectConnection);
        // The basic render loop announces afterAnimating once the frame's layout is done.
        QObject::connect(&_window, &QQuickWindow::afterAnimating, &_window,
            [this] { _layouts.push_back(_clock.nsecsElapsed()); }, Qt::DirectConnection);
        // As the display does: anything made asynchronously is made between frames.
        _engine.setIncubationController(&_incubation);
        _window.show();
        _clock.start();
        // The display's own first fetch is refused; then the panel has risen into place.
        if (!QTest::qWaitFor([this] { return _state->body() != HomePageState::Body::Loading; }, 10000))
            qFatal("the display never left its loading view");
        QTest::qWait(1200);
    }

    ~Bench()
    {
        delete _page;
    }

    void publish(std::shared_ptr<ResponseKorvelKdsPedidos> reply)
    {
        _bloc->changePedidos(ResponseState(ResponseState::Status::SUCCESS, std::nullopt, std::move(reply)));
    }

    // The parts of the first frame after a publication, in ms.
    struct Phases {
        double publish = 0; // the orders state and the grid model take the reply
        double polish = 0;  // until the scene graph's sync: layout, cells and cards made
        double sync = 0;
        double render = 0; // drawing and handing the frame over
    };

    // Publishes and returns the milliseconds until the next frame has been rendered.
    double publishUntilFrame(std::shared_ptr<ResponseKorvelKdsPedidos> reply, Phases* phases = nullptr)
    {
        const std::size_t framesBefore = _frames.size();
        const std::size_t syncsBefore = _syncs.size();
        const std::size_t rendersBefore = _renders.size();
        const qint64 start = _clock.nsecsElapsed();
        publish(std::move(reply));
        const qint64 published = _clock.nsecsElapsed();
        if (!QTest::qWaitFor([&] { return _frames.size() > framesBefore; }, 5000))
            return -1;
        if (phases && _syncs.size() > syncsBefore && _renders.size() > rendersBefore) {
            phases->publish = double(published - start) / 1e6;
            phases->polish = double(_syncs[syncsBefore] - published) / 1e6;
            phases->sync = double(_renders[rendersBefore] - _syncs[syncsBefore]) / 1e6;
            phases->render = double(_frames[framesBefore] - _renders[rendersBefore]) / 1e6;
        }
        return double(_frames[framesBefore] - start) / 1e6;
    }

    // Publishes and returns the milliseconds until a frame has been rendered with every cell on
    // screen showing its card (the same as the first frame while cards are made at once).
    double publishUntilScreenful(std::shared_ptr<ResponseKorvelKdsPedidos> reply)
    {
        const qint64 start = _clock.nsecsElapsed();
        publish(std::move(reply));
        if (!QTest::qWaitFor([&] { return screenfulMade(); }, 5000))
            return -1;
        const std::size_t framesBefore = _frames.size();
        if (!QTest::qWaitFor([&] { return _frames.size() > framesBefore; }, 5000))
            return -1;
        return double(_frames[framesBefore] - start) / 1e6;
    }

    void settle(int ms) { QTest::qWait(ms); }

    // Where a long frame's time went, in ms: from the frame before to the end of its layout (the
    // event loop, slices of cards being made, then polish), and its sync and drawing.
    struct Split {
        double interval = 0;
        double untilLaidOut = 0;
        double drawing = 0;
    };

    // Frame-to-frame intervals (ms) of the frames rendered over the next `ms` milliseconds after
    // `publishing`, with the first frame's latency as the first interval. `longest` takes the
    // split of the longest interval if it is longer than the one it holds.
    std::vector<double> framesDuring(int ms, const std::function<void()>& publishing, Split* longest = nullptr)
    {
        const std::size_t from = _frames.size();
        const qint64 start = _clock.nsecsElapsed();
        publishing();
        QTest::qWait(ms);
        std::vector<double> intervals;
        qint64 previous = start;
        for (std::size_t i = from; i < _frames.size(); ++i) {
            const double interval = double(_frames[i] - previous) / 1e6;
            intervals.push_back(interval);
            if (longest && interval > longest->interval) {
                const qint64 laidOut = lastBefore(_layouts, _frames[i]);
                if (laidOut > previous)
                    *longest = {interval, double(laidOut - previous) / 1e6, double(_frames[i] - laidOut) / 1e6};
            }
            previous = _frames[i];
        }
        return intervals;
    }

    // The latest moment in `moments` (in order) not after `moment`; 0 for none.
    static qint64 lastBefore(const std::vector<qint64>& moments, qint64 moment)
    {
        const auto after = std::upper_bound(moments.begin(), moments.end(), moment);
        return after == moments.begin() ? 0 : *(after - 1);
    }

    [[nodiscard]] int cards() const { return _state->pedidos()->count(); }

    // Every cell the grid has made shows its card.
    [[nodiscard]] bool screenfulMade() const
    {
        const auto* grid = _page->findChild<QQuickItem*>(QStringLiteral("pedidosGrid"));
        const auto* content = grid ? grid->property("contentItem").value<QQuickItem*>() : nullptr;
        if (!content || _state->pedidos()->count() == 0)
            return false;
        int cells = 0;
        for (QQuickItem* cell : content->childItems()) {
            if (!cell->objectName().startsWith(QLatin1String("pedidoCell_")))
                continue;
            ++cells;
            if (!cell->property("card").value<QObject*>())
                return false;
        }
        return cells > 0;
    }

    // The QML objects (and of them items) one cell is made of, the first cell on screen.
    [[nodiscard]] std::pair<int, int> objectsInFirstCell() const
    {
        const auto* grid = _page->findChild<QQuickItem*>(QStringLiteral("pedidosGrid"));
        const auto* content = grid ? grid->property("contentItem").value<QQuickItem*>() : nullptr;
        if (!content)
            return {0, 0};
        for (QQuickItem* cell : content->childItems()) {
            if (cell->objectName() != QLatin1String("pedidoCell_0"))
                continue;
            // Items hang from their parent items (a view's delegates have no QObject parent), the
            // rest (states, timers, animations, components) from their QObject parents.
            std::set<QObject*> seen;
            std::map<std::string, int> kinds;
            std::function<void(QObject*)> walk = [&](QObject* object) {
                if (!seen.insert(object).second)
                    return;
                ++kinds[object->metaObject()->className()];
                for (QObject* child : object->children())
                    walk(child);
                if (auto* item = qobject_cast<QQuickItem*>(object)) {
                    for (QQuickItem* child : item->childItems())
                        walk(child);
                }
            };
            walk(cell);
            const int objects = int(seen.size());
            const int items = int(std::count_if(seen.begin(), seen.end(), [](QObject* o) { return o->isQuickItemType(); }));
            if (qEnvironmentVariableIsSet("KDS_BENCH_DUMP")) {
                for (const auto& [kind, count] : kinds)
                    std::printf("  %4d %s\n", count, kind.c_str());
            }
            return {objects, items};
        }
        return {0, 0};
    }

private:
    void storeSettings()
    {
        LocalStorageHive& store = static_cast<LocalStorageHive&>(_modular.root().get<ILocalStorage>());
        if (!QTest::qWaitFor([&] { return store.isOpen(); }, 10000))
            qFatal("the settings store did not open");
        store.put(QStringLiteral("ip"), QStringLiteral("127.0.0.1"));
        store.put(QStringLiteral("porta"), QString::number(closedPort()));
        store.put(QStringLiteral("locImpId"), QStringLiteral("1"));
        Modular::get<CustomDio>().loadBaseUrl();
        QTest::qWait(50);
    }

    Modular _modular;
    QQmlEngine _engine;
    FrameIncubation _incubation;
    QQuickWindow _window;
    QQuickItem* _page = nullptr;
    HomePageState* _state = nullptr;
    HomeBloc* _bloc = nullptr;
    QElapsedTimer _clock;
    std::vector<qint64> _frames;
    std::vector<qint64> _syncs;
    std::vector<qint64> _renders;
    std::vector<qint64> _layouts;
};

// The same orders as `text`, with one item's status moved on: what a poll brings after a cook taps.
std::shared_ptr<ResponseKorvelKdsPedidos> withStatusChanged(const std::string& text, int order, int status)
{
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(text);
    auto& pedidos = json["Pedidos"];
    auto& itens = pedidos[static_cast<std::size_t>(order) % pedidos.size()]["ItensPedido"];
    itens[0]["Status"] = status;
    return decode(json.dump());
}

// One figure; `goal` (a ceiling, 0 for none) is printed beside it with whether this run met it.
void line(const char* what, int orders, const Stats& s, double goal = 0, const char* unit = "ms")
{
    std::printf("%-34s orders=%-4d median=%7.2f %s  max=%7.2f %s", what, orders, s.median, unit, s.max, unit);
    if (goal > 0)
        std::printf("  goal: median <= %.0f %s (%s)", goal, unit, s.median >= 0 && s.median <= goal ? "met" : "missed");
    std::printf("\n");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Material"));
    const int repeats = qEnvironmentVariableIntValue("KDS_BENCH_REPEATS") > 0 ? qEnvironmentVariableIntValue("KDS_BENCH_REPEATS") : 15;
    constexpr int itemsPerOrder = 6;
    // The slow screen (one core at a third of its time, set up by scripts/bench) has goals of its own.
    const bool slow = qEnvironmentVariableIntValue("KDS_BENCH_SLOW") > 0;

    Bench bench;
    const auto empty = decode(sim::generateOrdersReplyText(0, itemsPerOrder, 3));

    for (const int orders : {12, 48, 200}) {
        const std::string text = sim::generateOrdersReplyText(orders, itemsPerOrder, 3);

        // First show: from the empty list to the first frame, and to the first frame with every card
        // on screen made.
        std::vector<double> firstShow;
        std::vector<double> screenful;
        std::vector<double> publishing, polishing, syncing, rendering;
        for (int r = 0; r < repeats; ++r) {
            bench.publish(empty);
            bench.settle(150);
            Bench::Phases phases;
            firstShow.push_back(bench.publishUntilFrame(decode(text), &phases));
            publishing.push_back(phases.publish);
            polishing.push_back(phases.polish);
            syncing.push_back(phases.sync);
            rendering.push_back(phases.render);
            bench.settle(1200);
            bench.publish(empty);
            bench.settle(150);
            screenful.push_back(bench.publishUntilScreenful(decode(text)));
            bench.settle(1200);
        }
        // A cell of a 6-line order: 50 objects and items or fewer.
        const auto [objects, items] = bench.objectsInFirstCell();
        std::printf("%-34s orders=%-4d objects=%d items=%d  goal: <= 50 each (%s)\n", "one cell is made of", orders, objects,
            items, objects <= 50 && items <= 50 ? "met" : "missed");
        line("first show, first frame", orders, stats(firstShow));
        line("  of it: publication", orders, stats(publishing));
        line("  of it: polish (cells and cards)", orders, stats(polishing));
        line("  of it: scene graph sync", orders, stats(syncing));
        line("  of it: drawing", orders, stats(rendering));
        // A full screen of cards made in 100 ms or less at every size; on the slow screen 48 orders
        // in 250 ms or less.
        const double screenfulGoal = slow ? (orders == 48 ? 250 : 0) : 100;
        line("first show, screenful made", orders, stats(screenful), screenfulGoal);

        // A poll that changes one item's status and no cell kind.
        std::vector<double> statusPoll;
        std::vector<std::shared_ptr<ResponseKorvelKdsPedidos>> polls;
        for (int r = 0; r < repeats; ++r)
            polls.push_back(withStatusChanged(text, r % 8, (r % 2) + 1));
        for (auto& poll : polls) {
            statusPoll.push_back(bench.publishUntilFrame(poll));
            bench.settle(100);
        }
        line("poll, one item status changed", orders, stats(statusPoll));
    }

    // Frame pacing while the cards slide in; the goal is no frame over 33 ms (none a cook can see drop).
    for (const int orders : {12, 48, 200}) {
        const std::string text = sim::generateOrdersReplyText(orders, itemsPerOrder, 3);
        std::vector<double> all;
        int over33 = 0;
        int over50 = 0;
        int frames = 0;
        Bench::Split longest;
        for (int r = 0; r < 3; ++r) {
            bench.publish(empty);
            bench.settle(300);
            const auto reply = decode(text);
            auto intervals = bench.framesDuring(1200, [&] { bench.publish(reply); }, &longest);
            frames += int(intervals.size());
            over33 += int(std::count_if(intervals.begin(), intervals.end(), [](double v) { return v > 33.0; }));
            over50 += int(std::count_if(intervals.begin(), intervals.end(), [](double v) { return v > 50.0; }));
            all.insert(all.end(), intervals.begin(), intervals.end());
        }
        line("entry animation frame interval", orders, stats(all));
        // None a cook can see drop: no frame over 33 ms at 12 and 48 orders, at most one at 200. On
        // the slow screen at most one over 33 ms at 12 and 48, and none over 50 ms at any size.
        const int most33 = slow ? (orders == 200 ? -1 : 1) : (orders == 200 ? 1 : 0);
        const int most50 = slow ? 0 : -1;
        std::string goal;
        bool met = true;
        if (most33 >= 0) {
            goal += "at most " + std::to_string(most33) + " over 33 ms";
            met = met && over33 <= most33;
        }
        if (most50 >= 0) {
            goal += std::string(goal.empty() ? "" : ", ") + "none over 50 ms";
            met = met && over50 <= most50;
        }
        std::printf("%-34s orders=%-4d frames=%d over-33ms=%d over-50ms=%d  goal: %s (%s)\n", "entry animation frames",
            orders, frames, over33, over50, goal.c_str(), met ? "met" : "missed");
        std::printf("%-34s orders=%-4d %.2f ms: %.2f ms until laid out (event loop, cards made, layout), %.2f ms drawn\n",
            "  longest entry frame", orders, longest.interval, longest.untilLaidOut, longest.drawing);
        std::fflush(stdout);
    }
    return 0;
}

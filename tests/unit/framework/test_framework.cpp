/*
 * Exercises the module framework: singleton bindings, routes mounted under path prefixes, and the
 * router's page stack. The fixtures form a small application whose root module mounts two others,
 * and the objects they bind log their creation and destruction. The tests start a Modular on that
 * root, drive the router or ask for instances, and then check the log, the signals or which
 * modules are started. A module is released in two steps, first leaving the stack and then the
 * report that its page is gone.
 */
#include "framework/modular.h"
#include "framework/router.h"

#include <QSignalSpy>
#include <QTest>

#include <vector>

#include "support/test_main.h"

namespace test_framework {

namespace {
// Records construction and destruction order across the fixtures.
std::vector<QString>* g_log = nullptr;

struct Speaker {
    virtual ~Speaker() = default;
    virtual QString name() const = 0;
};

// The log pointer is used unchecked here, so tracked objects must be created and destroyed between
// init() and cleanup().
struct Tracked : Speaker {
    explicit Tracked(QString n) : label(std::move(n)) { g_log->push_back("make " + label); }
    ~Tracked() override { g_log->push_back("drop " + label); }
    QString name() const override { return label; }
    QString label;
};
struct Lazy final : Tracked {
    Lazy() : Tracked("lazy") {}
};
// Asking for Lazy in the constructor argument is what forces it into being first, so the log reads
// "make lazy", then "make eager".
struct Eager final : Tracked {
    explicit Eager(Lazy& dep) : Tracked("eager"), lazy(dep) {}
    Lazy& lazy;
};
struct FeatureThing final : Tracked {
    explicit FeatureThing(Lazy& rootDep) : Tracked("feature"), root(rootDep) {}
    Lazy& root;
};

class FeatureModule final : public Module {
public:
    FeatureModule()
    {
        // The feature module does not bind Lazy itself, so this request has to be answered by the
        // root module's binding.
        lazySingleton<FeatureThing>([](Module& m) { return std::make_unique<FeatureThing>(m.get<Lazy>()); });
        route("/", QUrl("qrc:/feature.qml"));
    }
};
class OtherModule final : public Module {
public:
    OtherModule() { route("/", QUrl("qrc:/other.qml")); }
};
class Root final : public Module {
public:
    Root()
    {
        // Binds one instance under two types, so a request for Speaker and one for Lazy must give
        // the same object.
        lazySingleton<Lazy, Speaker>([](Module&) { return std::make_unique<Lazy>(); });
        eagerSingleton<Eager>([](Module& m) { return std::make_unique<Eager>(m.get<Lazy>()); });
        // Modules are mounted as factories, which lets the framework create them when a route
        // needs them and again on a later visit.
        module("/", [] { return std::make_unique<OtherModule>(); });
        module("/feature", [] { return std::make_unique<FeatureModule>(); });
    }
};
} // namespace

class TestFramework final : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test function, so the expected logs start from empty.
    void init() { g_log = &_log; _log.clear(); }
    void cleanup() { g_log = nullptr; }

    void eagerBindingIsMadeAtStartAndLazyOnFirstRequest()
    {
        Modular modular(std::make_unique<Root>());
        // The eager one pulled its lazy dependency in while the root module started.
        QCOMPARE(_log, (std::vector<QString>{"make lazy", "make eager"}));
        auto& a = Modular::get<Lazy>();
        auto& b = modular.root().get<Lazy>();
        QCOMPARE(&a, &b);
        // Still two entries: the two requests above created nothing new.
        QCOMPARE(_log.size(), 2u);
    }

    void lookupByInterfaceGivesTheSameInstance()
    {
        Modular modular(std::make_unique<Root>());
        Speaker& speaker = Modular::get<Speaker>();
        QCOMPARE(speaker.name(), QString("lazy"));
        // Converts to Lazy& before taking the address, so both sides are addresses of the same
        // type and do not depend on where the base sits inside the object.
        QCOMPARE(static_cast<void*>(&static_cast<Lazy&>(speaker)), static_cast<void*>(&Modular::get<Lazy>()));
        // FeatureThing is bound in the feature module alone, which no route has started yet.
        QVERIFY_THROWS_EXCEPTION(BindingNotFound, (void)Modular::get<FeatureThing>());
    }

    void routesResolveToTheirMountedModule_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("mount");
        QTest::addColumn<QString>("inner");
        QTest::newRow("root") << "/" << "/" << "/";
        QTest::newRow("trailing slash") << "/feature/" << "/feature" << "/";
        QTest::newRow("no trailing slash") << "/feature" << "/feature" << "/";
        // The path begins with "/feature", but the match must end at a segment boundary, so the
        // root mount takes it with the path unchanged.
        QTest::newRow("prefix is not a mount") << "/featureX" << "/" << "/featureX";
    }
    void routesResolveToTheirMountedModule()
    {
        QFETCH(QString, path);
        QFETCH(QString, mount);
        QFETCH(QString, inner);
        Modular modular(std::make_unique<Root>());
        const auto [m, i] = modular.resolve(path);
        QCOMPARE(m, mount);
        QCOMPARE(i, inner);
    }

    void featureModuleLivesWhileItsRouteIsOnTheStack()
    {
        Modular modular(std::make_unique<Root>());
        Router& router = modular.router();
        // Must be attached before the first push, since a spy records just the signals sent after
        // it exists.
        QSignalSpy pushes(&router, &Router::pushRequested);
        QVERIFY(router.push("/"));
        QVERIFY(router.push("/feature/"));
        QCOMPARE(pushes.count(), 2);
        QCOMPARE(pushes.at(1).at(0).toUrl(), QUrl("qrc:/feature.qml"));
        // The third signal argument identifies the stack entry. It is kept because pageGone needs
        // it once the page has left the stack.
        const int entry = pushes.at(1).at(2).toInt();
        QVERIFY(router.isTopmost("/feature/"));
        QVERIFY(!router.isTopmost("/"));

        auto& thing = Modular::get<FeatureThing>();
        QCOMPARE(&thing.root, &Modular::get<Lazy>());
        QVERIFY(modular.isStarted("/feature"));

        QVERIFY(router.pop());
        QVERIFY(router.isTopmost("/"));
        // Still started until the page is gone, so nothing on screen reads a dead object.
        QVERIFY(modular.isStarted("/feature"));
        router.pageGone(entry);
        // QTRY_VERIFY keeps the event loop running while it waits, so the release need not happen
        // inside pageGone itself.
        QTRY_VERIFY(!modular.isStarted("/feature"));
        QCOMPARE(_log.back(), QString("drop feature"));
        // Unlike get, which throws BindingNotFound, find reports a missing binding through its
        // result.
        QVERIFY(!modular.find<FeatureThing>());

        // A second visit makes a fresh module and fresh instances.
        QVERIFY(router.push("/feature"));
        auto& again = Modular::get<FeatureThing>();
        QCOMPARE(std::count(_log.begin(), _log.end(), QString("make feature")), 2);
        Q_UNUSED(again);
    }

    void replaceReleasesTheReplacedModule()
    {
        Modular modular(std::make_unique<Root>());
        Router& router = modular.router();
        QSignalSpy pushes(&router, &Router::pushRequested);
        QSignalSpy replaces(&router, &Router::replaceRequested);
        QVERIFY(router.push("/feature/"));
        const int first = pushes.at(0).at(2).toInt();
        QVERIFY(router.replace("/"));
        QCOMPARE(replaces.count(), 1);
        QCOMPARE(router.depth(), 1);
        QVERIFY(router.isTopmost("/"));
        // Back navigation cannot return to the replaced page.
        QVERIFY(!router.pop());
        router.pageGone(first);
        QTRY_VERIFY(!modular.isStarted("/feature"));
        QVERIFY(modular.isStarted("/"));
    }

    void unknownRouteIsRefused()
    {
        Modular modular(std::make_unique<Root>());
        // The mount "/feature" matches, but that module has no inner route "/missing". The refusal
        // must also leave the module unstarted.
        QVERIFY(!modular.router().push("/feature/missing"));
        QCOMPARE(modular.router().depth(), 0);
        QVERIFY(!modular.isStarted("/feature"));
    }

    void instancesAreReleasedNewestFirst()
    {
        {
            // The inner scope destroys the Modular before the log is compared.
            Modular modular(std::make_unique<Root>());
        }
        // Eager holds a reference to Lazy, so it has to go first; the reverse order would leave it
        // pointing at a dead object.
        QCOMPARE(_log, (std::vector<QString>{"make lazy", "make eager", "drop eager", "drop lazy"}));
    }

private:
    // Belongs to the test object, so it outlives the Modular in a test and can still take the
    // "drop" entries.
    std::vector<QString> _log;
};

KDS_TEST_GUILESS_MAIN(TestFramework)
} // namespace test_framework
#include "test_framework.moc"

#include "app/shared/localstorage/local_storage_hive.h"
#include "app/shared/marks/warning_marks.h"
#include "framework/modular.h"
#include "support/app_fixture.h"

#include <QQuickItem>
#include <QQuickStyle>
#include <QTest>

#include <qcoro/qcorotask.h>

#include "support/test_main.h"

namespace test_warning_marks_setting {

using App = testsupport::AppFixture;

namespace {
// What the next start would read: the store on disk, opened afresh beside the running one.
QString onDisk(const char* key)
{
    if (auto* running = dynamic_cast<LocalStorageHive*>(&Modular::get<ILocalStorage>()))
        running->flush();
    LocalStorageHive disk(LocalStorageHive::defaultDirectory());
    return QCoro::waitFor(disk.get(QString::fromLatin1(key)));
}

bool openSettings(App& app)
{
    return app.open(QStringLiteral("/configuracoes"), "marcasAvisoSwitch") && !app.find("loadingIndicator")->isVisible();
}
} // namespace

// The settings screen's switch of the warning marks: kept at once, with no server, and shown on the
// cards at once; greyed out while the environment decides.
class TestWarningMarksSetting final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QQuickStyle::setStyle(QStringLiteral("Material")); }
    void init() { QVERIFY(App::removeStore()); }
    void cleanup() { qunsetenv(WarningMarks::kEnvironment); }

    void switchedOffAndOnAgain()
    {
        App app;
        QVERIFY(app.start());
        QVERIFY(openSettings(app));
        QQuickItem* toggle = app.find("marcasAvisoSwitch");
        QVERIFY(toggle->property("checked").toBool());
        QVERIFY(toggle->isEnabled());
        QVERIFY(!app.find("marcasAvisoForced")->isVisible());

        QVERIFY(app.tap(toggle));
        QTRY_VERIFY(!toggle->property("checked").toBool());
        QVERIFY(!Modular::get<WarningMarks>().enabled());
        QTRY_COMPARE(onDisk("marcasAviso"), QString("N"));
        // Nothing else of the screen was saved: the fields still wait for "Salvar".
        QCOMPARE(onDisk("ip"), QString());

        QVERIFY(app.tap(toggle));
        QTRY_VERIFY(toggle->property("checked").toBool());
        QVERIFY(Modular::get<WarningMarks>().enabled());
        QTRY_COMPARE(onDisk("marcasAviso"), QString("S"));
    }

    void environmentDecides()
    {
        qputenv(WarningMarks::kEnvironment, "off");
        App app;
        QVERIFY(app.start());
        QVERIFY(openSettings(app));
        QQuickItem* toggle = app.find("marcasAvisoSwitch");
        QVERIFY(!toggle->property("checked").toBool());
        QVERIFY(!toggle->isEnabled());
        QVERIFY(app.find("marcasAvisoForced")->isVisible());
        QVERIFY(app.find("marcasAvisoForced")->property("text").toString().contains("KDS_WARNING_MARKS"));
        (void)app.tap(toggle);
        QTest::qWait(50);
        QVERIFY(!toggle->property("checked").toBool());
        QVERIFY(!Modular::get<WarningMarks>().enabled());
    }
};

KDS_TEST_MAIN(TestWarningMarksSetting)
} // namespace test_warning_marks_setting
#include "test_warning_marks_setting.moc"

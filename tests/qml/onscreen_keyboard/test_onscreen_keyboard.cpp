#include "app/shared/components/notice_host.h"
#include "support/app_fixture.h"
#include "support/test_http_server.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTest>

#include <algorithm>

#include <nlohmann/json.hpp>

using testsupport::CannedReply;
using testsupport::TestHttpServer;
using App = testsupport::AppFixture;

namespace {
QByteArray configurationReply()
{
    const std::string content = R"({"PanelPedidos1":{},"PanelPedidos2":{},"Placar":{}})";
    return QByteArray::fromStdString(
        nlohmann::ordered_json({{"CodigoRetorno", 1}, {"Mensagem", "OK"}, {"ConteudoConfiguracao", content}}).dump());
}

bool openSettings(App& app)
{
    return app.open(QStringLiteral("/configuracoes"), "tempoAtencaoFieldInput") && !app.find("loadingIndicator")->isVisible();
}

QQuickItem* keyboardOf(App& app)
{
    return app.find("onScreenKeyboard");
}

// The keys the on-screen keyboard shows now: every visible key item of the panel.
QList<QQuickItem*> visibleKeys(QQuickItem* item)
{
    QList<QQuickItem*> keys;
    if (!item->isVisible())
        return keys;
    if (item->property("keyPanelDelegate").isValid() && item->property("key").isValid() && item->width() > 0)
        keys << item;
    for (QQuickItem* child : item->childItems())
        keys << visibleKeys(child);
    return keys;
}

QQuickItem* keyFor(QQuickItem* keyboard, const QString& text)
{
    for (QQuickItem* key : visibleKeys(keyboard)) {
        if (key->property("text").toString().compare(text, Qt::CaseInsensitive) == 0)
            return key;
    }
    return nullptr;
}

QQuickItem* keyWithCode(QQuickItem* keyboard, int code)
{
    for (QQuickItem* key : visibleKeys(keyboard)) {
        if (key->property("key").toInt() == code)
            return key;
    }
    return nullptr;
}

bool showsLetters(QQuickItem* keyboard)
{
    return keyFor(keyboard, QStringLiteral("q")) && keyFor(keyboard, QStringLiteral("ç"));
}

bool showsDigits(QQuickItem* keyboard)
{
    for (char digit = '0'; digit <= '9'; ++digit) {
        if (!keyFor(keyboard, QString(QLatin1Char(digit))))
            return false;
    }
    return true;
}

// The part of the window that a field takes, and the part the settings list shows.
QRectF sceneRect(QQuickItem* item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}
} // namespace

class TestOnScreenKeyboard final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QQuickStyle::setStyle(QStringLiteral("Material")); }
    void init() { QVERIFY(App::removeStore()); }

    void tappedKeysAreWhatSalvarStores_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("storeKey");
        QTest::addColumn<bool>("digits"); // the keypad rather than letters
        QTest::addColumn<QStringList>("keys"); // tapped one by one; "<port>" is the server's port
        QTest::addColumn<QString>("typed");

        QTest::newRow("port on the keypad") << QByteArray("portaFieldInput") << "porta" << true
                                            << QStringList {"<port>"} << "<port>";
        QTest::newRow("printing location on the keypad") << QByteArray("locImpIdFieldInput") << "locImpId" << true
                                                         << QStringList {"4", "2"} << "42";
        QTest::newRow("attention time on the keypad") << QByteArray("tempoAtencaoFieldInput") << "tempoPreparoAtencao"
                                                      << true << QStringList {"1", "5"} << "15";
        QTest::newRow("configuration name in Portuguese letters")
            << QByteArray("descricaoFieldInput") << "descricaoConfiguracao" << false
            << QStringList {"c", "a", "ç", "a"} << "Caça";
    }

    void tappedKeysAreWhatSalvarStores()
    {
        QFETCH(QByteArray, input);
        QFETCH(QString, storeKey);
        QFETCH(bool, digits);
        QFETCH(QStringList, keys);
        QFETCH(QString, typed);

        TestHttpServer server;
        server.setDefaultReply(CannedReply::json(configurationReply()));
        const QString port = QString::number(server.port());
        if (keys == QStringList {"<port>"}) {
            keys = port.split(QString(), Qt::SkipEmptyParts);
            typed = port;
        }

        App app;
        QVERIFY(app.start());
        QVERIFY(openSettings(app));
        app.setText("ipFieldInput", QStringLiteral("127.0.0.1"));
        if (storeKey != QLatin1String("porta"))
            app.setText("portaFieldInput", port);
        // An empty field, as after the cook cleared it.
        app.setText(input.constData(), QString());

        QQuickItem* keyboard = keyboardOf(app);
        QVERIFY(keyboard);
        QVERIFY(!keyboard->property("active").toBool());
        QVERIFY(app.tap(input.constData()));
        QTRY_VERIFY(keyboard->property("active").toBool());
        QTRY_COMPARE(keyboard->y() + keyboard->height(), keyboard->parentItem()->height());
        QTRY_VERIFY(digits ? showsDigits(keyboard) : showsLetters(keyboard));
        QCOMPARE(showsLetters(keyboard), !digits);

        for (const QString& text : keys) {
            QQuickItem* key = keyFor(keyboard, text);
            QVERIFY2(key, qPrintable("no key " + text));
            QVERIFY(app.tap(key));
        }
        QCOMPARE(app.textOf(input.constData()), typed);

        // Enter closes the keyboard; then "Salvar" is a tap away.
        QQuickItem* enter = keyWithCode(keyboard, Qt::Key_Return);
        QVERIFY(enter);
        QVERIFY(app.tap(enter));
        QTRY_VERIFY(!keyboard->property("active").toBool());
        QTRY_COMPARE(keyboard->y(), keyboard->parentItem()->height());

        // On a screen this small "Salvar" is below the fields: the cook scrolls the list to it.
        QQuickItem* list = app.find("configuracoesList");
        QVERIFY(list);
        list->setProperty("contentY", std::max<qreal>(0, list->property("contentHeight").toReal() - list->height()));
        QVERIFY(app.tap("salvarButton"));
        QTRY_COMPARE(app.path(), QString("/home/"));
        QCOMPARE(server.requests().size(), 1);
        QCOMPARE(app.stored(storeKey.toLatin1().constData()), typed);
    }

    void hardwareKeyboardStillTypes()
    {
        TestHttpServer server;
        server.setDefaultReply(CannedReply::json(configurationReply()));
        App app;
        QVERIFY(app.start());
        QVERIFY(openSettings(app));
        app.setText("ipFieldInput", QStringLiteral("127.0.0.1"));

        // Typed on a keyboard plugged into the kitchen PC, with the on-screen one loaded.
        QQuickItem* keyboard = keyboardOf(app);
        for (const auto& [input, text] : {std::pair {"portaFieldInput", QString::number(server.port())},
                 std::pair {"locImpIdFieldInput", QStringLiteral("9")}}) {
            QVERIFY(app.type(input, text));
            // Enter on the hardware keyboard puts the on-screen one away too.
            QTest::keyClick(app.window(), Qt::Key_Return);
            QTRY_VERIFY(!keyboard->property("active").toBool());
        }
        QVERIFY(app.tap("salvarButton"));
        QTRY_COMPARE(app.path(), QString("/home/"));
        QCOMPARE(app.stored("porta"), QString::number(server.port()));
        QCOMPARE(app.stored("locImpId"), QString("9"));
    }

    // A keyboard plugged into the kitchen PC: its first key puts the on-screen keyboard away, so
    // "Salvar" is in sight again, and still does its own work; keys tapped on the on-screen keyboard
    // never put it away; the next tap on a field brings it back.
    void hardwareKeyPutsTheOnScreenKeyboardAway_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("typed"); // the field afterwards, from "12"

        QTest::newRow("digit") << int(Qt::Key_3) << "123";
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << "1";
        QTest::newRow("Shift alone") << int(Qt::Key_Shift) << "12";
        QTest::newRow("arrow") << int(Qt::Key_Left) << "12";
    }

    void hardwareKeyPutsTheOnScreenKeyboardAway()
    {
        QFETCH(int, key);
        QFETCH(QString, typed);

        App app;
        QVERIFY(app.start());
        QVERIFY(openSettings(app));
        QQuickItem* keyboard = keyboardOf(app);
        QVERIFY(keyboard);
        app.setText("locImpIdFieldInput", QStringLiteral("1"));

        QVERIFY(app.tap("locImpIdFieldInput"));
        QTRY_VERIFY(keyboard->property("active").toBool());
        QTRY_VERIFY(showsDigits(keyboard));
        QVERIFY(app.tap(keyFor(keyboard, QStringLiteral("2"))));
        QCOMPARE(app.textOf("locImpIdFieldInput"), QString("12"));
        QVERIFY(keyboard->property("active").toBool());

        QTest::keyClick(app.window(), Qt::Key(key));
        QTRY_VERIFY(!keyboard->property("active").toBool());
        QTRY_COMPARE(keyboard->y(), keyboard->parentItem()->height());
        QCOMPARE(app.textOf("locImpIdFieldInput"), typed);
        QVERIFY(app.find("locImpIdFieldInput")->hasActiveFocus());

        QVERIFY(app.tap("locImpIdFieldInput"));
        QTRY_VERIFY(keyboard->property("active").toBool());
    }

    void focusedFieldIsNeverCovered_data()
    {
        QTest::addColumn<QByteArray>("input");
        for (const char* input : {"ipFieldInput", "portaFieldInput", "descricaoFieldInput", "locImpIdFieldInput",
                 "tempoAtencaoFieldInput"})
            QTest::newRow(input) << QByteArray(input);
    }

    void focusedFieldIsNeverCovered()
    {
        QFETCH(QByteArray, input);

        App app;
        QVERIFY(app.start());
        QVERIFY(openSettings(app));
        QQuickItem* keyboard = keyboardOf(app);
        QQuickItem* list = app.find("configuracoesList");
        QVERIFY(keyboard && list);
        // Closed on opening, whatever the previous visit left.
        QVERIFY(!keyboard->property("active").toBool());

        QVERIFY(app.tap(input.constData()));
        QTRY_VERIFY(keyboard->property("active").toBool());
        QQuickItem* field = app.find(input.constData());
        // Once the keyboard has slid up and the list has scrolled, the whole field is in view above it.
        QTRY_VERIFY2(sceneRect(field).bottom() <= sceneRect(keyboard).top() + 0.5
                && sceneRect(field).top() >= sceneRect(list).top() - 0.5
                && sceneRect(field).bottom() <= sceneRect(list).bottom() + 0.5,
            qPrintable(QStringLiteral("field %1, list %2, keyboard top %3")
                           .arg(QString::number(sceneRect(field).top()), QString::number(sceneRect(list).bottom()),
                               QString::number(sceneRect(keyboard).top()))));
        // And the keyboard does cover part of the screen: the test is not vacuous.
        QVERIFY(sceneRect(keyboard).top() < app.window()->height());
    }
};

int main(int argc, char* argv[])
{
    // As the display's main() does for the kitchen: the keyboard inside the window.
    qputenv("QT_IM_MODULE", "qtvirtualkeyboard");
    qputenv("QT_VIRTUALKEYBOARD_DESKTOP_DISABLE", "1");
    QGuiApplication app(argc, argv);
    TestOnScreenKeyboard test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_onscreen_keyboard.moc"

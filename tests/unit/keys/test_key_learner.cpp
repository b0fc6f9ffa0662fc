/*
 * Sends made-up key events to a KeyLearner in a real QQuickWindow and checks which question it has
 * reached and which keys its map holds. One test runs short event lists row by row: sendKeys turns
 * each entry into a press, a repeat or a release, and the window hands it to the focused learner.
 * The other answers the questions to the end and loads the saved file back. Both point
 * XDG_CONFIG_HOME at a temporary directory before the learner is built, and give it the focus
 * before the first key.
 */
#include "app/keys/key_learner.h"
#include "app/keys/key_map_file.h"
#include "support/stdout_capture.h"

#include <QKeyEvent>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <iterator>

#include "support/test_main.h"

namespace test_key_learner {

namespace {

// A key as the platform reports it (X11: scan code and keysym).
struct KeyOfTest {
    // The name used in the event lists. It must not start with +, - or *, which sendKeys takes for
    // a prefix; the plus inside Shift+Tab is harmless.
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    quint32 scanCode;
    // Passed as the event's native virtual key. LCtrl and RCtrl are both Qt::Key_Control, so only
    // this and the scan code tell them apart.
    quint32 keysym;
};

const KeyOfTest kKeys[] = {
    {"LShift", Qt::Key_Shift, Qt::ShiftModifier, 50, 0xffe1},
    {"LCtrl", Qt::Key_Control, Qt::ControlModifier, 37, 0xffe3},
    {"RCtrl", Qt::Key_Control, Qt::ControlModifier, 105, 0xffe4},
    {"LAlt", Qt::Key_Alt, Qt::AltModifier, 64, 0xffe9},
    {"Tab", Qt::Key_Tab, Qt::NoModifier, 23, 0xff09},
    {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, 23, 0xfe20},
    {"Esc", Qt::Key_Escape, Qt::NoModifier, 9, 0xff1b},
    {"1", Qt::Key_1, Qt::NoModifier, 10, 0x31},
    {"F1", Qt::Key_F1, Qt::NoModifier, 67, 0xffbe},
    {"F2", Qt::Key_F2, Qt::NoModifier, 68, 0xffbf},
};

// "+Key" presses, "*Key" presses again as an auto-repeat, "-Key" releases, "Key" presses and releases.
void sendKeys(QWindow* window, const QStringList& events)
{
    for (const QString& event : events) {
        const bool press = !event.startsWith(u'-');
        // A repeat sends no release, so after "+F1", "*F1" the key still counts as held until
        // "-F1".
        const bool release = !event.startsWith(u'+') && !event.startsWith(u'*');
        const bool autoRepeat = event.startsWith(u'*');
        const QString name = event.startsWith(u'+') || event.startsWith(u'-') || autoRepeat ? event.mid(1) : event;
        const KeyOfTest* key = std::find_if(std::begin(kKeys), std::end(kKeys), [&](const KeyOfTest& k) { return name == QLatin1String(k.name); });
        // A misspelt name stops the run here; skipping it would leave a row testing fewer keys
        // than it lists.
        if (key == std::end(kKeys))
            qFatal("no test key %s", qPrintable(name));
        if (press) {
            QKeyEvent down(QEvent::KeyPress, key->key, key->modifiers, key->scanCode, key->keysym, 0, QString(), autoRepeat);
            // sendEvent delivers before it returns, so the learner has handled this key before the
            // next one is made.
            QCoreApplication::sendEvent(window, &down);
        }
        if (release) {
            QKeyEvent up(QEvent::KeyRelease, key->key, key->modifiers, key->scanCode, key->keysym, 0);
            QCoreApplication::sendEvent(window, &up);
        }
    }
}

} // namespace

// The learning mode's questions answered with real key events: taken keys refused, Escape keeps
// the action's keys, and the file written at the end is what the display reads next.
class TestKeyLearner final : public QObject {
    Q_OBJECT

private slots:
    // Keys as the cook presses them, against the first questions (cartao-1, cartao-2, cartao-3):
    // which question is asked after them and the keys each of those actions ends up with.
    void answers_data()
    {
        QTest::addColumn<QStringList>("events");
        // Zero-based: 0 means the first question is still open, 2 that two have been dealt with.
        QTest::addColumn<int>("step");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("a key answers when it goes down") << QStringList{"+F1"} << 1 << QStringList{"F1", "2", "3"};
        QTest::newRow("a held key answers once") << QStringList{"+F1", "*F1", "*F1", "-F1"} << 1 << QStringList{"F1", "2", "3"};
        // Shift going down leaves the question open and Backtab answers it. The later release of
        // Shift must not count as LeftShift for cartao-2, or the step would be 2.
        QTest::newRow("Shift+Tab is one answer") << QStringList{"+LShift", "+Shift+Tab", "-Shift+Tab", "-LShift"} << 1 << QStringList{"Shift+Tab", "2", "3"};
        QTest::newRow("Shift held answers nothing yet") << QStringList{"+LShift", "*LShift"} << 0 << QStringList{"1", "2", "3"};
        QTest::newRow("Shift let go alone answers") << QStringList{"+LShift", "-LShift"} << 1 << QStringList{"LeftShift", "2", "3"};
        QTest::newRow("right Ctrl let go alone answers") << QStringList{"RCtrl"} << 1 << QStringList{"RightCtrl", "2", "3"};
        QTest::newRow("Ctrl+Alt+F2 answers F2") << QStringList{"+LCtrl", "+LAlt", "+F2", "-F2", "-LAlt", "-LCtrl"} << 1 << QStringList{"F2", "2", "3"};
        // Once a second modifier goes down, neither release is an answer; compare the next row,
        // where each is let go before the other is pressed.
        QTest::newRow("Ctrl and Alt together answer nothing") << QStringList{"+LCtrl", "+LAlt", "-LAlt", "-LCtrl"} << 0 << QStringList{"1", "2", "3"};
        QTest::newRow("two modifiers one after the other") << QStringList{"LCtrl", "LShift"} << 2 << QStringList{"LeftCtrl", "LeftShift", "3"};
        QTest::newRow("Escape keeps the keys") << QStringList{"Esc", "F1"} << 2 << QStringList{"1", "F1", "3"};
        // Escape moves on to cartao-2 but leaves "1" with cartao-1, so pressing 1 is refused and
        // the step stays at 1.
        QTest::newRow("a key kept by Escape is taken") << QStringList{"Esc", "1"} << 1 << QStringList{"1", "2", "3"};
        QTest::newRow("a key taken by an answer is refused") << QStringList{"F1", "F1"} << 1 << QStringList{"F1", "2", "3"};
    }
    void answers()
    {
        QFETCH(QStringList, events);
        QFETCH(int, step);
        QFETCH(QStringList, keys);
        QTemporaryDir config;
        QVERIFY(config.isValid());
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        // A failed check returns from the function at once, and the guard still clears the
        // variable. Declared after config, it runs before the directory is removed.
        auto unset = qScopeGuard([] { qunsetenv("XDG_CONFIG_HOME"); });
        QQuickWindow window;
        auto* learner = new KeyLearner(window.contentItem());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The window forwards key events to its active focus item, so without this the learner
        // would not get them.
        learner->forceActiveFocus();
        sendKeys(&window, events);
        QCOMPARE(learner->step(), step);
        QStringList got;
        for (const KeyAction action : {KeyAction::Cartao1, KeyAction::Cartao2, KeyAction::Cartao3}) {
            QStringList names;
            // All keys of an action are joined into one string, so a leftover default beside the
            // new key would show as "F1 1" and fail.
            for (const KeyChord& chord : learner->map().keysOf(action))
                names.append(keyName(chord).value_or("?"));
            got.append(names.join(' '));
        }
        QCOMPARE(got, keys);
    }

    void learnsEveryActionAndWritesTheFile()
    {
        QTemporaryDir config;
        QVERIFY(config.isValid());
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        QQuickWindow window;
        auto* learner = new KeyLearner(window.contentItem());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        learner->forceActiveFocus();
        QSignalSpy finished(learner, &KeyLearner::finished);
        const auto press = [&](int key, bool autoRepeat = false) {
            QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, 0, 0, 0, QString(), autoRepeat);
            QCoreApplication::sendEvent(&window, &event);
        };

        QCOMPARE(learner->prompt(), QString("Pressione a tecla para: selecionar o 1º cartão da tela"));
        press(Qt::Key_F1); // cartao-1
        QCOMPARE(learner->step(), 1);
        press(Qt::Key_F1, true); // held: not an answer
        QCOMPARE(learner->step(), 1);
        // Lets F1 go, so that the next press is a fresh one and is refused for being taken, not
        // ignored for being held.
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_F1, Qt::NoModifier, 0, 0, 0);
        QCoreApplication::sendEvent(&window, &up);
        press(Qt::Key_F1); // taken by cartao-1
        QCOMPARE(learner->step(), 1);
        QVERIFY2(learner->message().contains("já é de \"cartao-1\""), qPrintable(learner->message()));
        press(Qt::Key_Escape); // cartao-2 keeps its "2"
        QCOMPARE(learner->step(), 2);
        testsupport::StdoutCapture console;
        // Each question needs a key that no earlier answer holds, or it would be refused and the
        // run would stop short of total(). The sum relies on Qt numbering its function keys
        // consecutively.
        for (int step = 2; step < learner->total(); ++step)
            press(Qt::Key_F2 + step); // F4, F5 ...: one new key each
        console.take();
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().toBool(), true);
        QVERIFY(learner->done());

        // Read from the disk, not from the learner: had nothing been saved, this would be the
        // default layout and the F1 check below would fail.
        const KeyMap written = key_map_file::load();
        QVERIFY(written == learner->map());
        QCOMPARE(written.action(*keyFromName("F1")), std::optional<KeyAction>(KeyAction::Cartao1));
        QCOMPARE(written.action(*keyFromName("1")), std::optional<KeyAction>()); // replaced by F1
        QCOMPARE(written.action(*keyFromName("2")), std::optional<KeyAction>(KeyAction::Cartao2));
        // Relies on an action's enum value being the index of its question. The loop sent F(step +
        // 2), so an action with the value 10 would hold F12.
        const int finalizar = int(KeyAction::Finalizar);
        QCOMPARE(written.keysOf(KeyAction::Finalizar), (QList<KeyChord>{*keyFromName(QStringLiteral("F%1").arg(finalizar + 2))}));
        qunsetenv("XDG_CONFIG_HOME");
    }
};

KDS_TEST_MAIN(TestKeyLearner)
} // namespace test_key_learner
#include "test_key_learner.moc"

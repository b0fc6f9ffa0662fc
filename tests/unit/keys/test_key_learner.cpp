#include "app/keys/key_learner.h"
#include "app/keys/key_map_file.h"
#include "support/stdout_capture.h"

#include <QKeyEvent>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// The learning mode's questions answered with real key events: taken keys refused, Escape keeps
// the action's keys, and the file written at the end is what the display reads next.
class TestKeyLearner final : public QObject {
    Q_OBJECT

private slots:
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
        press(Qt::Key_F1); // taken by cartao-1
        QCOMPARE(learner->step(), 1);
        QVERIFY(learner->message().contains("cartao-1"));
        press(Qt::Key_Escape); // cartao-2 keeps its "2"
        QCOMPARE(learner->step(), 2);
        testsupport::StdoutCapture console;
        for (int step = 2; step < learner->total(); ++step)
            press(Qt::Key_F2 + step); // F4, F5 ...: one new key each
        console.take();
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().toBool(), true);
        QVERIFY(learner->done());

        const KeyMap written = key_map_file::load();
        QVERIFY(written == learner->map());
        QCOMPARE(written.action(*keyFromName("F1")), std::optional<KeyAction>(KeyAction::Cartao1));
        QCOMPARE(written.action(*keyFromName("1")), std::optional<KeyAction>()); // replaced by F1
        QCOMPARE(written.action(*keyFromName("2")), std::optional<KeyAction>(KeyAction::Cartao2));
        const int finalizar = int(KeyAction::Finalizar);
        QCOMPARE(written.keysOf(KeyAction::Finalizar), (QList<KeyChord>{*keyFromName(QStringLiteral("F%1").arg(finalizar + 2))}));
        qunsetenv("XDG_CONFIG_HOME");
    }
};

QTEST_MAIN(TestKeyLearner)
#include "test_key_learner.moc"

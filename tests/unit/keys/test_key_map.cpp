/*
 * Checks the key map from the event to the file. The first tests turn key events into chords and
 * look them up in the default layout; the next ones read and print key names, parse lines laid
 * over the defaults, and format maps and parse them back. The last one loads and saves the real
 * file under a temporary XDG_CONFIG_HOME and looks at what is printed. Chords and actions are
 * compared mostly as text, so that a failure shows which key or action was found.
 */
#include "app/keys/key_map.h"
#include "app/keys/key_map_file.h"
#include "support/stdout_capture.h"

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMetaEnum>
#include <QTemporaryDir>
#include <QTest>

#include <set>

#include "support/test_main.h"

namespace test_key_map {

namespace {

// For names the tests take for granted: an unknown one ends the run, so callers get a plain chord
// and need not check an optional.
KeyChord key(const char* name)
{
    const auto chord = keyFromName(QString::fromLatin1(name));
    if (!chord)
        qFatal("no key named %s", name);
    return *chord;
}

// A key as a failed comparison shows it.
QString chordText(const std::optional<KeyChord>& chord)
{
    if (!chord)
        return QStringLiteral("none");
    // Holds all three fields of a chord, so equal texts mean equal chords. Keypad 7 gives "key
    // 0x37 keypad side " and then the number of its side.
    return QStringLiteral("key 0x%1%2 side %3").arg(chord->key, 0, 16).arg(chord->keypad ? " keypad" : "").arg(int(chord->side));
}

// Turns a missing action into "-", which the data rows use for a key that does nothing.
QString actionText(const std::optional<KeyAction>& action)
{
    return action ? keyActionName(*action) : QStringLiteral("-");
}

} // namespace

// QtTest calls a slot once for each row of its _data partner, and the rows share no map: each call
// starts from the defaults or from a fresh parse.
class TestKeyMap final : public QObject {
    Q_OBJECT

private slots:
    // What the default layout does with each key of a bump bar or keyboard, as the event gives it.
    void defaultLayout_data()
    {
        QTest::addColumn<int>("qtKey");
        // Held as a plain int, for which QtTest needs no registered type; defaultLayout() casts it
        // back to Qt's flags.
        QTest::addColumn<int>("modifiers");
        // The native key code of the event, which tells left Ctrl from right. 0 stands for a
        // platform that does not report it.
        QTest::addColumn<quint32>("keysym");
        QTest::addColumn<QString>("action");
        const int none = Qt::NoModifier;
        const int pad = Qt::KeypadModifier;
        QTest::newRow("1 selects the first card") << int(Qt::Key_1) << none << 0u << "cartao-1";
        QTest::newRow("9 selects the ninth") << int(Qt::Key_9) << none << 0u << "cartao-9";
        QTest::newRow("keypad 3 as the 3 above the letters") << int(Qt::Key_3) << pad << 0u << "cartao-3";
        QTest::newRow("0 opens the speed page") << int(Qt::Key_0) << none << 0u << "velocidade";
        // Without Num Lock the keypad's 0 arrives as Insert with the keypad flag, so the layout
        // has to know the key under both codes.
        QTest::newRow("keypad 0 without Num Lock too") << int(Qt::Key_Insert) << pad << 0u << "velocidade";
        QTest::newRow("F9 does nothing") << int(Qt::Key_F9) << none << 0u << "-";
        QTest::newRow("left arrow") << int(Qt::Key_Left) << none << 0u << "esquerda";
        QTest::newRow("down arrow") << int(Qt::Key_Down) << none << 0u << "abaixo";
        QTest::newRow("keypad 2 without Num Lock is down") << int(Qt::Key_Down) << pad << 0u << "abaixo";
        QTest::newRow("page up") << int(Qt::Key_PageUp) << none << 0u << "pagina-acima";
        QTest::newRow("page down") << int(Qt::Key_PageDown) << none << 0u << "pagina-abaixo";
        QTest::newRow("home") << int(Qt::Key_Home) << none << 0u << "primeiro";
        QTest::newRow("end") << int(Qt::Key_End) << none << 0u << "ultimo";
        QTest::newRow("return finishes") << int(Qt::Key_Return) << none << 0u << "finalizar";
        QTest::newRow("keypad enter finishes") << int(Qt::Key_Enter) << pad << 0u << "finalizar";
        QTest::newRow("space finishes") << int(Qt::Key_Space) << none << 0u << "finalizar";
        QTest::newRow("left ctrl finishes (X keysym)") << int(Qt::Key_Control) << int(Qt::ControlModifier) << 0xffe3u << "finalizar";
        // With no side reported, Ctrl still has to finish. Only a key known to be the right one is
        // left out, as the next row shows.
        QTest::newRow("ctrl of a platform that does not tell the side") << int(Qt::Key_Control) << int(Qt::ControlModifier) << 0u << "finalizar";
        QTest::newRow("right ctrl does not finish") << int(Qt::Key_Control) << int(Qt::ControlModifier) << 0xffe4u << "-";
        QTest::newRow("tab") << int(Qt::Key_Tab) << none << 0u << "linha-seguinte";
        // Qt reports Tab with Shift held as Key_Backtab, a key of its own, so the two directions
        // differ by key code and not by modifier.
        QTest::newRow("shift+tab") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << 0u << "linha-anterior";
        // On many keyboards plus is typed with Shift, so the Shift flag must not keep the key from
        // being found.
        QTest::newRow("plus") << int(Qt::Key_Plus) << int(Qt::ShiftModifier) << 0u << "avancar-status";
        QTest::newRow("keypad plus") << int(Qt::Key_Plus) << pad << 0u << "avancar-status";
        QTest::newRow("keypad slash") << int(Qt::Key_Slash) << pad << 0u << "rolar-cartao-acima";
        // The same Qt key as the row above. Only the keypad flag differs, and here it decides
        // between an action and none.
        QTest::newRow("slash of the main block does nothing") << int(Qt::Key_Slash) << none << 0u << "-";
        QTest::newRow("keypad star") << int(Qt::Key_Asterisk) << pad << 0u << "rolar-cartao-abaixo";
        QTest::newRow("keypad minus opens the recall view") << int(Qt::Key_Minus) << pad << 0u << "finalizados";
        QTest::newRow("minus of the main block does nothing") << int(Qt::Key_Minus) << none << 0u << "-";
        QTest::newRow("backspace opens the recall view") << int(Qt::Key_Backspace) << none << 0u << "finalizados";
        QTest::newRow("escape is no action") << int(Qt::Key_Escape) << none << 0u << "-";
        QTest::newRow("a letter is no action") << int(Qt::Key_A) << none << 0u << "-";
    }
    void defaultLayout()
    {
        QFETCH(int, qtKey);
        QFETCH(int, modifiers);
        QFETCH(quint32, keysym);
        QFETCH(QString, action);
        const QKeyEvent event(QEvent::KeyPress, qtKey, Qt::KeyboardModifiers(modifiers), 0, keysym, 0);
        QCOMPARE(actionText(KeyMap::defaults().action(KeyChord::fromEvent(event))), action);
    }

    // Names read back to the same key and print the same way.
    void keyNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("qtKey");
        QTest::addColumn<bool>("keypad");
        // Differs from name where two names stand for one key: Backtab is printed as Shift+Tab,
        // and Ctrl as LeftCtrl.
        QTest::addColumn<QString>("printed");
        QTest::newRow("Return") << "Return" << int(Qt::Key_Return) << false << "Return";
        QTest::newRow("keypad Enter") << "Enter" << int(Qt::Key_Enter) << true << "Enter";
        QTest::newRow("Shift+Tab prints as itself") << "Shift+Tab" << int(Qt::Key_Backtab) << false << "Shift+Tab";
        QTest::newRow("Backtab is Shift+Tab") << "Backtab" << int(Qt::Key_Backtab) << false << "Shift+Tab";
        QTest::newRow("Ctrl is the left one") << "Ctrl" << int(Qt::Key_Control) << false << "LeftCtrl";
        // Has the same Qt key and keypad flag as the Ctrl row; the printed name is what shows that
        // the side was kept.
        QTest::newRow("RightCtrl") << "RightCtrl" << int(Qt::Key_Control) << false << "RightCtrl";
        QTest::newRow("keypad minus") << "Num-" << int(Qt::Key_Minus) << true << "Num-";
        QTest::newRow("keypad 7") << "Num7" << int(Qt::Key_7) << true << "Num7";
        QTest::newRow("F5") << "F5" << int(Qt::Key_F5) << false << "F5";
        QTest::newRow("letter") << "B" << int(Qt::Key_B) << false << "B";
        QTest::newRow("plus") << "+" << int(Qt::Key_Plus) << false << "+";
        QTest::newRow("page down") << "PageDown" << int(Qt::Key_PageDown) << false << "PageDown";
    }
    void keyNames()
    {
        QFETCH(QString, name);
        QFETCH(int, qtKey);
        QFETCH(bool, keypad);
        QFETCH(QString, printed);
        const auto chord = keyFromName(name);
        QVERIFY(chord);
        QCOMPARE(chord->key, qtKey);
        QCOMPARE(chord->keypad, keypad);
        QCOMPARE(keyName(*chord), std::optional<QString>(printed));
    }

    void unknownKeyNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << "";
        QTest::newRow("made up") << "Bump";
        // A chord is a single key. Shift+Tab is accepted because it stands for the one key
        // Backtab, but Ctrl+A has no such key.
        QTest::newRow("two keys") << "Ctrl+A";
        QTest::newRow("a sequence") << "A, B";
        QTest::newRow("Num alone") << "Num";
    }
    void unknownKeyNames()
    {
        QFETCH(QString, name);
        QVERIFY(!keyFromName(name));
    }

    // A file's lines over the defaults: which action three keys end up with, and what is reported.
    void parsing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("actions"); // of Return, F1 and 1
        QTest::addColumn<int>("problems");
        QTest::newRow("empty file keeps the defaults") << "" << QStringList{"finalizar", "-", "cartao-1"} << 0;
        QTest::newRow("comments and blank lines") << "# teclas\n\n   # nada\n" << QStringList{"finalizar", "-", "cartao-1"} << 0;
        // A line replaces the action's keys and does not add to them: Return, which finishes by
        // default, is left without an action.
        QTest::newRow("finish moved to F1") << "finalizar = F1\n" << QStringList{"-", "finalizar", "cartao-1"} << 0;
        // A key belongs to one action at a time. Naming 1 here takes it from cartao-1, and that is
        // not reported as a problem.
        QTest::newRow("a key taken from another action") << "finalizar = 1 Return\n" << QStringList{"finalizar", "-", "finalizar"} << 0;
        QTest::newRow("empty list leaves the action without keys") << "finalizar =\n" << QStringList{"-", "-", "cartao-1"} << 0;
        QTest::newRow("comment after the keys") << "finalizados = F1 # recall\n" << QStringList{"finalizar", "finalizados", "cartao-1"} << 0;
        // The skipped line must not hold on to its key: F1 is still free for finalizar on the next
        // line. Only the first line is counted.
        QTest::newRow("unknown action skipped") << "bump = F1\nfinalizar = F1\n" << QStringList{"-", "finalizar", "cartao-1"} << 1;
        QTest::newRow("unknown key skipped, the others kept") << "finalizar = F1 Bump\n" << QStringList{"-", "finalizar", "cartao-1"} << 1;
        QTest::newRow("line without equals") << "finalizar F1\n" << QStringList{"finalizar", "-", "cartao-1"} << 1;
        // The carriage return must not become part of the last key name. The first line frees
        // Return, the second gives it to cartao-1, and 1, its old key, ends up with nothing.
        QTest::newRow("windows line ends") << "finalizar = F1\r\ncartao-1 = Return\r\n" << QStringList{"cartao-1", "finalizar", "-"} << 0;
        // F1 is freed again by the second line. F2 now finishes, but it is not one of the three
        // keys looked at, so no finalizar appears in the list.
        QTest::newRow("the later line wins") << "finalizar = F1\nfinalizar = F2\n" << QStringList{"-", "-", "cartao-1"} << 0;
    }
    void parsing()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, actions);
        QFETCH(int, problems);
        const KeyMapParse parse = parseKeyMap(text);
        const QStringList got{actionText(parse.map.action(key("Return"))), actionText(parse.map.action(key("F1"))),
                              actionText(parse.map.action(key("1")))};
        QCOMPARE(got, actions);
        QCOMPARE(parse.problems.size(), problems);
    }

    void formattedMapReadsBackTheSame()
    {
        KeyMap map = KeyMap::defaults();
        // RightCtrl is here for its side: written as plain Ctrl it would read back as the left
        // one, and the maps would differ.
        map.bind(KeyAction::Finalizar, {key("F12"), key("RightCtrl")});
        // An action without keys still needs its line. Parsing starts from the defaults, so if the
        // line were left out, cartao-1 would get its 1 back.
        map.bind(KeyAction::Cartao1, {});
        const KeyMapParse parse = parseKeyMap(formatKeyMap(map));
        QVERIFY2(parse.problems.isEmpty(), qPrintable(parse.problems.join('\n')));
        QVERIFY(parse.map == map);
        // Makes the check above mean something: a parser that ignored the text and returned the
        // defaults would fail here.
        QVERIFY(!(parse.map == KeyMap::defaults()));
        // Every action is written, so the file shows the whole layout.
        for (const KeyAction action : allKeyActions())
            QVERIFY(formatKeyMap(map).contains(keyActionName(action) + " ="));
    }

    // Every key the learning mode can take (every key Qt names, on the main block and the keypad,
    // Ctrl, Shift and Alt on either side, and a few letters of other alphabets) is written to the
    // file under a name that reads back as the same key.
    void everyLearnableKeyReadsBack_data()
    {
        QTest::addColumn<int>("qtKey");
        QTest::addColumn<bool>("keypad");
        QTest::addColumn<int>("side");
        // A set, because some names in Qt's enum share a value, such as Key_Any and Key_Space;
        // each value is tried once.
        std::set<int> keys{0x416 /* Ж */, 0x3a9 /* Ω */, 0x5d0 /* א */};
        const QMetaEnum names = QMetaEnum::fromType<Qt::Key>();
        for (int i = 0; i < names.keyCount(); ++i)
            keys.insert(names.value(i));
        // Counted so that a keyName() that turned down nearly every key fails the check at the
        // end, instead of leaving a handful of rows that pass.
        int learnable = 0;
        for (const int qtKey : keys) {
            for (const bool keypad : {false, true}) {
                // Only Ctrl, Shift and Alt come with a side.
                const bool sided = qtKey == Qt::Key_Control || qtKey == Qt::Key_Shift || qtKey == Qt::Key_Alt;
                // Any is used for the keys without a side. Ctrl, Shift and Alt get a row for each
                // side, since the two are different keys to the map.
                for (const KeySide side : sided ? QList{KeySide::Left, KeySide::Right} : QList{KeySide::Any}) {
                    const KeyChord chord{qtKey, keypad, side};
                    const std::optional<QString> name = keyName(chord);
                    // A key without a name could not be written to the file, so it does not count
                    // as learnable and gets no row.
                    if (!name)
                        continue;
                    ++learnable;
                    QTest::addRow("%s (0x%x%s)", qPrintable(*name), qtKey, keypad ? " keypad" : "")
                        << qtKey << keypad << int(side);
                }
            }
        }
        // The keys a bump bar sends are among them.
        QVERIFY(learnable > 200);
    }
    void everyLearnableKeyReadsBack()
    {
        QFETCH(int, qtKey);
        QFETCH(bool, keypad);
        QFETCH(int, side);
        const KeyChord chord{qtKey, keypad, KeySide(side)};
        // The name can be dereferenced unchecked because the data function adds rows only for
        // chords that have one.
        QCOMPARE(chordText(keyFromName(*keyName(chord))), chordText(chord));
        KeyMap map = KeyMap::defaults();
        map.bind(KeyAction::Finalizar, {chord});
        const QString text = formatKeyMap(map);
        // The name now has to survive the file's own syntax as well. A key named with # or = could
        // be cut off as a comment or split the line in the wrong place.
        const KeyMapParse parse = parseKeyMap(text);
        QVERIFY2(parse.problems.isEmpty(), qPrintable(parse.problems.join('\n')));
        // Names in a list are separated by blanks, so a name with a blank in it would come back as
        // two keys or as a problem.
        QCOMPARE(parse.map.keysOf(KeyAction::Finalizar).size(), 1);
        QCOMPARE(chordText(parse.map.keysOf(KeyAction::Finalizar).first()), chordText(chord));
        // The other actions are compared too, in case the new key upset one of their lines.
        QVERIFY(parse.map == map);
    }

    void everyActionHasANameAndDescription()
    {
        QStringList names;
        for (const KeyAction action : allKeyActions()) {
            // The name has to lead back to the same action, since that is how a line of the file
            // finds the action it sets.
            QCOMPARE(keyActionFromName(keyActionName(action)), std::optional<KeyAction>(action));
            QVERIFY(!keyActionDescription(action).isEmpty());
            names.append(keyActionName(action));
        }
        // The list gets shorter if two actions share a name, so equal sizes mean that the names
        // are all different.
        names.removeDuplicates();
        QCOMPARE(names.size(), qsizetype(allKeyActions().size()));
    }

    // The installer's file under the configuration directory: read at start, bad lines reported on
    // the console and left out.
    void fileUnderTheConfigurationDirectory()
    {
        QTemporaryDir config;
        QVERIFY(config.isValid());
        // Set before the first call to path(), so that loading and saving stay inside the
        // temporary directory and leave the user's own layout alone.
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        QCOMPARE(key_map_file::path(), config.path() + "/korvel-kds/teclas.conf");

        // No file: the defaults, and nothing said.
        testsupport::StdoutCapture quiet;
        QVERIFY(key_map_file::load() == KeyMap::defaults());
        QCOMPARE(quiet.take(), QByteArray());

        // Opening a QFile for writing does not create missing folders, and the temporary directory
        // starts out empty.
        QVERIFY(QDir().mkpath(config.path() + "/korvel-kds"));
        QFile file(key_map_file::path());
        QVERIFY(file.open(QIODevice::WriteOnly));
        // One good line, one with an unknown action, and one that pairs a known key with an
        // unknown one. The last must be reported and still bind Num-.
        file.write("finalizar = F1\nbump = F2\nfinalizados = Num- Tecla\n");
        file.close();
        testsupport::StdoutCapture console;
        const KeyMap loaded = key_map_file::load();
        const QString said = QString::fromUtf8(console.take());
        QCOMPARE(actionText(loaded.action(key("F1"))), QString("finalizar"));
        // Return finished by default and lost that when the file gave finalizar a list of its own.
        QCOMPARE(actionText(loaded.action(key("Return"))), QString("-"));
        QCOMPARE(actionText(loaded.action(key("Num-"))), QString("finalizados"));
        // Each bad line prints exactly one line, and the good one prints nothing.
        QCOMPARE(said.count('\n'), 2);
        // Lines are counted from 1: bump stands on the second line of the text written above.
        QVERIFY2(said.contains("linha 2") && said.contains("\"bump\""), qPrintable(said));
        QVERIFY2(said.contains("linha 3") && said.contains("\"Tecla\""), qPrintable(said));

        // What the learning mode writes is what the next start reads.
        KeyMap learned = KeyMap::defaults();
        // F9 has no action by default, so binding it takes no key from another action. The save
        // replaces the file written above, and anything left of that one would make the loaded map
        // differ.
        learned.bind(KeyAction::Finalizar, {key("F9")});
        QVERIFY(key_map_file::save(learned));
        QVERIFY(key_map_file::load() == learned);
        qunsetenv("XDG_CONFIG_HOME");
    }
};

KDS_TEST_MAIN(TestKeyMap)
} // namespace test_key_map
#include "test_key_map.moc"

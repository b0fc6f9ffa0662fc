/*
 * Checks the display's language from the code a person may type to the texts a cook reads. Pure
 * functions come first: languageCode() reduces typed text to a supported code, and pickLanguage()
 * settles between the environment and the stored choice. DisplayLanguage then makes a code current
 * for the running program, so the tests look for its effect in translated strings, in the default
 * QLocale and in a real card. The last test runs follow() against a store on disk and reads the
 * outcome from the console as well as from current(). What apply() changes is shared by the whole
 * process, so each test that depends on a language applies it first.
 */
#include "display_fixture.h"

#include "app/language/display_language.h"
#include "app/language/language_choice.h"
#include "app/modules/home/domain/entities/pedidos.h"
#include "app/modules/home/presenter/home_rules.h"
#include "app/shared/localstorage/local_storage_hive.h"
#include "support/stdout_capture.h"
#include "support/test_support.h"

#include <QLocale>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

#include <qcoro/qcorotask.h>

#include "support/test_main.h"

namespace test_display_language {

using displaytest::Fixture;

namespace {
// Table 12 with five lines, so the card also says how many are out of sight.
Pedidos pedidoWithFiveLines()
{
    // The lines get KDSItemId 401 to 405, and the tile names are built from these ids. Only the
    // first is cancelled, so produtoTile_401 is the one whose text must carry the translated
    // prefix.
    nlohmann::json itens = nlohmann::json::array();
    for (int k = 0; k < 5; ++k)
        itens.push_back({{"KDSItemId", 401 + k}, {"Sequencia", k + 1}, {"NovoProduto", 1}, {"Qtd", 1},
            {"Descricao", "Item " + std::to_string(k)}, {"Cancelado", k == 0 ? 1 : 0}, {"TempoLancto", "00:05"}});
    return Pedidos::fromJson({{"KDSPedidoId", 40}, {"Origem", "M"}, {"Identificacao", "12"}, {"SubIdentificacao", ""},
        {"SenhaPainel", 31}, {"QtdItensPedido", 5}, {"ItensPedido", itens}});
}
} // namespace

class TestDisplayLanguage final : public QObject {
    Q_OBJECT

private slots:
    void languageCodes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("code"); // null: not understood
        // Accepted spellings collapse to three codes: pt_BR keeps its region, while en and es drop
        // theirs, so es_MX reads as es.
        QTest::newRow("pt_BR") << "pt_BR" << "pt_BR";
        QTest::newRow("bare pt") << "pt" << "pt_BR";
        QTest::newRow("en") << "en" << "en";
        QTest::newRow("region and case") << " EN-us " << "en";
        QTest::newRow("es_MX") << "es_MX" << "es";
        QTest::newRow("French") << "fr" << QString();
        QTest::newRow("a word") << "english" << QString();
        // A separator must have something after it: "es" would be understood, yet "es_" is refused
        // rather than cut down to es.
        QTest::newRow("a dangling separator") << "es_" << QString();
        QTest::newRow("empty") << "" << QString();
    }
    void languageCodes()
    {
        QFETCH(QString, typed);
        QFETCH(QString, code);
        const std::optional<QString> read = language::languageCode(typed);
        // Null, not empty, marks a refusal in the table. A column filled from "" would count as an
        // expected code, because an empty QString built from a literal is not null.
        QCOMPARE(read.has_value(), !code.isNull());
        if (read)
            QCOMPARE(*read, code);
    }

    // The variable wins; what is not understood is said and passed over; nothing chosen is Portuguese.
    void pick_data()
    {
        QTest::addColumn<QString>("environment");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("code");
        // The problem is reported apart from the result. With klingon over a stored es the pick is
        // still es, but the problem text must be filled, so a good code alone does not mean that
        // both inputs were understood.
        QTest::addColumn<bool>("problem");
        QTest::newRow("nothing") << "" << "" << "pt_BR" << false;
        QTest::newRow("stored") << "" << "es" << "es" << false;
        QTest::newRow("variable over stored") << "en" << "es" << "en" << false;
        QTest::newRow("unknown variable, stored") << "klingon" << "es" << "es" << true;
        QTest::newRow("unknown stored") << "" << "xx" << "pt_BR" << true;
    }
    void pick()
    {
        QFETCH(QString, environment);
        QFETCH(QString, stored);
        QFETCH(QString, code);
        QFETCH(bool, problem);
        const language::LanguagePick pick = language::pickLanguage(environment, stored);
        QCOMPARE(pick.code, code);
        QCOMPARE(!pick.problem.isEmpty(), problem);
    }

    // The display's own texts change with the language; the server's texts (the line descriptions)
    // never do.
    void cardAndBannerInEachLanguage_data()
    {
        // Besides the words, the clock format follows the language: the same moment reads 14:32:05
        // in Portuguese and Spanish and 2:32:05 PM in English.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("identificacao");
        QTest::addColumn<QString>("finish");
        QTest::addColumn<QString>("firstLine");
        QTest::addColumn<QString>("banner");
        QTest::newRow("pt_BR") << "pt_BR" << "Mesa 12\nPainel:31" << "Finalizar" << "Cancelado: Item 0"
                               << QStringLiteral("Sem conexão com o servidor desde 14:32:05 (há 0:42) — pedidos de 14:32:00 — 2 ações na fila");
        QTest::newRow("en") << "en" << "Table 12\nPanel:31" << "Done" << "Cancelled: Item 0"
                            << QStringLiteral("No connection to the server since 2:32:05 PM (0:42 ago) — orders from 2:32:00 PM — 2 actions queued");
        QTest::newRow("es") << "es" << "Mesa 12\nPanel:31" << "Finalizar" << "Cancelado: Item 0"
                            << QStringLiteral("Sin conexión con el servidor desde 14:32:05 (hace 0:42) — pedidos de 14:32:00 — 2 acciones en cola");
    }
    void cardAndBannerInEachLanguage()
    {
        QFETCH(QString, code);
        QFETCH(QString, identificacao);
        QFETCH(QString, finish);
        QFETCH(QString, firstLine);
        QFETCH(QString, banner);
        // Declared before the fixture, so it is destroyed after it and the language outlives the
        // card. It is also applied before the banner and the card are made, so both are built in
        // the language under test.
        DisplayLanguage language;
        QVERIFY(language.apply(code));
        QCOMPARE(language.current(), code);

        // The banner's numbers come from this moment: 42 seconds later gives "0:42", 5 seconds
        // earlier gives the orders' time of 14:32:00, and the final 2 is the count of queued
        // actions.
        const QDateTime since(QDate(2026, 12, 17), QTime(14, 32, 5));
        QCOMPARE(home_rules::outageBanner({}, since, since.addSecs(42), since.addSecs(-5), 2), banner);

        Fixture fixture;
        QQuickItem* card = fixture.harness.create(QStringLiteral("CardKds { width: 420; height: 300 }"),
            {{"pedido", QVariant::fromValue(pedidoWithFiveLines())}});
        QVERIFY(card);
        QCOMPARE(testsupport::findItem(card, "cardIdentificacao")->property("sourceText").toString(), identificacao);
        QCOMPARE(testsupport::findItem(card, "finalizarText")->property("sourceText").toString(), finish);
        QQuickItem* first = nullptr;
        // The tile may not be there as soon as the card is, so it is polled for. The assignment
        // inside the macro keeps the pointer from the attempt that succeeded.
        QTRY_VERIFY((first = testsupport::findItem(card, "produtoTile_401")));
        QVERIFY(testsupport::findItem(first, "produtoDescricao"));
        // Only the prefix may differ between rows: "Cancelado: Item 0" becomes "Cancelled: Item
        // 0", with the server's "Item 0" untouched.
        QCOMPARE(testsupport::findItem(first, "produtoDescricao")->property("sourceText").toString(), firstLine);
    }

    // Back to Portuguese: the translation goes and the locale with it.
    void applyingPortugueseUndoesAnother()
    {
        DisplayLanguage language;
        QVERIFY(language.apply(QStringLiteral("en")));
        // A default-constructed QLocale is the program's default locale, so this sees what apply()
        // set for everyone and not a value kept inside the object.
        QCOMPARE(QLocale().language(), QLocale::English);
        QCOMPARE(QCoreApplication::translate("CardKds", "Mesa"), QStringLiteral("Table"));
        QVERIFY(language.apply(QStringLiteral("pt_BR")));
        QCOMPARE(QLocale().language(), QLocale::Portuguese);
        // Qt returns the source text when no translator knows it. A leftover English translator
        // would still answer "Table" here.
        QCOMPARE(QCoreApplication::translate("CardKds", "Mesa"), QStringLiteral("Mesa"));
    }

    void storedChoiceAndTheVariable_data()
    {
        QTest::addColumn<QString>("environment");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("code");
        // Holds a fragment of the console output. In the rows with an accepted choice it names the
        // source too, which tells a stored es from one given by the variable.
        QTest::addColumn<QByteArray>("console");
        QTest::newRow("stored Spanish") << "" << "es" << "es" << QByteArray("Idioma: es (armazenado)");
        QTest::newRow("the variable wins") << "en" << "es" << "en" << QByteArray("Idioma: en (KDS_LANGUAGE)");
        QTest::newRow("nothing stored") << "" << "" << "pt_BR" << QByteArray("Idioma: pt_BR (padrão)");
        QTest::newRow("unknown variable") << "fr" << "" << "pt_BR" << QByteArray("KDS_LANGUAGE=\"fr\" desconhecido");
    }
    void storedChoiceAndTheVariable()
    {
        QFETCH(QString, environment);
        QFETCH(QString, stored);
        QFETCH(QString, code);
        QFETCH(QByteArray, console);
        // A fresh directory for each row keeps a language stored by one row from being read by the
        // next.
        QTemporaryDir directory;
        QVERIFY(directory.isValid());
        LocalStorageHive store(directory.path());
        // With nothing to store the key is not written at all, so that row covers an absent entry
        // and not an empty one.
        if (!stored.isEmpty())
            QCoro::waitFor(store.put(QStringLiteral("idioma"), stored));
        DisplayLanguage language;
        QByteArray printed;
        {
            // The capture lives only in this block, and its text is taken before the block ends.
            // The comparisons below then report their results with no capture in place.
            testsupport::StdoutCapture capture;
            // Waits until the coroutine has finished, so both current() and the printed text are
            // final when they are compared.
            QCoro::waitFor(language.follow(environment, store));
            printed = capture.take();
        }
        QCOMPARE(language.current(), code);
        QVERIFY2(printed.contains(console), printed.constData());
    }
};

KDS_TEST_MAIN(TestDisplayLanguage)
} // namespace test_display_language
#include "test_display_language.moc"

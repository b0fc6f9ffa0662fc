/*
 * Pins down how warning terms are parsed and matched in order texts. A list is parsed into terms
 * of two kinds: allergy words, and modifiers written with a trailing ellipsis that take in the
 * words after them. findHits then returns the text's own words in capitals, in separate lists for
 * the two kinds. The tests go from the matcher with built-in lists to the parser, a custom list, a
 * whole order line and last the cache in front of the matcher. Most cases are table rows, and a
 * new matching rule belongs there as a row.
 */
#include "app/shared/marks/warning_terms.h"

#include <QTest>

#include "support/test_main.h"

namespace test_warning_terms {

using namespace warning_marks;

class TestWarningTerms final : public QObject {
    Q_OBJECT

private slots:
    // What a text of the server wears with the built-in list of an English or Spanish display.
    void matching_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("allergies");
        QTest::addColumn<QStringList>("without");
        const QStringList none;
        QTest::newRow("plain word") << "Omelete de ovo" << QStringList {"OVO"} << none;
        // A hit shows the word as the text has it, in capitals, and not the term: the term for
        // "ovo" yields OVOS here.
        QTest::newRow("capitals and plural") << "OMELETE 3 OVOS" << QStringList {"OVOS"} << none;
        // "NOVO" contains "ovo", but a term has to begin and end at word boundaries.
        QTest::newRow("inside a word is nothing") << "Pizza NOVO sabor" << none << none;
        QTest::newRow("accent left out in the text") << "Pao sem gluten" << QStringList {"GLUTEN"} << QStringList {"SEM GLUTEN"};
        QTest::newRow("accent in the text, not in the term") << "Pão de queijo com GERGELIM e mani" << QStringList {"GERGELIM", "MANI"} << none;
        // Accents are ignored when comparing but kept in the hit, so "maní" comes back as MANÍ
        // while "mani" in the row above stays MANI.
        QTest::newRow("accent only in the text") << "torta de nuez y maní" << QStringList {"NUEZ", "MANÍ"} << none;
        QTest::newRow("plural -ão to -ões") << "Risoto de camarões" << QStringList {"CAMARÕES"} << none;
        QTest::newRow("plural -m to -ns") << "Mix de amendoins" << QStringList {"AMENDOINS"} << none;
        QTest::newRow("plural -y to -ies") << "Customer allergies: see note" << QStringList {"ALLERGIES"} << none;
        // The plural changes the stem and does not just add letters: "nuez" drops its z and takes
        // "ces".
        QTest::newRow("plural -z to -ces") << "Helado con nueces" << QStringList {"NUECES"} << none;
        QTest::newRow("plural -ón to -ones") << "Camarones al ajillo" << QStringList {"CAMARONES"} << none;
        // "Ovomaltine" starts with "ovo", but the rest, "maltine", is no plural ending.
        QTest::newRow("a longer word is not a plural") << "Ovomaltine gelado" << none << none;
        QTest::newRow("multiword term") << "Paella de frutos do mar" << QStringList {"FRUTOS DO MAR"} << none;
        QTest::newRow("multiword term across a line break") << "frutos\ndo mar" << QStringList {"FRUTOS DO MAR"} << none;
        QTest::newRow("multiword term needs every word") << "frutos do bosque" << none << none;
        // Repeats are found without regard to case, and the word is listed once.
        QTest::newRow("said once") << "Leite, LEITE e leite" << QStringList {"LEITE"} << none;
        // Hits keep the order of the text.
        QTest::newRow("allergy word itself") << "ALERGIA A CAMARÃO" << QStringList {"ALERGIA", "CAMARÃO"} << none;
        QTest::newRow("gender") << "cliente alérgica" << QStringList {"ALÉRGICA"} << none;
        QTest::newRow("SEM at the start") << "SEM CEBOLA" << none << QStringList {"SEM CEBOLA"};
        QTest::newRow("sem inside the text") << "X-Burger sem tomate" << none << QStringList {"SEM TOMATE"};
        QTest::newRow("SEM inside a word is nothing") << "SEMENTE DE ABOBORA" << none << none;
        QTest::newRow("a word ending in sem is nothing") << "Ensem salada" << none << none;
        QTest::newRow("sem at the end asks nothing") << "Pizza sem" << none << none;
        QTest::newRow("sem before a number asks nothing") << "Combo sem 2" << none << none;
        // A one-letter word says little alone, so the hit runs on to the next word: SEM O MOLHO,
        // not SEM O.
        QTest::newRow("a short word brings the next") << "sem o molho" << none << QStringList {"SEM O MOLHO"};
        QTest::newRow("Spanish") << "Sin sal" << none << QStringList {"SIN SAL"};
        QTest::newRow("English no") << "NO ONIONS" << none << QStringList {"NO ONIONS"};
        QTest::newRow("English number sign") << "Combo No. 5" << none << none;
        // "nos" would be the plural of "no" under the rules for allergy words; modifiers match
        // only as written.
        QTest::newRow("a modifier has no plural") << "nos fundos" << none << none;
        // The two kinds are searched independently, so one phrase can give a hit in both lists.
        QTest::newRow("both marks") << "SEM AMENDOIM" << QStringList {"AMENDOIM"} << QStringList {"SEM AMENDOIM"};
        // The first hit ends before the comma, and the second "sem" starts its own.
        QTest::newRow("two modifiers") << "sem cebola, sem tomate" << none << QStringList {"SEM CEBOLA", "SEM TOMATE"};
        QTest::newRow("nothing") << "Filé ao ponto" << none << none;
        QTest::newRow("empty") << "" << none << none;
    }
    void matching()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, allergies);
        QFETCH(QStringList, without);
        // The Spanish list is used because it has "no" as a modifier, which the "English no" row
        // needs; the Portuguese list would find nothing there.
        const Hits hits = findHits(defaultTerms(QStringLiteral("es")), text);
        QCOMPARE(hits.allergies, allergies);
        QCOMPARE(hits.without, without);
    }

    // "no" is Portuguese for "in the": a Portuguese display leaves it out of its built-in list.
    void portugueseNo_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("without");
        QTest::newRow("Portuguese") << "pt_BR" << QStringList();
        QTest::newRow("English") << "en_US" << QStringList {"NO PONTO"};
        QTest::newRow("Spanish") << "es_ES" << QStringList {"NO PONTO"};
    }
    void portugueseNo()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, without);
        QCOMPARE(findHits(defaultTerms(language), QStringLiteral("Carne no ponto")).without, without);
        // "sem" and "sin" are modifiers whatever the language.
        QCOMPARE(findHits(defaultTerms(language), QStringLiteral("sin hielo")).without, QStringList {"SIN HIELO"});
    }

    void parsing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("allergies");
        QTest::addColumn<int>("without");
        QTest::addColumn<QStringList>("skipped");
        // Covers trimming, a CRLF line end and both spellings of the ellipsis, the single
        // character and three dots. "leite" and "ovo" make two allergy terms, "sem" and "sin" two
        // modifiers.
        QTest::newRow("terms, comments and blank lines") << "# lista\nleite\n\n  ovo  \nsem …\r\nsin ...\n" << 2 << 2 << QStringList();
        // The length is judged without the ellipsis, so "E …" counts as one letter. Skipped
        // entries keep their ellipsis, so a message can quote the line as the user wrote it.
        QTest::newRow("single letters skipped") << "a\nleite\nE …\n" << 1 << 0 << QStringList {"a", "E …"};
        QTest::newRow("an ellipsis alone is an empty term") << "…\n...\nleite" << 1 << 0 << QStringList {"…", "..."};
        QTest::newRow("punctuation alone is an empty term") << "--\nleite" << 1 << 0 << QStringList {"--"};
        // Duplicates are compared without case or accents, so all three lines are one term.
        QTest::newRow("said twice, kept once") << "Leite\nleite\nLÉITE" << 1 << 0 << QStringList();
        QTest::newRow("two letters are a term") << "no …" << 0 << 1 << QStringList();
    }
    void parsing()
    {
        QFETCH(QString, text);
        QFETCH(int, allergies);
        QFETCH(int, without);
        QFETCH(QStringList, skipped);
        const ParsedTerms parsed = parseTerms(text);
        const auto count = [&](Kind kind) {
            return static_cast<int>(std::count_if(parsed.terms.begin(), parsed.terms.end(), [&](const Term& t) { return t.kind == kind; }));
        };
        QCOMPARE(count(Kind::Allergy), allergies);
        QCOMPARE(count(Kind::Without), without);
        QCOMPARE(parsed.skipped, skipped);
    }

    // A list's own terms match as the built-in ones do; a term of the list is not matched everywhere.
    void ownList()
    {
        // "x" is dropped as a single letter, so the "x" in the text below gives no hit. Neither
        // does "ovo", which this list lacks. PIMENTAS shows that plurals work for custom terms
        // too.
        const std::vector<Term> terms = parseTerms(QStringLiteral("Pimenta\nsans …\nx\n")).terms;
        const Hits hits = findHits(terms, QStringLiteral("Sans piment, PIMENTAS x ovo"));
        QCOMPARE(hits.allergies, QStringList {"PIMENTAS"});
        QCOMPARE(hits.without, QStringList {"SANS PIMENT"});
    }

    // Each of a line's texts is asked on its own: a term never runs from one note into the next.
    void lineTexts()
    {
        // A local type is enough for hitsOfLine, which works on any line type that has the members
        // it reads, under these names.
        struct Line {
            std::optional<QString> descricao, modoPreparo1, modoPreparo2, modoPreparo3, modoPreparo4, modoPreparo5;
        };
        // "Salada frutos" and "do mar" would form FRUTOS DO MAR if the texts were joined. Null and
        // absent texts in between must do no harm. The result holds OVO but no OVOS, although the
        // last text says "ovos".
        const Line line {QStringLiteral("Salada frutos"), QString(), QStringLiteral("do mar"), std::nullopt,
            QStringLiteral("SEM OVO"), QStringLiteral("ovos cozidos")};
        const std::vector<Term> terms = defaultTerms(QStringLiteral("pt_BR"));
        const Hits hits = hitsOfLine(line, [&](const QString& text) { return findHits(terms, text); });
        QCOMPARE(hits.allergies, QStringList {"OVO"});
        QCOMPARE(hits.without, QStringList {"SEM OVO"});
    }

    void cacheRemembersAndStaysBounded()
    {
        HitCache cache(defaultTerms(QStringLiteral("pt_BR")));
        QCOMPARE(cache.hits(QStringLiteral("sem ovo")).without, QStringList {"SEM OVO"});
        // Asking for the same text again must give the full answer from the same entry, so the
        // size stays at 1.
        QCOMPARE(cache.hits(QStringLiteral("sem ovo")).allergies, QStringList {"OVO"});
        QCOMPARE(cache.size(), 1);
        // With "sem ovo" already stored, these distinct texts come to 11 more than the capacity.
        // They hold no term, so texts without hits are covered by the limit as well.
        for (int i = 0; i < HitCache::kCapacity + 10; ++i)
            (void)cache.hits(QString::number(i));
        // Only the upper bound is fixed here; which entries are dropped, and how many at once, is
        // left open.
        QVERIFY(cache.size() <= HitCache::kCapacity);
    }
};

KDS_TEST_APPLESS_MAIN(TestWarningTerms)
} // namespace test_warning_terms
#include "test_warning_terms.moc"

/*
 * Checks the text shown for a quantity, from JSON number to finished string.
 * JsonObjectReader::toNumber builds the Number and fraction() writes it out, so a row covers both
 * steps at once. Three of the values turn into fractions; the others keep the spelling of their
 * kind, integer or real.
 */
#include "app/shared/functions/fraction_converter.h"
#include "app/shared/json/json_object_reader.h"

#include <QTest>

#include <nlohmann/json.hpp>

#include "support/test_main.h"

namespace test_fraction {

class TestFraction final : public QObject {
    Q_OBJECT

private slots:
    // Quantities come from the wire, so each row is a JSON number as the server writes it.
    void fraction_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("expected");
        QTest::newRow("quarter") << "0.25" << "1/4";
        QTest::newRow("third as the back office writes it") << "0.333" << "1/3";
        QTest::newRow("half") << "0.5" << "1/2";
        QTest::newRow("half with exponent") << "5e-1" << "1/2";
        QTest::newRow("0.3333 is no third") << "0.3333" << "0.3333";
        QTest::newRow("0.33 is no third") << "0.33" << "0.33";
        // 1 and 1.0 are equal in value but must print differently, so Number has to remember which
        // kind the JSON held; going through a double would lose that.
        QTest::newRow("integer 1") << "1" << "1";
        QTest::newRow("real 1.0") << "1.0" << "1.0";
        QTest::newRow("integer 2") << "2" << "2";
        QTest::newRow("real 2.0") << "2.0" << "2.0";
        QTest::newRow("0.75") << "0.75" << "0.75";
        QTest::newRow("2.5") << "2.5" << "2.5";
        QTest::newRow("1.5") << "1.5" << "1.5";
        QTest::newRow("integer 0") << "0" << "0";
        QTest::newRow("negative") << "-3" << "-3";
        // Beyond 32 bits (at most 2147483647), so a narrower integer on the way would change the
        // digits.
        QTest::newRow("large integer") << "123456789012" << "123456789012";
    }
    void fraction()
    {
        QFETCH(QString, json);
        QFETCH(QString, expected);
        const Number qtd = JsonObjectReader::toNumber(nlohmann::json::parse(json.toStdString()), "Qtd");
        QCOMPARE(::fraction(qtd), expected);
    }
};

KDS_TEST_APPLESS_MAIN(TestFraction)
} // namespace test_fraction
#include "test_fraction.moc"

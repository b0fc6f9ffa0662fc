/*
 * Pins down how configured colour text becomes a drawable colour and which text colour goes on top
 * of it. The text passes through parseConfigColor, which may yield nothing, and configColorOr
 * turns that nothing into kFallbackConfigColor. discoverTextColorByBgColor then takes an ARGB
 * value of the same form and answers black or white. The cases are plain data rows and share no
 * state.
 */
#include "app/shared/functions/config_color.h"
#include "app/shared/functions/discover_background_color.h"

#include <QTest>

#include "support/test_main.h"

namespace test_colors {

class TestColors final : public QObject {
    Q_OBJECT

private slots:
    void textColorByLuminance_data()
    {
        QTest::addColumn<uint>("background");
        QTest::addColumn<uint>("expected");
        constexpr uint black = 0xFF000000u;
        constexpr uint white = 0xFFFFFFFFu;
        QTest::newRow("white") << 0xFFFFFFFFu << black;
        QTest::newRow("yellow L=0.886") << 0xFFFFFF00u << black;
        QTest::newRow("green L=0.587") << 0xFF00FF00u << black;
        QTest::newRow("screen background L=0.811") << 0xFFCCCDDFu << black;
        QTest::newRow("black") << 0xFF000000u << white;
        QTest::newRow("red L=0.299") << 0xFFFF0000u << white;
        QTest::newRow("blue L=0.114") << 0xFF0000FFu << white;
        // The two greys bracket the switch at half luminance: 128/255 = 0.502 takes black text and
        // 127/255 = 0.498 takes white, so a shifted threshold fails one of them.
        QTest::newRow("grey 128 L=0.502") << 0xFF808080u << black;
        QTest::newRow("grey 127 L=0.498") << 0xFF7F7F7Fu << white;
        QTest::newRow("alpha 0 is ignored") << 0x00FFFFFFu << black;
        QTest::newRow("fallback colour reads black") << uint(kFallbackConfigColor) << black;
    }
    void textColorByLuminance()
    {
        QFETCH(uint, background);
        QFETCH(uint, expected);
        QCOMPARE(uint(discoverTextColorByBgColor(background)), expected);
    }

    void parseConfigColor_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<uint>("expected");
        QTest::newRow("upper case") << "FF0000" << true << 0xFFFF0000u;
        QTest::newRow("lower case") << "ff0000" << true << 0xFFFF0000u;
        QTest::newRow("mixed case") << "2196f3" << true << 0xFF2196F3u;
        // The expected values follow from putting FF before the text and keeping the low 32 bits:
        // 80FF0000 is read as FF80FF0000, which leaves 80FF0000, while FFFF becomes FFFFFF and so
        // has alpha 0.
        QTest::newRow("eight digits carry the alpha") << "80FF0000" << true << 0x80FF0000u;
        QTest::newRow("four digits are transparent") << "FFFF" << true << 0x00FFFFFFu;
        QTest::newRow("empty reads the prefix alone") << "" << true << 0x000000FFu;
        QTest::newRow("longer keeps the low 32 bits") << "123456789A" << true << 0x3456789Au;
        // The 0u of the refused rows is filler: the test compares it only when valid is true.
        QTest::newRow("hash sign") << "#FF0000" << false << 0u;
        QTest::newRow("not hexadecimal") << "GG0000" << false << 0u;
        QTest::newRow("a space") << "FF 000" << false << 0u;
        QTest::newRow("non-latin digit") << QString::fromUtf8("FF00\u0661\u0661") << false << 0u;
    }
    void parseConfigColor()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(uint, expected);
        // The leading :: reaches the free function; inside this slot the bare name would find the
        // slot itself.
        const auto colour = ::parseConfigColor(text);
        QCOMPARE(colour.has_value(), valid);
        if (valid)
            QCOMPARE(uint(*colour), expected);
        // Whatever the text, the drawing code gets a colour.
        QCOMPARE(uint(configColorOr(text)), valid ? expected : uint(kFallbackConfigColor));
    }

    void absentColourFallsBack() { QCOMPARE(uint(configColorOr(std::nullopt)), uint(kFallbackConfigColor)); }
};

KDS_TEST_APPLESS_MAIN(TestColors)
} // namespace test_colors
#include "test_colors.moc"

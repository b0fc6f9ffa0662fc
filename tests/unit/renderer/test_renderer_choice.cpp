/*
 * Checks how the program picks its renderer and what it says about it on the console.
 * chooseRenderer receives two environment texts and a callback that names the machine's OpenGL;
 * the test passes a callback that counts its calls, so a row can also demand that OpenGL is not
 * touched at all. The resulting choice then goes to rendererConsoleLine, whose text is checked in
 * part by the first test and in full by the second.
 */
#include "app/renderer_choice.h"

#include <QTest>

#include "support/test_main.h"

namespace test_renderer_choice {

namespace {
// What the machine's OpenGL says it is; "" stands for no OpenGL context at all.
std::optional<QString> glFrom(const QString& renderer)
{
    // A table cell cannot easily hold "no value", so the empty text is turned into nullopt here,
    // the answer of a probe that got no context.
    return renderer.isEmpty() ? std::nullopt : std::optional<QString>(renderer);
}
} // namespace

class TestRendererChoice final : public QObject {
    Q_OBJECT

private slots:
    void choice_data()
    {
        // The first three columns are input, the others what must come out. probed is false where
        // an environment text settles the choice before the machine is asked.
        QTest::addColumn<QString>("kdsRenderer");
        QTest::addColumn<QString>("qtBackend");
        QTest::addColumn<QString>("glRenderer"); // "" when no context can be made
        QTest::addColumn<Renderer>("expected");
        QTest::addColumn<bool>("probed");
        QTest::addColumn<QString>("lineContains");

        const QString llvmpipe = QStringLiteral("llvmpipe (LLVM 15.0.6, 256 bits)");
        const QString intel = QStringLiteral("Mesa Intel(R) UHD Graphics 620 (KBL GT2)");

        QTest::newRow("llvmpipe takes the software scene graph")
            << "" << "" << llvmpipe << Renderer::Software << true << "llvmpipe";
        QTest::newRow("softpipe") << "" << "" << "softpipe" << Renderer::Software << true << "softpipe";
        // The match ignores case, yet the line repeats the name as the machine spelled it.
        QTest::newRow("swrast, any case") << "" << "" << "Mesa DRI SWRast" << Renderer::Software << true << "SWRast";
        QTest::newRow("Windows' software OpenGL")
            << "" << "" << "GDI Generic" << Renderer::Software << true << "GDI Generic";
        QTest::newRow("no OpenGL at all") << "" << "" << "" << Renderer::Software << true << "sem OpenGL";
        QTest::newRow("a real GPU keeps OpenGL") << "" << "" << intel << Renderer::OpenGL << true << "UHD Graphics";
        // This name of a real GPU contains "LLVM" too, so looking for "llvm" alone would wrongly
        // send it to software; "llvmpipe" has to be matched.
        QTest::newRow("another real GPU") << "" << "" << "AMD Radeon Graphics (renoir, LLVM 15.0.6, DRM 3.49)"
                                          << Renderer::OpenGL << true << "Radeon";
        QTest::newRow("forced software on a GPU, no probe")
            << "software" << "" << intel << Renderer::Software << false << "KDS_RENDERER=software";
        QTest::newRow("forced OpenGL over llvmpipe, no probe")
            << "opengl" << "" << llvmpipe << Renderer::OpenGL << false << "KDS_RENDERER=opengl";
        QTest::newRow("forced, written loosely") << " OpenGL " << "" << llvmpipe << Renderer::OpenGL << false << "opengl";
        QTest::newRow("forcing wins over Qt's variable")
            << "software" << "QT_QUICK_BACKEND=rhi" << intel << Renderer::Software << false << "KDS_RENDERER";
        // The machine reports llvmpipe, which would give Software if asked; AsEnvironment shows
        // that Qt's variable was left to decide.
        QTest::newRow("Qt's own variable stays, no probe")
            << "" << "QT_QUICK_BACKEND=software" << llvmpipe << Renderer::AsEnvironment << false << "QT_QUICK_BACKEND";
        // The unknown word forces nothing: the probe runs, finds llvmpipe and gives Software,
        // while the line still reports the word.
        QTest::newRow("unknown value is said and then ignored")
            << "vulkan" << "" << llvmpipe << Renderer::Software << true << "\"vulkan\" desconhecido";
    }
    void choice()
    {
        QFETCH(QString, kdsRenderer);
        QFETCH(QString, qtBackend);
        QFETCH(QString, glRenderer);
        QFETCH(Renderer, expected);
        QFETCH(bool, probed);
        QFETCH(QString, lineContains);

        int probes = 0;
        // The callback captures by reference, so the count can be read after the call.
        const RendererChoice choice = chooseRenderer({kdsRenderer, qtBackend}, [&] {
            ++probes;
            return glFrom(glRenderer);
        });
        QCOMPARE(choice.renderer, expected);
        // An exact count: a second probe would fail the row as much as a missing one.
        QCOMPARE(probes, probed ? 1 : 0);
        const QString line = rendererConsoleLine(choice);
        QVERIFY2(line.startsWith(QStringLiteral("Renderização: ")), qPrintable(line));
        QVERIFY2(line.contains(lineContains), qPrintable(line));
        // The values put into the line come from outside the program, and it must still stay a
        // single line.
        QVERIFY2(!line.contains(QLatin1Char('\n')), "one line");
    }

    // The line names the renderer chosen, so the console tells an installer what runs.
    void consoleLineNamesTheRenderer_data()
    {
        QTest::addColumn<Renderer>("renderer");
        QTest::addColumn<QString>("line");
        QTest::newRow("software") << Renderer::Software << "Renderização: software (x)";
        QTest::newRow("OpenGL") << Renderer::OpenGL << "Renderização: OpenGL (x)";
        QTest::newRow("Qt's choice") << Renderer::AsEnvironment << "Renderização: padrão do Qt (x)";
    }
    void consoleLineNamesTheRenderer()
    {
        QFETCH(Renderer, renderer);
        QFETCH(QString, line);
        // The text in brackets is the reason carried by the choice; "x" shows that it is passed
        // through unchanged.
        QCOMPARE(rendererConsoleLine({renderer, QStringLiteral("x")}), line);
    }
};

KDS_TEST_GUILESS_MAIN(TestRendererChoice)
} // namespace test_renderer_choice
#include "test_renderer_choice.moc"

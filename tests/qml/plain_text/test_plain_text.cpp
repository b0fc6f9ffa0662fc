// Texts that come from the back office are drawn exactly as sent: markup shows as its characters,
// never as formatting, wherever the screens draw them.
#include "app/app_bloc.h"
#include "app/app_module.h"
#include "app/modules/home/domain/entities/produtos_placar.h"
#include "app/modules/home/presenter/scoreboard/placar_column_state.h"
#include "app/shared/components/korvel_snackbar.h"
#include "app/shared/components/notice_host.h"
#include "framework/modular.h"
#include "support/qml_harness.h"
#include "support/test_support.h"

#include <QQuickItem>
#include <QQuickStyle>
#include <QTest>

#include <nlohmann/json.hpp>

#include <functional>

#include "support/test_main.h"

namespace test_plain_text {

using testsupport::QmlHarness;

namespace {
enum class Place { NoticeBar, PlacarDescricao, PlacarObservacao };

// Puts the server text where the place draws it and returns the Text item that draws it.
QQuickItem* show(QmlHarness& harness, Place place, const QString& serverText)
{
    switch (place) {
    case Place::NoticeBar: {
        QQuickItem* bar = harness.create(QStringLiteral("NoticeBar { width: 900; height: 300 }"));
        if (!bar)
            return nullptr;
        // As the settings screen reports a refusal: the reply's message in an error bar.
        errorSnackBar(serverText, bar);
        NoticeHost* host = NoticeHost::of(bar);
        if (!host || !QTest::qWaitFor([host] { return host->showing(); }))
            return nullptr;
        return harness.find(QStringLiteral("noticeText"));
    }
    case Place::PlacarDescricao:
    case Place::PlacarObservacao: {
        Placar placar = Placar::fromJson(nlohmann::json::object());
        placar.usarPlacar = QStringLiteral("S");
        Modular::get<AppBloc>().changePlacar(placar);
        const nlohmann::json line = {{"Descricao", serverText.toStdString()},
            {"ModoPreparo1", serverText.toStdString()}, {"Qtd", 2}};
        const ProdutosPlacarLista produtos {{ProdutosPlacar::fromJson(line)}};
        QQuickItem* column = harness.create(QStringLiteral("PlacarColumn { width: 900; height: 600 }"),
            {{"produtosPlacar", QVariant::fromValue(produtos)}});
        if (!column || !QTest::qWaitFor([&] { return harness.find(QStringLiteral("placarRow_0")); }))
            return nullptr;
        return testsupport::findItem(harness.find(QStringLiteral("placarRow_0")),
            place == Place::PlacarDescricao ? QStringLiteral("placarDescricao") : QStringLiteral("placarObservacao"));
    }
    }
    return nullptr;
}

// The natural width of the text drawn in the same font, as plain text or as rich text.
qreal naturalWidth(QmlHarness& harness, QQuickItem* like, const QString& format)
{
    QQuickItem* probe = harness.create(QStringLiteral("Text { textFormat: %1 }").arg(format),
        {{"text", like->property("text")}, {"font", like->property("font")}});
    return probe ? probe->implicitWidth() : -1;
}
} // namespace

class TestPlainText final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QQuickStyle::setStyle(QStringLiteral("Material")); }

    void serverTextsAreDrawnLiterally_data()
    {
        QTest::addColumn<Place>("place");
        QTest::addColumn<QString>("serverText");
        const std::pair<const char*, Place> places[] = {{"notice bar", Place::NoticeBar},
            {"scoreboard description", Place::PlacarDescricao}, {"scoreboard note", Place::PlacarObservacao}};
        const std::pair<const char*, QString> texts[] = {
            {"bold", QStringLiteral("<b>x</b>")},
            {"image", QStringLiteral(R"(<img src="qrc:/assets/app_icon.png" width="400">)")},
            {"entity", QStringLiteral("Feij&atilde;o &amp; arroz")},
        };
        for (const auto& [placeName, place] : places) {
            for (const auto& [textName, text] : texts)
                QTest::addRow("%s: %s", placeName, textName) << place << text;
        }
    }

    void serverTextsAreDrawnLiterally()
    {
        QFETCH(Place, place);
        QFETCH(QString, serverText);
        QmlHarness harness(std::make_unique<AppModule>());

        QQuickItem* text = show(harness, place, serverText);
        QVERIFY(text);
        QCOMPARE(text->property("text").toString(), serverText);
        QCOMPARE(text->property("textFormat").toInt(), 0); // Text.PlainText
        // What is drawn: as wide as the characters set as plain text, and not what the markup
        // would have made of them.
        const qreal drawn = text->implicitWidth();
        QVERIFY(drawn > 0);
        QCOMPARE(drawn, naturalWidth(harness, text, QStringLiteral("Text.PlainText")));
        QVERIFY2(!qFuzzyCompare(drawn, naturalWidth(harness, text, QStringLiteral("Text.RichText"))),
            "the text is as wide as its markup rendered");
    }
};

KDS_TEST_MAIN(TestPlainText)
} // namespace test_plain_text
#include "test_plain_text.moc"

/*
 * Checks the notices, the button and the text field by themselves in a small QML harness, with no
 * application or server behind them. successSnackBar and errorSnackBar find the NoticeHost through
 * the QML engine of the object they are given and hand over the notice later, so the tests let the
 * event loop run before they look. The host shows one notice at a time and queues the rest, and
 * NoticeBar draws the current one. KorvelTextField and TextController pass text both ways, so
 * edits are checked from either end. Every test builds its own objects, so no notice or text is
 * carried over from one to the next.
 */
#include "app/shared/components/korvel_snackbar.h"
#include "app/shared/components/notice_host.h"
#include "app/shared/components/text_controller.h"
#include "framework/module.h"
#include "support/qml_harness.h"

#include <QQuickItem>
#include <QQuickStyle>
#include <QSignalSpy>
#include <QTest>

#include "support/test_main.h"

namespace test_settings_widgets {

using testsupport::QmlHarness;

class TestSettingsWidgets final : public QObject {
    Q_OBJECT

private:
    // An object that QML made, so the notice functions can find the engine's host from it.
    static QObject* qmlContextObject(QmlHarness& harness)
    {
        // An empty item is enough: what counts is that the harness's engine made it.
        QQuickItem* item = harness.create(QStringLiteral("Item {}"));
        return item;
    }

private slots:
    // The style has to be chosen before the first control is loaded, so it is set ahead of every
    // harness.
    void initTestCase() { QQuickStyle::setStyle(QStringLiteral("Material")); }

    void noticesAreShownAfterTheCurrentFrameInArrivalOrder()
    {
        QmlHarness harness;
        QObject* context = qmlContextObject(harness);
        QVERIFY(context);
        NoticeHost* host = NoticeHost::of(context);
        QVERIFY(host);
        QSignalSpy shown(host, &NoticeHost::shown);

        // Both calls are made before the event loop runs again, so the order on screen can come
        // only from the order of the calls.
        successSnackBar(context);
        errorSnackBar(QStringLiteral("Servidor recusou"), context);
        // Nothing on screen while the caller is still running.
        QVERIFY(!host->showing());
        // The queue is empty too: the notices have not reached the host yet, rather than waiting
        // inside it.
        QCOMPARE(host->pendingCount(), 0);

        QTRY_VERIFY(host->showing());
        QCOMPARE(host->kind(), NoticeHost::Kind::Success);
        QCOMPARE(host->text(), QString("Sucesso ao salvar!"));
        QCOMPARE(host->color(), QColor(76, 175, 80));
        QCOMPARE(host->durationMs(), 1000);
        // The error may arrive a little after the success bar appears, hence the wait. It then
        // queues and does not replace the bar on screen.
        QTRY_COMPARE(host->pendingCount(), 1);

        // The error bar waits for the success bar's second, then stays for three.
        QVERIFY(shown.wait(5000) || shown.count() == 2);
        // The signal counts bars put on screen, not notices handed in: one for the success, one
        // for the error when its turn came.
        QCOMPARE(shown.count(), 2);
        QVERIFY(host->showing());
        QCOMPARE(host->kind(), NoticeHost::Kind::Error);
        QCOMPARE(host->text(), QString("Servidor recusou"));
        QCOMPARE(host->color(), QColor(255, 82, 82));
        QCOMPARE(host->durationMs(), 3000);
        // A notice leaves the queue when it is shown, so the bar on screen is not counted as
        // pending.
        QCOMPARE(host->pendingCount(), 0);

        // The bar goes away by itself after its three seconds; ten leave room for a slow machine.
        QTRY_VERIFY_WITH_TIMEOUT(!host->showing(), 10000);
    }

    void dismissMovesToTheNextBar()
    {
        // A host made directly needs no engine, and its show() acts at once, so this test reads
        // the results without waiting.
        NoticeHost host;
        host.show(NoticeHost::errorNotice(QStringLiteral("um")));
        host.show(NoticeHost::errorNotice(QStringLiteral("dois")));
        // "dois" was handed in last but waits in the queue; showing it takes a dismiss(), or the
        // end of the first bar's time.
        QCOMPARE(host.text(), QString("um"));
        host.dismiss();
        QCOMPARE(host.text(), QString("dois"));
        QVERIFY(host.showing());
        host.dismiss();
        QVERIFY(!host.showing());
        host.dismiss(); // nothing on screen: nothing happens
        QVERIFY(!host.showing());
    }

    void noticeWithoutAnEngineIsDropped()
    {
        // An object made in C++ belongs to no QML engine, so no host can be found from it. The
        // notice functions must cope with that and with null, since both cases reach them below.
        QObject plain;
        QCOMPARE(NoticeHost::of(&plain), nullptr);
        QCOMPARE(NoticeHost::of(nullptr), nullptr);
        errorSnackBar(QStringLiteral("sem tela"), &plain); // must not crash
        successSnackBar(nullptr);
    }

    void barDrawsTheNoticeOfTheHost_data()
    {
        QTest::addColumn<bool>("success");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("expectedText");
        QTest::addColumn<QColor>("expectedColor");
        // The success text is fixed, so this row passes no message and still expects words on the
        // bar.
        QTest::newRow("success ignores the caller") << true << QString() << QString("Sucesso ao salvar!") << QColor(76, 175, 80);
        // The tags and quotes must come out as typed: the expected text is the message itself,
        // markup included.
        QTest::newRow("error with text") << false << QString("<b>Problema</b> \"x\"") << QString("<b>Problema</b> \"x\"")
                                         << QColor(255, 82, 82);
        QTest::newRow("error with empty text") << false << QString() << QString() << QColor(255, 82, 82);
    }

    void barDrawsTheNoticeOfTheHost()
    {
        QFETCH(bool, success);
        QFETCH(QString, message);
        QFETCH(QString, expectedText);
        QFETCH(QColor, expectedColor);

        QmlHarness harness;
        // The size matters: the checks on the bar's edges below compare with 800 and 600.
        QQuickItem* area = harness.create(QStringLiteral("NoticeBar { width: 800; height: 600 }"));
        QVERIFY(area);
        auto* bar = harness.find(QStringLiteral("noticeBar"));
        auto* text = harness.find(QStringLiteral("noticeText"));
        auto* icon = harness.find(QStringLiteral("noticeIcon"));
        QVERIFY(bar && text && icon);
        QVERIFY(!bar->isVisible());

        if (success)
            successSnackBar(area);
        else
            errorSnackBar(message, area);

        QTRY_VERIFY(bar->isVisible());
        // The bar fades in, so full opacity is awaited before its looks and position are read.
        QTRY_COMPARE(bar->opacity(), 1.0);
        QCOMPARE(bar->property("color").value<QColor>(), expectedColor);
        QCOMPARE(text->property("text").toString(), expectedText);
        // Plain text is what keeps a message with tags in it from being drawn as bold.
        QCOMPARE(text->property("textFormat").toInt(), int(Qt::PlainText));
        QVERIFY(text->property("font").value<QFont>().bold());
        QCOMPARE(icon->property("kind").toInt(), int(success ? NoticeHost::Kind::Success : NoticeHost::Kind::Error));
        QVERIFY(icon->isVisible());
        // An item of no width can still count as visible, so the size is checked as well.
        QVERIFY(icon->width() > 0);
        // Floating: inset from the window's edges, not attached to the bottom.
        const QRectF inWindow = bar->mapRectToScene(QRectF(0, 0, bar->width(), bar->height()));
        QVERIFY(inWindow.left() > 0);
        QTRY_VERIFY(inWindow.bottom() < 600);
        QVERIFY(inWindow.right() < 800);
        // Icon, then a 10 px gap, then the text.
        const QPointF iconRight = icon->mapToItem(bar, QPointF(icon->width(), 0));
        const QPointF textLeft = text->mapToItem(bar, QPointF(0, 0));
        // Both points were mapped into the bar first, so the gap is right however deeply icon and
        // text are nested.
        QCOMPARE(textLeft.x() - iconRight.x(), 10.0);
    }

    void buttonShowsItsLabelAsWrittenAndRunsItsAction()
    {
        QmlHarness harness;
        // The button counts its own clicks in presses, so the test can read them as a property.
        QQuickItem* button = harness.create(
            QStringLiteral("KorvelButton { text: 'Cancelar'; width: 200; height: 48; property int presses: 0; onClicked: presses++ }"));
        QVERIFY(button);
        auto* label = harness.find(QStringLiteral("korvelButtonLabel"));
        auto* face = harness.find(QStringLiteral("korvelButtonFace"));
        QVERIFY(label && face);
        QCOMPARE(label->property("text").toString(), QString("Cancelar"));
        // MixedCase draws the label as written; a style that sets capitals would show "CANCELAR".
        QCOMPARE(label->property("font").value<QFont>().capitalization(), QFont::MixedCase);
        // Without a focus policy a tap does not take the keyboard focus away from a field being
        // edited; the check after the tap confirms it.
        QCOMPARE(button->property("focusPolicy").toInt(), int(Qt::NoFocus));
        QCOMPARE(button->clip(), false);
        QCOMPARE(face->property("radius").toReal(), 6.0);

        // Mouse events sent by the test need a window that is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&harness.window()));
        harness.tap(button);
        QTRY_COMPARE(button->property("presses").toInt(), 1);
        QVERIFY(!button->hasActiveFocus());

        // Pressed and disabled keep the same corners.
        const QPoint centre = button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint();
        // Press and release are sent apart so that the pressed state can be looked at in between.
        // The click is counted on release, which brings presses to 2.
        QTest::mousePress(&harness.window(), Qt::LeftButton, {}, centre);
        QTRY_VERIFY(button->property("down").toBool());
        QCOMPARE(face->property("radius").toReal(), 6.0);
        QTest::mouseRelease(&harness.window(), Qt::LeftButton, {}, centre);
        QTRY_COMPARE(button->property("presses").toInt(), 2);
        button->setEnabled(false);
        QCOMPARE(face->property("radius").toReal(), 6.0);
    }

    void textFieldWritesEveryEditIntoTheController()
    {
        QmlHarness harness;
        // The controller holds its text before the field exists, so the field has to show it from
        // the start.
        TextController controller(QStringLiteral("50203"), nullptr);
        QQuickItem* field = harness.create(QStringLiteral("KorvelTextField { objectName: 'porta'; width: 400; label: 'Porta' }"),
            {{QStringLiteral("controller"), QVariant::fromValue(&controller)}});
        QVERIFY(field);
        auto* input = harness.find(QStringLiteral("portaInput"));
        auto* label = harness.find(QStringLiteral("portaLabel"));
        QVERIFY(input && label);
        QCOMPARE(label->property("text").toString(), QString("Porta"));
        QCOMPARE(label->property("textFormat").toInt(), int(Qt::PlainText));
        QCOMPARE(input->property("text").toString(), QString("50203"));
        // 12 px of empty margin on every side.
        QCOMPARE(input->x(), 12.0);
        QCOMPARE(input->y(), 12.0);
        // With the field 400 wide the input is 376: 12 on the left, checked above, and so 12 on
        // the right. The height works the same way.
        QCOMPARE(field->width() - input->width(), 24.0);
        QCOMPARE(field->height() - input->height(), 24.0);

        // Typing needs no submit: letters in a port field included.
        QVERIFY(QTest::qWaitForWindowExposed(&harness.window()));
        // Key events go to the item with the active focus, so it is given first and awaited.
        input->forceActiveFocus();
        QTRY_VERIFY(input->hasActiveFocus());
        // End puts the cursor behind the digits, so the letters are appended: "50203" becomes
        // "50203ab", and Backspace leaves "50203a".
        QTest::keyClick(&harness.window(), Qt::Key_End);
        for (const char c : {'a', 'b'})
            QTest::keyClick(&harness.window(), c);
        // Read with no wait: an edit must be in the controller as soon as the key has been
        // handled.
        QCOMPARE(controller.text(), QString("50203ab"));
        QTest::keyClick(&harness.window(), Qt::Key_Backspace);
        QCOMPARE(controller.text(), QString("50203a"));

        // The controller's own writes reach the input.
        controller.setText(QStringLiteral("8080"));
        QCOMPARE(input->property("text").toString(), QString("8080"));
    }

    void textFieldContextMenuEditsTheText()
    {
        QmlHarness harness;
        TextController controller(QStringLiteral("Teste"), nullptr);
        QQuickItem* field = harness.create(QStringLiteral("KorvelTextField { objectName: 'descricao'; width: 400; label: 'Descrição' }"),
            {{QStringLiteral("controller"), QVariant::fromValue(&controller)}});
        QVERIFY(field);
        auto* input = harness.find(QStringLiteral("descricaoInput"));
        QVERIFY(input);
        // The menu is a popup, not a visual item, so it is looked up as a child object of the
        // input.
        auto* menu = input->findChild<QObject*>(QStringLiteral("korvelTextFieldMenu"));
        QVERIFY(menu);
        QVERIFY(QTest::qWaitForWindowExposed(&harness.window()));

        const QPoint centre = input->mapToScene(QPointF(input->width() / 2, input->height() / 2)).toPoint();
        QTest::mouseClick(&harness.window(), Qt::RightButton, {}, centre);
        QTRY_VERIFY(menu->property("opened").toBool());
        QStringList entries;
        // The menu is known here just as a QObject, so its entries are fetched by calling itemAt
        // by name.
        for (int i = 0; i < menu->property("count").toInt(); ++i) {
            QQuickItem* entry = nullptr;
            QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem*, entry), Q_ARG(int, i));
            QVERIFY(entry);
            entries << entry->property("text").toString();
        }
        // The order matters beyond the looks: the steps below pick "Selecionar tudo" as entry 3
        // and "Recortar" as entry 1.
        QCOMPARE(entries, QStringList({QStringLiteral("Copiar"), QStringLiteral("Recortar"), QStringLiteral("Colar"), QStringLiteral("Selecionar tudo")}));

        // "Selecionar tudo" then "Recortar" empties the field and the controller.
        QQuickItem* selectAll = nullptr;
        QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem*, selectAll), Q_ARG(int, 3));
        // Emitting triggered runs the entry's action without aiming a click at it.
        QVERIFY(QMetaObject::invokeMethod(selectAll, "triggered"));
        QCOMPARE(input->property("selectedText").toString(), QString("Teste"));
        QQuickItem* cut = nullptr;
        QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem*, cut), Q_ARG(int, 1));
        // Cutting works on the selection, so it has to follow the step that selects the text.
        QVERIFY(QMetaObject::invokeMethod(cut, "triggered"));
        QCOMPARE(input->property("text").toString(), QString());
        // A change made from the menu must reach the controller just as typing does.
        QCOMPARE(controller.text(), QString());
    }

    void textFieldFrameAndLimits()
    {
        QmlHarness harness;
        TextController controller;
        QQuickItem* field = harness.create(QStringLiteral("KorvelTextField { objectName: 'ip'; width: 400; label: 'Ip do servidor' }"));
        QVERIFY(field);
        // Here the controller is set after the field was created, while the other tests pass it at
        // creation; both ways have to work.
        field->setProperty("controller", QVariant::fromValue(&controller));
        auto* input = harness.find(QStringLiteral("ipInput"));
        QVERIFY(input);
        // The frame is the input's background, reached through that property and not by name.
        auto* frame = qvariant_cast<QQuickItem*>(input->property("background"));
        QVERIFY(frame);
        QCOMPARE(frame->property("radius").toReal(), 4.0);
        QObject* border = qvariant_cast<QObject*>(frame->property("border"));
        QVERIFY(border);
        QCOMPARE(border->property("width").toReal(), 1.0);
        QCOMPARE(border->property("color").value<QColor>(), QColor(Qt::black));
        QCOMPARE(input->property("echoMode").toInt(), 0); // plain, not masked
        // A validator or a mask would turn characters away, so neither may be set.
        QVERIFY(!input->property("validator").value<QObject*>());
        QCOMPARE(input->property("inputMask").toString(), QString());

        // No length limit and any characters: a long text with quotes and accents stays whole.
        const QString longText = QString(40000, QLatin1Char('x')) + QStringLiteral("\"\\çãé");
        // The text has 40005 characters. Qt Quick's text input stops at 32767 unless told
        // otherwise, so a field left at that limit would cut it.
        controller.setText(longText);
        QCOMPARE(input->property("text").toString(), longText);
        // The controller is checked as well: a field that shortened the text could have written
        // the short version back.
        QCOMPARE(controller.text(), longText);
    }
};

KDS_TEST_MAIN(TestSettingsWidgets)
} // namespace test_settings_widgets
#include "test_settings_widgets.moc"

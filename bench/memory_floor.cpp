// The memory floor scripts/bench-memory sets the display beside: a static full-screen window with
// the display's fonts and the QML imports of its home screen (Qt Quick, Controls in the Material
// style, the Korvel module), in the same kind of application object, input method and renderer,
// and nothing else: no orders, no store, no network.

#include <QApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>

int main(int argc, char** argv)
{
    // As the display starts.
    if (qEnvironmentVariableIsEmpty("QT_IM_MODULE"))
        qputenv("QT_IM_MODULE", "qtvirtualkeyboard");
    qputenv("QT_VIRTUALKEYBOARD_DESKTOP_DISABLE", "1");
    QApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.loadData(R"(
import QtQuick
import QtQuick.Controls
import Korvel

ApplicationWindow {
    visible: true
    visibility: Window.FullScreen
    color: "#CCCDDF"
    Column {
        anchors.centerIn: parent
        spacing: 8
        Text {
            text: "Korvel Automação Comercial"
            font.family: Theme.fontFamily
            font.weight: Font.Bold
            font.pixelSize: 18
        }
        Text {
            text: "1x - Feijoada Completa"
            font.family: Theme.fontFamily
            font.pixelSize: 18
        }
        Button {
            text: "Finalizar"
            font.capitalization: Font.MixedCase
        }
    }
}
)");
    if (engine.rootObjects().isEmpty())
        return 1;
    return QApplication::exec();
}

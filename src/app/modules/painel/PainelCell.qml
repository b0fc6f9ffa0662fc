import QtQuick
import Korvel

// One number of the board, lit and pulsing for a few seconds after it turned ready; or the "+N"
// marker for the numbers that do not fit.
Item {
    id: cell
    objectName: marcador ? "painelMarker" : "painelNumber"

    required property string texto
    required property bool destaque
    required property bool marcador
    property real numberPixelSize: 100
    property color accent: "white"
    property color numberColor: "white"

    Rectangle {
        id: lit
        anchors.fill: parent
        anchors.leftMargin: Math.round(cell.width * 0.045)
        anchors.rightMargin: Math.round(cell.width * 0.045)
        anchors.topMargin: Math.round(cell.height * 0.06)
        anchors.bottomMargin: Math.round(cell.height * 0.06)
        radius: height * 0.12
        color: cell.accent
        opacity: cell.destaque ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 250 } }
    }

    Text {
        objectName: "cellText"
        anchors.fill: lit
        anchors.leftMargin: Math.round(cell.width * 0.04)
        anchors.rightMargin: Math.round(cell.width * 0.04)
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        // A longer number shrinks to its cell: never cut.
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 10
        textFormat: Text.PlainText
        color: cell.destaque ? "#0E1116" : (cell.marcador ? "#8A929C" : cell.numberColor)
        font.family: Theme.fontFamily
        font.weight: Font.Bold
        font.pixelSize: cell.marcador ? cell.numberPixelSize * 0.6 : cell.numberPixelSize
        text: cell.texto
    }

    SequentialAnimation on scale {
        running: cell.destaque
        loops: Animation.Infinite
        alwaysRunToEnd: true
        NumberAnimation { from: 1; to: 1.04; duration: 450; easing.type: Easing.OutQuad }
        NumberAnimation { from: 1.04; to: 1; duration: 450; easing.type: Easing.InQuad }
    }
}

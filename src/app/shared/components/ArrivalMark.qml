import QtQuick
import Korvel

// An order the back office handed on late: the minutes from its launch to its first showing here,
// so the kitchen is not blamed for them. Drawn the same on any header colour (its own fill and
// edge); made only for an order that came late.
Rectangle {
    id: mark
    // Whole minutes late.
    property int minutes: 0
    property real fontSize: 13

    width: label.implicitWidth + 12
    height: label.implicitHeight + 4
    radius: height / 2
    color: "#FFD600"
    border.width: 1
    border.color: "#212121"

    KdsText {
        id: label
        objectName: "arrivalMarkText"
        anchors.centerIn: parent
        text: qsTr("chegou +%1 min").arg(mark.minutes)
        color: "#212121"
        font.weight: Font.Bold
        font.pixelSize: mark.fontSize
    }
}

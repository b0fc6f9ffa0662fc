import QtQuick
import Korvel

// A card's place on screen, for the digit keys, while the keys are in use.
Rectangle {
    property int number: 0

    objectName: "positionNumber"
    height: 22
    radius: 3
    color: "black"

    Text {
        anchors.centerIn: parent
        text: parent.number
        textFormat: Text.PlainText
        color: "white"
        font.family: Theme.fontFamily
        font.weight: Font.Bold
        font.pixelSize: 14
    }
}

import QtQuick
import QtQuick.Controls
import Korvel

// A small round floating button of the display's bottom corner, drawn by hand: the style's elevation
// shadow is a shader effect, which the software scene graph does not draw. Its mark is declared
// inside it, centred on it.
AbstractButton {
    id: button

    width: 40
    height: 40
    focusPolicy: Qt.NoFocus
    background: Item {
        Rectangle {
            // The shadow under the button.
            x: 0
            y: 2
            width: parent.width
            height: parent.height
            radius: width / 2
            color: "#40000000"
        }
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: button.pressed ? Qt.darker(Theme.secondary, 1.2) : Theme.secondary
        }
    }
    contentItem: Item {}
}

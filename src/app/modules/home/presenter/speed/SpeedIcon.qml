pragma ComponentBehavior: Bound
import QtQuick

// The speed button's mark: three rising bars on a base line, drawn so it needs no icon font.
Item {
    id: icon
    property color color: "white"
    implicitWidth: 24
    implicitHeight: 24

    Repeater {
        model: [0.45, 0.7, 1.0]
        delegate: Rectangle {
            required property int index
            required property real modelData
            x: icon.width * (0.14 + index * 0.26)
            width: icon.width * 0.2
            height: icon.height * 0.72 * modelData
            y: icon.height * 0.84 - height
            color: icon.color
        }
    }
    Rectangle {
        x: icon.width * 0.06
        y: icon.height * 0.84
        width: icon.width * 0.88
        height: Math.max(2, icon.height / 12)
        color: icon.color
    }
}

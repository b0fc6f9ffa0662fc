import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Korvel

// The raised button of the settings screen. The label reads exactly as written (Material would
// upper-case it) and the corners keep a 6 px radius in every state.
Button {
    id: control
    focusPolicy: Qt.NoFocus
    clip: false
    font.family: Theme.fontFamily
    font.capitalization: Font.MixedCase
    font.weight: Font.Medium
    font.pixelSize: 14 * Theme.textScale

    contentItem: Text {
        objectName: "korvelButtonLabel"
        text: control.text
        textFormat: Text.PlainText
        font: control.font
        color: control.enabled ? "white" : "#61000000"
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    background: Item {
        implicitWidth: 64
        implicitHeight: 36

        // The raise: a soft shadow that deepens while pressed (no shader effects).
        Rectangle {
            anchors.fill: parent
            anchors.topMargin: control.down ? 4 : 2
            anchors.bottomMargin: control.down ? -4 : -2
            radius: 6
            color: "#30000000"
            visible: control.enabled
        }

        Rectangle {
            objectName: "korvelButtonFace"
            anchors.fill: parent
            radius: 6
            color: !control.enabled ? "#1F000000"
                 : control.down ? Qt.darker(Theme.primary, 1.25)
                 : control.hovered ? Qt.darker(Theme.primary, 1.08)
                 : Theme.primary
        }
    }
}

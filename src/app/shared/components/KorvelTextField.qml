import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Korvel

// An outlined single-line input with a floating grey label, bound to the caller's TextController.
// Any text is accepted: no filter, no length limit, no masking, no validation.
Item {
    id: root
    property TextController controller
    property string label
    // What the on-screen keyboard offers (digits only, no capitals...). It filters nothing typed
    // on a hardware keyboard.
    property int inputMethodHints: Qt.ImhNone
    readonly property alias input: field

    onControllerChanged: field.text = controller ? controller.text : ""

    implicitWidth: field.implicitWidth + 24
    implicitHeight: field.implicitHeight + 24

    TextField {
        id: field
        objectName: root.objectName ? root.objectName + "Input" : ""
        anchors.fill: parent
        anchors.margins: 12
        font.family: Theme.fontFamily
        font.pixelSize: 16 * Theme.textScale
        color: "#DD000000"
        placeholderText: ""
        maximumLength: 2147483647
        inputMethodHints: root.inputMethodHints
        selectByMouse: true
        leftPadding: 12
        rightPadding: 12
        topPadding: 18
        bottomPadding: 14

        readonly property bool floated: activeFocus || length > 0

        Component.onCompleted: text = root.controller ? root.controller.text : ""
        // Enter ends the typing: the on-screen keyboard goes away.
        onAccepted: Qt.inputMethod.hide() // qmllint disable type
        // Every edit goes straight into the controller; the screen reads it from there.
        onTextChanged: if (root.controller && root.controller.text !== text) root.controller.text = text

        Connections {
            target: root.controller
            function onTextChanged() {
                if (field.text !== root.controller.text)
                    field.text = root.controller.text
            }
        }

        background: Rectangle {
            implicitWidth: 200
            implicitHeight: 52
            color: "transparent"
            radius: 4
            border.width: 1
            border.color: "black"
        }

        // The label rests inside the frame and floats onto its top edge, with a 4 px gap cut out of
        // the outline around it.
        Rectangle {
            id: labelGap
            x: 12 - 4
            y: field.floated ? -height / 2 : (field.height - height) / 2
            width: floatingLabel.width * floatingLabel.scale + 8
            height: floatingLabel.height * floatingLabel.scale
            color: field.floated ? Theme.background : "transparent"
            Behavior on y { NumberAnimation { duration: 150; easing.type: Easing.OutCubic } }

            KdsText {
                id: floatingLabel
                objectName: root.objectName ? root.objectName + "Label" : ""
                x: 4
                text: root.label
                color: "#9E9E9E"
                font.pixelSize: 16 * Theme.textScale
                transformOrigin: Item.TopLeft
                scale: field.floated ? 0.75 : 1.0
                Behavior on scale { NumberAnimation { duration: 150; easing.type: Easing.OutCubic } }
            }
        }

        TapHandler {
            acceptedButtons: Qt.RightButton
            onTapped: (eventPoint) => {
                field.forceActiveFocus()
                contextMenu.popup()
            }
        }
        TapHandler {
            acceptedDevices: PointerDevice.TouchScreen
            onLongPressed: {
                field.forceActiveFocus()
                contextMenu.popup()
            }
        }

        Menu {
            id: contextMenu
            objectName: "korvelTextFieldMenu"
            MenuItem { text: qsTr("Copiar"); enabled: field.selectedText.length > 0; onTriggered: field.copy() }
            MenuItem { text: qsTr("Recortar"); enabled: field.selectedText.length > 0; onTriggered: field.cut() }
            MenuItem { text: qsTr("Colar"); enabled: field.canPaste; onTriggered: field.paste() }
            MenuItem { text: qsTr("Selecionar tudo"); enabled: field.length > 0; onTriggered: field.selectAll() }
        }
    }
}

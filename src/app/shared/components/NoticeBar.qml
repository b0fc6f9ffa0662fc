import QtQuick
import Korvel

// The floating bar of the notice host, drawn once above every page of the root window.
Item {
    id: area
    objectName: "noticeArea"

    Rectangle {
        id: bar
        objectName: "noticeBar"
        readonly property bool shown: NoticeHost.showing
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: 15
        anchors.rightMargin: 15
        anchors.bottomMargin: shown ? 10 : -height
        height: row.implicitHeight + 28
        radius: 4
        color: NoticeHost.color
        opacity: shown ? 1 : 0
        visible: opacity > 0

        Behavior on opacity { NumberAnimation { duration: 150 } }
        Behavior on anchors.bottomMargin { NumberAnimation { duration: 250; easing.type: Easing.OutCubic } }

        // Soft shadow under the bar; drawn without shader effects.
        Rectangle {
            z: -1
            anchors.fill: parent
            anchors.topMargin: 3
            anchors.bottomMargin: -3
            radius: parent.radius
            color: "#33000000"
        }

        Row {
            id: row
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            spacing: 10

            NoticeIcon {
                id: icon
                objectName: "noticeIcon"
                anchors.verticalCenter: parent.verticalCenter
                kind: NoticeHost.kind
            }

            FitText {
                objectName: "noticeText"
                width: row.width - icon.width - row.spacing
                anchors.verticalCenter: parent.verticalCenter
                sourceText: NoticeHost.text
                color: "white"
                bold: true
                configuredSize: Math.max(1, Math.round(14 * Theme.textScale))
            }
        }
    }
}

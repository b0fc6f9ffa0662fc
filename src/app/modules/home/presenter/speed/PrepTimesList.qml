pragma ComponentBehavior: Bound

import QtQuick
import Korvel

// The preparation times learned over the last two weeks, per product and its modes: the median the
// display fires by, how many lines it comes from, and the typed "TempoPreparo" beside it.
Rectangle {
    id: list
    property var rows: []
    property int textSize: 14
    color: "white"
    border.color: "#CFD8DC"

    Text {
        id: title
        objectName: "prepTimesTitle"
        x: 8
        y: 6
        width: parent.width - 16
        text: qsTr("Tempo de preparo aprendido (14 dias)")
        textFormat: Text.PlainText
        elide: Text.ElideRight
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 11
        font.family: Theme.fontFamily
        font.bold: true
        font.pixelSize: list.textSize
        color: "#263238"
    }
    Row {
        id: heads
        x: 8
        y: title.y + title.height + 4
        readonly property real nameWidth: (list.width - 16) * 0.46
        readonly property real cellWidth: (list.width - 16 - nameWidth) / 3
        Repeater {
            model: [qsTr("Produto"), qsTr("Aprendido"), qsTr("Linhas"), qsTr("Digitado")]
            Text {
                required property string modelData
                required property int index
                width: index === 0 ? heads.nameWidth : heads.cellWidth
                text: modelData
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.family: Theme.fontFamily
                font.pixelSize: list.textSize - 3
                color: "#607D8B"
            }
        }
    }
    ListView {
        objectName: "prepTimesRows"
        x: 8
        y: heads.y + heads.height + 2
        width: list.width - 16
        height: list.height - y - 4
        clip: true
        model: list.rows
        delegate: Row {
            id: row
            required property var modelData
            Column {
                width: heads.nameWidth
                // Server's product names and modes, drawn as plain text.
                Text {
                    objectName: "prepTimeName"
                    width: parent.width
                    text: row.modelData.descricao
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.family: Theme.fontFamily
                    font.pixelSize: list.textSize - 2
                    color: "#263238"
                }
                // What tells apart the rows of one product: its modes, its station.
                Text {
                    objectName: "prepTimeDetail"
                    width: parent.width
                    visible: text.length > 0
                    text: row.modelData.detalhe
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.family: Theme.fontFamily
                    font.pixelSize: list.textSize - 4
                    color: "#546E7A"
                }
            }
            Text {
                width: heads.cellWidth
                text: row.modelData.aprendido
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.family: Theme.fontFamily
                font.bold: true
                font.pixelSize: list.textSize - 2
                color: "#263238"
            }
            Text {
                width: heads.cellWidth
                text: row.modelData.linhas
                textFormat: Text.PlainText
                font.family: Theme.fontFamily
                font.pixelSize: list.textSize - 2
                color: "#455A64"
            }
            Text {
                width: heads.cellWidth
                text: row.modelData.digitado
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.family: Theme.fontFamily
                font.pixelSize: list.textSize - 2
                color: "#455A64"
            }
        }
    }
    Text {
        objectName: "prepTimesNone"
        anchors.centerIn: parent
        width: parent.width - 24
        visible: list.rows.length === 0
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: qsTr("Nenhuma linha feita nos últimos 14 dias")
        textFormat: Text.PlainText
        font.family: Theme.fontFamily
        font.pixelSize: list.textSize - 2
        color: "#757575"
    }
}

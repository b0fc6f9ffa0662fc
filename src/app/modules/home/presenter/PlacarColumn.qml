import QtQuick
import Korvel

// The scoreboard column: what the station still has to prepare, product by product, under a fixed
// header band. Rows scroll inside the column; the header stays.
Rectangle {
    id: column
    objectName: "placarColumn"
    // The reply's scoreboard list, as the home page holds it (see PlacarColumnState).
    required property var produtosPlacar
    readonly property alias rowCount: rows.count

    color: placarState.corFundo

    PlacarColumnState {
        id: placarState
        produtosPlacar: column.produtosPlacar
    }

    Rectangle {
        id: header
        objectName: "placarHeader"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        color: placarState.corCabecalho
        height: headerRow.implicitHeight + 16

        Row {
            id: headerRow
            x: 8
            y: 8
            width: parent.width - 16
            KdsText {
                objectName: "placarHeaderDescricao"
                anchors.verticalCenter: parent.verticalCenter
                width: headerRow.width * 4 / 5
                text: "DESCRIÇÃO"
                wrapMode: Text.Wrap
                color: placarState.corTextoCabecalho
                font.weight: Font.Bold
                scaledSize: placarState.tamFonteDescricao
            }
            KdsText {
                objectName: "placarHeaderQtd"
                anchors.verticalCenter: parent.verticalCenter
                width: headerRow.width / 5
                text: "Qtde"
                wrapMode: Text.Wrap
                color: placarState.corTextoCabecalho
                font.weight: Font.Normal
                scaledSize: placarState.tamFonteQtd
            }
        }
    }

    ListView {
        id: rows
        objectName: "placarRows"
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: placarState.model
        delegate: Item {
            id: row
            required property int index
            required property string descricao
            required property string observacao
            required property bool temObservacao
            required property string qtd

            // Rows are separated by a 2 px band holding a hairline.
            readonly property real gap: index > 0 ? 2 : 0
            readonly property real contentHeight: Math.max(left.implicitHeight, qtdText.implicitHeight)

            objectName: "placarRow_" + index
            width: ListView.view.width
            height: gap + contentHeight + 16

            Rectangle {
                visible: row.gap > 0
                y: 0.5
                width: parent.width
                height: 1
                color: "#1F000000"
            }

            Column {
                id: left
                x: 8
                y: row.gap + 8 + (row.contentHeight - implicitHeight) / 2
                width: (row.width - 16) * 4 / 5
                KdsText {
                    objectName: "placarDescricao"
                    width: parent.width
                    text: row.descricao
                    wrapMode: Text.Wrap
                    color: placarState.corTextoLinhas
                    font.weight: Font.Bold
                    scaledSize: placarState.tamFonteDescricao
                }
                KdsText {
                    objectName: "placarObservacao"
                    visible: row.temObservacao
                    width: parent.width
                    text: row.observacao
                    wrapMode: Text.Wrap
                    color: placarState.corTextoLinhas
                    font.weight: Font.Normal
                    scaledSize: placarState.tamFonteObservacao
                }
            }
            KdsText {
                id: qtdText
                objectName: "placarQtd"
                x: left.x + left.width
                y: row.gap + 8 + (row.contentHeight - implicitHeight) / 2
                width: (row.width - 16) / 5
                horizontalAlignment: Text.AlignHCenter
                text: row.qtd
                wrapMode: Text.Wrap
                color: placarState.corTextoLinhas
                font.weight: Font.Normal
                scaledSize: placarState.tamFonteQtd
            }
        }
    }
}

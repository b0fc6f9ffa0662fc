import QtQuick
import Korvel

// One product line of an order card: quantity, description and notes, then its further lines as
// tiles of their own. A tap moves the line's item to its next status; a tap on a further line acts
// on that line only (its own area lies above this one).
MouseArea {
    id: tile
    // The line (a Produto), the card position that picks the background, and the order's id.
    required property var produto
    required property int index
    required property double pedidoId
    // False for a further line, made by its product's tile.
    property bool principal: true
    readonly property alias busy: tileState.busy

    objectName: "produtoTile_" + tileState.kdsItemId
    Accessible.role: Accessible.Button
    Accessible.name: tileState.descricaoText
    implicitHeight: box.implicitHeight
    implicitWidth: 200

    // The state ignores taps while a change of this line is running.
    onClicked: tileState.tap()

    ProdutoTileState {
        id: tileState
        produto: tile.produto
        index: tile.index
        pedidoId: tile.pedidoId
        principal: tile.principal
    }

    Rectangle {
        id: box
        objectName: "produtoTileBox"
        width: tile.width
        implicitHeight: content.implicitHeight + 2 * tileState.inset
        height: implicitHeight
        color: tileState.background

        Column {
            id: content
            x: tileState.inset
            y: tileState.inset
            width: box.width - 2 * tileState.inset

            Item {
                id: itemRow
                width: content.width
                implicitHeight: Math.max(qtd.implicitHeight, descricao.implicitHeight)

                KdsText {
                    id: qtd
                    objectName: "produtoQtd"
                    width: itemRow.width / 9
                    text: tileState.qtdText
                    wrapMode: Text.Wrap
                    // A hidden quantity keeps its room so the description stays in its column.
                    color: tileState.qtdVisible ? tileState.lineColor : "transparent"
                    font.weight: tileState.bold ? Font.Bold : Font.Normal
                    scaledSize: tileState.tamFonteQtd
                }
                KdsText {
                    id: descricao
                    objectName: "produtoDescricao"
                    x: itemRow.width / 9
                    width: itemRow.width * 8 / 9
                    text: tileState.descricaoText
                    wrapMode: Text.Wrap
                    color: tileState.lineColor
                    font.weight: tileState.bold ? Font.Bold : Font.Normal
                    scaledSize: tileState.tamFonteDescricao
                    font.underline: tileState.underline
                    font.strikeout: tileState.strikeOut
                }
            }

            Item {
                id: notesRow
                objectName: "produtoNotasRow"
                visible: tileState.temNotas
                width: content.width
                implicitHeight: visible ? Math.max(notesSpacer.implicitHeight, notas.implicitHeight) : 0

                // The quantity again, invisible, so the notes line up under the description.
                Text {
                    id: notesSpacer
                    width: notesRow.width / 9
                    text: tileState.qtdText
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: "transparent"
                    font: qtd.font
                }
                KdsText {
                    id: notas
                    objectName: "produtoNotas"
                    x: notesRow.width / 9
                    width: notesRow.width * 8 / 9
                    text: tileState.notasText
                    wrapMode: Text.Wrap
                    color: tileState.notesColor
                    font.weight: Font.Normal
                    scaledSize: tileState.tamFonteObservacao
                    font.underline: tileState.underline
                    font.strikeout: tileState.strikeOut
                }
            }

            Repeater {
                model: tileState.subProdutos
                delegate: Loader {
                    id: further
                    required property var produto
                    required property int tileIndex
                    width: content.width
                    // A further line is a tile of its own, with its own busy state.
                    Component.onCompleted: setSource(Qt.resolvedUrl("ProdutoTile.qml"), {
                        produto: further.produto,
                        index: further.tileIndex,
                        pedidoId: tile.pedidoId,
                        principal: false
                    })
                    onLoaded: {
                        item.width = Qt.binding(() => further.width)
                        item.produto = Qt.binding(() => further.produto)
                        item.index = Qt.binding(() => further.tileIndex)
                        item.pedidoId = Qt.binding(() => tile.pedidoId)
                    }
                }
            }
        }
    }
}

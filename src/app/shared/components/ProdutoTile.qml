pragma ComponentBehavior: Bound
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
    // The widest quantity text of the card; the quantity column grows from a ninth to hold it, so a
    // quantity never wraps and the descriptions of a card stay aligned. 0: this line's own text.
    property real qtdTextWidth: 0
    readonly property real textScale: Theme.textScale
    readonly property alias busy: tileState.busy
    // The keyboard's line cursor: the line whose kdsItemId this is wears the mark.
    property string cursorItemId: ""
    readonly property bool hasCursor: cursorItemId !== "" && cursorItemId === tileState.kdsItemId

    // What a tap does, for the keyboard.
    function tap() {
        tileState.tap()
    }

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

    function pixels(size) {
        return Math.max(1, Math.round(size * tile.textScale))
    }

    // How many item lines of this tile (its own and its further lines) end below `edge`, a height
    // measured from the tile's top: the lines a list cut off at that height hides.
    function linhasAbaixoDe(edge) {
        // Its own line ends with its lowest text (a hidden notes row is not placed by the column).
        const ownBottom = Math.max(itemRow.y + Math.max(qtd.height, descricao.height),
                                   notesRow.visible ? notesRow.y + notas.height : 0)
        let hidden = content.y + ownBottom > edge + 0.5 ? 1 : 0
        for (let i = 0; i < furtherLines.count; ++i) {
            const further = furtherLines.itemAt(i)
            if (further && further.item)
                hidden += further.item.linhasAbaixoDe(edge - content.y - further.y)
        }
        return hidden
    }

    Rectangle {
        id: box
        objectName: "produtoTileBox"
        width: tile.width
        implicitHeight: content.implicitHeight + 2 * tileState.inset
        height: implicitHeight
        color: tileState.background

        // While the server has not answered this line's change, its own rows pulse, so a cook sees
        // the tap was taken and does not tap again. Further lines draw over it with their own.
        // The marks are made only while they show: most lines never wear one, and a screenful
        // of cards makes many lines at once.
        Loader {
            objectName: "pendingMark"
            active: tileState.busy
            visible: active
            y: itemRow.y
            width: box.width
            height: content.y + itemRow.height + notesRow.height + tileState.inset
            source: Qt.resolvedUrl("PendingMark.qml")
        }

        // Taken while the server could not be reached: the line shows its new status and waits in
        // the queue. A steady blue band, never the amber pulse of a tap the server is answering.
        Loader {
            objectName: "queuedMark"
            active: tileState.queued && !tileState.busy
            visible: active
            y: itemRow.y
            width: box.width
            height: content.y + itemRow.height + notesRow.height + tileState.inset
            source: Qt.resolvedUrl("QueuedMark.qml")
        }

        Column {
            id: content
            x: tileState.inset
            y: tileState.inset
            width: box.width - 2 * tileState.inset

            // Expo: the printing location whose lines start here, small over them.
            KdsText {
                objectName: "produtoEstacao"
                visible: text !== ""
                width: content.width
                text: tileState.estacaoText
                // A narrow card wraps it rather than cut the time of the last answer off.
                wrapMode: Text.Wrap
                color: tileState.estacaoSemResposta ? "#C62828" : "#455A64"
                font.weight: Font.Bold
                font.pixelSize: tile.pixels(Math.max(11, tileState.tamFonteObservacao))
            }

            Item {
                id: itemRow
                // One ninth of the line, or what the card's widest quantity needs, at most half.
                readonly property real qtdColumn: Math.min(width / 2, Math.max(width / 9,
                                                  tile.qtdTextWidth > 0 ? tile.qtdTextWidth : qtd.naturalWidth))
                width: content.width
                implicitHeight: Math.max(qtd.height, descricao.height)

                FitText {
                    id: qtd
                    objectName: "produtoQtd"
                    width: itemRow.qtdColumn
                    sourceText: tileState.qtdText
                    // "1/2x - " stays on one line and whole; only a column capped at half the line
                    // makes it smaller.
                    wrap: false
                    whole: true
                    // A hidden quantity keeps its room so the description stays in its column.
                    color: tileState.qtdVisible ? tileState.lineColor : "transparent"
                    bold: tileState.bold
                    configuredSize: tile.pixels(tileState.tamFonteQtd)
                }
                FitText {
                    id: descricao
                    objectName: "produtoDescricao"
                    x: itemRow.qtdColumn
                    width: itemRow.width - itemRow.qtdColumn
                    sourceText: tileState.descricaoText
                    color: tileState.lineColor
                    bold: tileState.bold
                    configuredSize: tile.pixels(tileState.tamFonteDescricao)
                    font.underline: tileState.underline
                    font.strikeout: tileState.strikeOut
                }
            }

            Item {
                id: notesRow
                objectName: "produtoNotasRow"
                visible: tileState.temNotas
                width: content.width
                // As high as the quantity beside it at least, as the line above.
                implicitHeight: visible ? Math.max(qtd.height, notas.height) : 0

                FitText {
                    id: notas
                    objectName: "produtoNotas"
                    x: itemRow.qtdColumn
                    width: notesRow.width - itemRow.qtdColumn
                    sourceText: tileState.notasText
                    color: tileState.notesColor
                    configuredSize: tile.pixels(tileState.tamFonteObservacao)
                    font.underline: tileState.underline
                    font.strikeout: tileState.strikeOut
                }
            }

            Repeater {
                id: furtherLines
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
                        principal: false,
                        cursorItemId: tile.cursorItemId,
                        qtdTextWidth: tile.qtdTextWidth
                    })
                    onLoaded: {
                        item.cursorItemId = Qt.binding(() => tile.cursorItemId)
                        item.width = Qt.binding(() => further.width)
                        item.produto = Qt.binding(() => further.produto)
                        item.index = Qt.binding(() => further.tileIndex)
                        item.pedidoId = Qt.binding(() => tile.pedidoId)
                        item.qtdTextWidth = Qt.binding(() => tile.qtdTextWidth)
                    }
                }
            }
        }

        // The keyboard's line cursor, around the line's own texts (not its further lines).
        Loader {
            objectName: "lineCursor"
            active: tile.hasCursor
            visible: active
            x: 1
            y: 1 + itemRow.y
            width: box.width - 2
            height: content.y + itemRow.height + (notesRow.visible ? notesRow.height : 0) - 1
            source: Qt.resolvedUrl("LineCursor.qml")
        }
    }
}

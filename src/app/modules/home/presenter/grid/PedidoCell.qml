import QtQuick
import Korvel

// One cell of the order grid. Its kind picks the wrapper around the card: a change of kind makes
// a fresh card (an entering one slides in again), while a cell that keeps its kind keeps its card,
// even when another order moves into it.
Item {
    id: cell
    required property int index
    required property int kind
    required property var pedido
    required property int entryDelay
    // Minutes the order took to reach the display when that was late (0: not late).
    required property int lateArrival
    // The moment of the latest orders publication, handed on to the card for its header colour.
    property date tick

    // Keyboard operation: the selection outline, the card's position on screen (0: none shown) and
    // the line cursor inside the card.
    property bool selected: false
    property int positionNumber: 0
    property string lineItemId: ""
    property int lineProductRow: -1

    objectName: "pedidoCell_" + index

    // The grid's queue of cells waiting to make their first card (none: made at once).
    property CardQueue queue: null
    // The cell has made its first card; later cards (a change of kind) are made at once, so the
    // cell is never seen empty again.
    property bool made: false
    // The queue's word that this cell may start making its first card, between frames.
    property bool turn: false
    // When the cell was made: an entering card made later than that waits only what is left of
    // its delay, so the slides still follow the grid's diagonals.
    readonly property double bornAt: Date.now()

    Component.onCompleted: {
        if (!queue || !queue.request(cell, index))
            made = true
    }
    Component.onDestruction: {
        if (queue)
            queue.release(cell)
    }

    // A key acts on the card at once: one not made yet is finished now.
    function ensureCard() {
        if (!card)
            made = true
    }
    // The selected card shows with its outline, whatever its turn.
    onSelectedChanged: {
        if (selected)
            ensureCard()
    }

    // The card the cell shows now, whatever its wrapper: each wrapper's card is handed in once
    // loaded, and the reference clears itself when that card goes.
    property CardKds card: null

    // Where the cards that take keys enter by their order (a card on its way out takes none).
    property CardRegistry cards: null

    // The wrappers of the card, one set for the whole grid: entering (it slides in), plain, and
    // leaving (it shrinks away). Each reaches its cell as the parent of its loader.
    property Component entryCard: null
    property Component plainCard: null
    property Component exitCard: null

    function scrollLines(direction) {
        ensureCard()
        if (card)
            card.scrollLines(direction)
    }

    Loader {
        id: loader
        anchors.fill: parent
        active: cell.made || cell.turn
        // A card being made between frames already hangs in the scene: it shows, and takes
        // taps, once it is whole.
        visible: cell.made
        // Setting it false while the card is still being made finishes it at once.
        asynchronous: !cell.made
        onLoaded: {
            // Handed on once whole: a card still being made takes no key and no tap. Every
            // wrapper below has its card, which the linter cannot know of a loaded item.
            // qmllint disable type
            cell.card = item.card
            // qmllint enable type
            cell.made = true
            if (cell.queue)
                cell.queue.release(cell)
        }
        sourceComponent: cell.kind === PedidosGridModel.Exit ? cell.exitCard
                         : cell.kind === PedidosGridModel.Plain ? cell.plainCard : cell.entryCard
    }


    // The selection outline, made only on the selected cell.
    Loader {
        anchors.fill: parent
        active: cell.selected
        source: Qt.resolvedUrl("SelectionOutline.qml")
    }
}

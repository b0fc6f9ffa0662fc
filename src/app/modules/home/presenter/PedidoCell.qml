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
    // The moment of the latest orders publication, handed on to the card for its header colour.
    property date tick

    objectName: "pedidoCell_" + index

    Loader {
        id: loader
        anchors.fill: parent
        sourceComponent: cell.kind === PedidosGridModel.Exit ? exitCard
                         : cell.kind === PedidosGridModel.Plain ? plainCard : entryCard
    }

    Component {
        id: entryCard
        EntrySlide {
            objectName: "entrySlide"
            delay: cell.entryDelay
            CardKds { anchors.fill: parent; pedido: cell.pedido; tick: cell.tick }
        }
    }

    Component {
        id: plainCard
        Item {
            objectName: "plainCard"
            CardKds { anchors.fill: parent; pedido: cell.pedido; tick: cell.tick }
        }
    }

    Component {
        id: exitCard
        ScaledWidget {
            objectName: "exitCard"
            duration: 800
            beginFactor: 1.0
            endFactor: 0.0
            CardKds { anchors.fill: parent; pedido: cell.pedido; tick: cell.tick }
        }
    }
}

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
            StandInCard { anchors.fill: parent; pedido: cell.pedido }
        }
    }

    Component {
        id: plainCard
        Item {
            objectName: "plainCard"
            StandInCard { anchors.fill: parent; pedido: cell.pedido }
        }
    }

    Component {
        id: exitCard
        ScaledWidget {
            objectName: "exitCard"
            duration: 800
            beginFactor: 1.0
            endFactor: 0.0
            StandInCard { anchors.fill: parent; pedido: cell.pedido }
        }
    }

    component StandInCard: Rectangle {
        property var pedido
        color: "white"
        border.color: "#999999"
        radius: 4
    }
}

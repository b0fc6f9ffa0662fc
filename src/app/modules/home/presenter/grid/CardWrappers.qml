import QtQuick
import Korvel

// A cell's card in its wrapper: entering (it slides in), plain, and leaving (it shrinks away).
// Made by the cell's loader, so the cell is the loader's parent, set before the card's bindings
// are evaluated. One set for the whole grid; made in any cell's context, so not bound to this
// file's.
QtObject {
    property Component entering: Component {
        EntrySlide {
            id: slide
            objectName: "entrySlide"
            readonly property PedidoCell cell: (parent ? parent.parent : null) as PedidoCell
            readonly property CardKds card: entered
            delay: slide.cell ? Math.max(0, slide.cell.entryDelay - (Date.now() - slide.cell.bornAt)) : 0
            // While it slides, the card is drawn once into a layer and moved as one picture:
            // drawing every sliding card's items again at each frame made the longest entry frames.
            layer.enabled: sliding
            CardKds {
                id: entered
                anchors.fill: parent
                pedido: slide.cell ? slide.cell.pedido : null
                lateArrival: slide.cell ? slide.cell.lateArrival : 0
                tick: slide.cell ? slide.cell.tick : new Date(NaN)
                lineCursor: slide.cell && slide.cell.selected ? slide.cell.lineItemId : ""
                positionNumber: slide.cell ? slide.cell.positionNumber : 0
                registry: slide.cell ? slide.cell.cards : null
            }
        }
    }

    property Component plain: Component {
        Item {
            id: plainItem
            objectName: "plainCard"
            readonly property PedidoCell cell: (parent ? parent.parent : null) as PedidoCell
            readonly property CardKds card: held
            CardKds {
                id: held
                anchors.fill: parent
                pedido: plainItem.cell ? plainItem.cell.pedido : null
                lateArrival: plainItem.cell ? plainItem.cell.lateArrival : 0
                tick: plainItem.cell ? plainItem.cell.tick : new Date(NaN)
                lineCursor: plainItem.cell && plainItem.cell.selected ? plainItem.cell.lineItemId : ""
                positionNumber: plainItem.cell ? plainItem.cell.positionNumber : 0
                registry: plainItem.cell ? plainItem.cell.cards : null
            }
        }
    }

    property Component leaving: Component {
        ScaledWidget {
            id: leavingCard
            objectName: "exitCard"
            readonly property PedidoCell cell: (parent ? parent.parent : null) as PedidoCell
            readonly property CardKds card: leaving
            duration: 800
            beginFactor: 1.0
            endFactor: 0.0
            CardKds {
                id: leaving
                anchors.fill: parent
                pedido: leavingCard.cell ? leavingCard.cell.pedido : null
                lateArrival: leavingCard.cell ? leavingCard.cell.lateArrival : 0
                tick: leavingCard.cell ? leavingCard.cell.tick : new Date(NaN)
            }
        }
    }
}

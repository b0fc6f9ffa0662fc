import QtQuick
import QtQuick.Controls
import Korvel

// One open order: a header coloured by the kind of order and how long it has waited, the order's
// product lines, and the button that finishes it. Its height shares the window between the
// configured rows of cards.
Item {
    id: card
    // The order, a Pedidos as the orders state publishes it.
    required property var pedido
    // The moment of the screen's latest orders publication: the header colour follows the clock then.
    property date tick
    readonly property real textScale: Theme.textScale
    readonly property alias busy: cardState.busy

    objectName: "cardKds_" + cardState.pedidoIdText
    implicitHeight: cardState.cardHeight
    implicitWidth: 300

    CardKdsState {
        id: cardState
        pedido: card.pedido
        tick: card.tick
        windowHeight: card.Window.window ? card.Window.height : 0
    }

    function pixels(size) {
        return Math.max(1, Math.round(size * card.textScale))
    }

    // A soft edge under the card stands in for the raised card's shadow (no shader effects).
    Rectangle {
        x: surface.x
        y: surface.y + 1
        width: surface.width
        height: surface.height
        radius: surface.radius
        color: "#33000000"
    }

    Rectangle {
        id: surface
        objectName: "cardSurface"
        anchors.fill: parent
        anchors.margins: 6
        radius: 4
        color: "white"

        Rectangle {
            id: header
            objectName: "cardHeader"
            width: surface.width
            height: Math.max(identificacao.implicitHeight, tempo.implicitHeight, badge.height + 12)
            color: cardState.headerColor

            KdsText {
                id: identificacao
                objectName: "cardIdentificacao"
                width: header.width / 3
                anchors.verticalCenter: parent.verticalCenter
                padding: 4
                text: cardState.identificacao
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                color: cardState.headerTextColor
                font.weight: Font.Bold
                scaledSize: cardState.tamFonteCabecalho
            }
            KdsText {
                id: tempo
                objectName: "cardTempoLancto"
                x: header.width / 3
                width: header.width / 3
                anchors.verticalCenter: parent.verticalCenter
                text: cardState.tempoLancto
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                color: cardState.headerTextColor
                font.weight: Font.Bold
                scaledSize: cardState.tamFonteCabecalho
            }
            Rectangle {
                id: badge
                objectName: "cardBadge"
                anchors.right: parent.right
                anchors.rightMargin: 6
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(40, badgeText.implicitWidth + 12, badgeText.implicitHeight + 8)
                height: width
                radius: width / 2
                color: cardState.headerTextColor

                KdsText {
                    id: badgeText
                    objectName: "cardBadgeText"
                    anchors.centerIn: parent
                    text: cardState.qtdItens
                    horizontalAlignment: Text.AlignHCenter
                    color: cardState.badgeTextColor
                    font.weight: Font.Bold
                    scaledSize: cardState.tamFonteCabecalho
                }
            }
        }

        // Three quarters of the room under the header for the product lines, the rest for the button.
        readonly property real below: Math.max(0, surface.height - header.height)

        Item {
            id: listPart
            y: header.height
            width: surface.width
            height: surface.below * 3 / 4

            ListView {
                id: produtos
                objectName: "cardProdutos"
                width: parent.width
                height: Math.min(contentHeight, parent.height)
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: cardState.produtos
                delegate: Item {
                    id: line
                    required property var produto
                    required property int tileIndex
                    required property int index
                    // Lines are separated by a 2 px band holding a hairline.
                    readonly property real gap: index > 0 ? 2 : 0
                    width: ListView.view.width
                    height: gap + tile.height

                    Rectangle {
                        visible: line.gap > 0
                        y: 0.5
                        width: parent.width
                        height: 1
                        color: "#1F000000"
                    }
                    ProdutoTile {
                        id: tile
                        y: line.gap
                        width: line.width
                        height: implicitHeight
                        produto: line.produto
                        index: line.tileIndex
                        pedidoId: cardState.pedidoId
                        principal: true
                    }
                }
            }
        }

        Item {
            id: buttonPart
            y: listPart.y + listPart.height
            width: surface.width
            height: surface.below - listPart.height

            Button {
                id: finalizar
                objectName: "finalizar_" + cardState.pedidoIdText
                Accessible.name: "Finalizar"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: 4
                enabled: !cardState.busy
                // Material buttons shout in capitals; the kitchen reads "Finalizar" as written.
                font.capitalization: Font.MixedCase
                font.family: Theme.fontFamily
                font.weight: Font.Bold
                font.pixelSize: card.pixels(cardState.tamFonteCabecalho)
                onClicked: cardState.finalizar()

                background: Rectangle {
                    implicitHeight: 40
                    radius: 4
                    color: finalizar.enabled ? Theme.primary : "#1F000000"
                }
                contentItem: Item {
                    // Sized from the row of text and tick (its first child); the button's
                    // anchors give the width. No ids here: the content item is deferred.
                    implicitHeight: Math.max(32, children[0].implicitHeight)
                    implicitWidth: children[0].implicitWidth

                    Row {
                        objectName: "finalizarContent"
                        visible: !cardState.busy
                        anchors.centerIn: parent
                        spacing: 10
                        Text {
                            objectName: "finalizarText"
                            anchors.verticalCenter: parent.verticalCenter
                            text: "Finalizar"
                            textFormat: Text.PlainText
                            color: "white"
                            font: finalizar.font
                        }
                        CheckMark {
                            objectName: "finalizarCheck"
                            anchors.verticalCenter: parent.verticalCenter
                            width: 28
                            height: 28
                            color: "white"
                        }
                    }
                    BusyIndicator {
                        objectName: "finalizarBusy"
                        visible: cardState.busy
                        running: cardState.busy
                        anchors.centerIn: parent
                        implicitWidth: 32
                        implicitHeight: 32
                    }
                }
            }
        }
    }
}

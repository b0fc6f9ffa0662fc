pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Korvel

// The last orders finished on this display, newest first: what left the screen, for a cook who
// finished the wrong one. Only a view: nothing here reaches the server.
Rectangle {
    id: view
    // A FinishedOrders model.
    required property var orders
    signal closeRequested()

    color: "#99000000"

    // Scrolls the list by most of what shows (the keys' up and down).
    function scroll(direction) {
        const top = list.originY
        const bottom = Math.max(top, top + list.contentHeight - list.height)
        list.contentY = Math.max(top, Math.min(bottom, list.contentY + direction * list.height * 0.75))
    }

    // Taps on the dimmed grid around the panel do not reach the cards under it.
    MouseArea {
        anchors.fill: parent
        onClicked: view.closeRequested()
    }

    Rectangle {
        id: panel
        objectName: "recallPanel"
        anchors.centerIn: parent
        width: Math.min(parent.width - 40, 720)
        height: parent.height - 60
        radius: 6
        color: "white"

        MouseArea {
            anchors.fill: parent
        }

        Text {
            id: title
            objectName: "recallTitle"
            x: 16
            y: 12
            width: panel.width - closeButton.width - 40
            text: qsTr("Últimos pedidos finalizados")
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.family: Theme.fontFamily
            font.weight: Font.Bold
            font.pixelSize: 22
        }

        Button {
            id: closeButton
            objectName: "recallClose"
            anchors.right: parent.right
            anchors.rightMargin: 12
            y: 6
            text: qsTr("Fechar")
            focusPolicy: Qt.NoFocus
            font.capitalization: Font.MixedCase
            font.family: Theme.fontFamily
            onClicked: view.closeRequested()
        }

        Text {
            objectName: "recallEmpty"
            anchors.centerIn: parent
            visible: list.count === 0
            text: qsTr("Nenhum pedido finalizado ainda")
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: 18
            color: "#757575"
        }

        ListView {
            id: list
            objectName: "recallList"
            x: 12
            y: Math.max(title.y + title.height, closeButton.y + closeButton.height) + 8
            width: panel.width - 24
            height: panel.height - y - 12
            clip: true
            spacing: 8
            boundsBehavior: Flickable.StopAtBounds
            model: view.orders
            delegate: Rectangle {
                id: entry
                required property int index
                required property string identificacao
                required property var itens
                required property string finalizadoEm
                required property bool naFila
                required property bool aguardandoEnvio
                required property string como
                objectName: "recallEntry_" + index
                width: ListView.view.width
                height: column.implicitHeight + 16
                radius: 4
                color: index % 2 === 0 ? "#ECEFF1" : "#FFFFFF"
                border.color: "#CFD8DC"

                Column {
                    id: column
                    x: 8
                    y: 8
                    width: entry.width - 16
                    spacing: 2

                    Item {
                        width: column.width
                        implicitHeight: Math.max(ident.implicitHeight, hora.implicitHeight)
                        Text {
                            id: ident
                            objectName: "recallIdentificacao"
                            width: parent.width * 2 / 3
                            text: entry.identificacao
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.family: Theme.fontFamily
                            font.weight: Font.Bold
                            font.pixelSize: 18
                        }
                        Text {
                            id: hora
                            objectName: "recallHora"
                            anchors.right: parent.right
                            // A finish taken while the server could not be reached waits in the queue.
                            // How it left, when the history knows: a cook's touch or key here, the
                            // last line made ready, or gone from the server's list.
                            // Still in its undo window: nothing sent yet.
                            text: entry.aguardandoEnvio ? qsTr("Finalizado às %1 — aguardando envio").arg(entry.finalizadoEm)
                                  : entry.naFila ? qsTr("Finalizado às %1 — na fila").arg(entry.finalizadoEm)
                                  : entry.como === "toque" ? qsTr("Finalizado às %1 — toque").arg(entry.finalizadoEm)
                                  : entry.como === "tecla" ? qsTr("Finalizado às %1 — tecla").arg(entry.finalizadoEm)
                                  : entry.como === "ultima-linha" ? qsTr("Pronto às %1 — última linha").arg(entry.finalizadoEm)
                                  : entry.como === "sumiu" ? qsTr("Saiu da lista às %1").arg(entry.finalizadoEm)
                                  : qsTr("Finalizado às %1").arg(entry.finalizadoEm)
                            textFormat: Text.PlainText
                            font.family: Theme.fontFamily
                            font.pixelSize: 16
                        }
                    }
                    Repeater {
                        model: entry.itens
                        delegate: Text {
                            required property string modelData
                            objectName: "recallItem"
                            width: column.width
                            text: modelData
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.family: Theme.fontFamily
                            font.pixelSize: 16
                        }
                    }
                }
            }
        }
    }
}

import QtQuick
import QtQuick.Controls
import Korvel

// The order-ready board over the pick-up counter: the numbers being prepared and the numbers
// ready, nothing else of the orders. Side by side on a wide screen, one over the other upright.
Page {
    id: page
    objectName: "painelPage"

    background: Rectangle { color: "#0E1116" }

    PainelPageState {
        id: painelState
        areaWidth: page.width
        areaHeight: page.height
    }

    PainelColumn {
        objectName: "preparandoColumn"
        x: painelState.margin
        y: painelState.margin
        title: qsTr("Preparando")
        accent: "#FFB300"
        numberColor: "#E8EAED"
        cells: painelState.preparando
        pageState: painelState
    }

    PainelColumn {
        objectName: "prontoColumn"
        x: painelState.portrait ? painelState.margin : 2 * painelState.margin + painelState.columnWidth
        y: painelState.portrait ? 2 * painelState.margin + painelState.headerHeight + painelState.columnHeight
                                : painelState.margin
        title: qsTr("Pronto")
        accent: "#2ECC71"
        numberColor: "#5BE38F"
        cells: painelState.prontos
        pageState: painelState
    }

    // Said quietly at the bottom, in a strip of its own that covers no number.
    Text {
        objectName: "desatualizadoNote"
        visible: painelState.desatualizado
        x: painelState.margin
        y: page.height - painelState.footerHeight
        width: page.width - 2 * painelState.margin - settingsButton.width - 8
        height: painelState.footerHeight
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        textFormat: Text.PlainText
        color: "#8A929C"
        font.family: Theme.fontFamily
        font.pixelSize: painelState.notePixelSize
        text: qsTr("Sem conexão com o servidor: os números podem não estar atualizados")
    }

    // The way to the settings, faint: the board is for the customers.
    CornerButton {
        id: settingsButton
        objectName: "settingsButton"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 6
        width: 32
        height: 32
        opacity: pressed ? 1 : 0.3
        Accessible.name: qsTr("Configurações")
        SettingsGear {
            anchors.centerIn: parent
            width: 18
            height: 18
            color: "white"
        }
        onClicked: painelState.openSettings()
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.VirtualKeyboard
import QtQuick.VirtualKeyboard.Settings
import Korvel

// The settings screen: server address, configuration name, printing location and attention time.
Page {
    id: page
    objectName: "configuracoesPage"

    background: Rectangle { color: Theme.background }

    ConfiguracoesPageState {
        id: pageState
    }

    // Brings the focused field into the part of the list the on-screen keyboard leaves free.
    function revealFocused() {
        const focused = page.Window.activeFocusItem
        if (!focused || !list.visible)
            return
        let inFields = false
        for (let item = focused; item; item = item.parent) {
            if (item === fields) {
                inFields = true
                break
            }
        }
        if (!inFields)
            return
        const spot = focused.mapToItem(fields, 0, 0)
        const top = spot.y - 12
        const bottom = spot.y + focused.height + 12
        const maxY = Math.max(0, list.contentHeight - list.height)
        if (top < list.contentY)
            list.contentY = Math.max(0, top)
        else if (bottom > list.contentY + list.height)
            list.contentY = Math.min(maxY, bottom - list.height)
    }

    Connections {
        target: page.Window.window
        function onActiveFocusItemChanged() { Qt.callLater(page.revealFocused) } // qmllint disable type
    }

    Component.onCompleted: {
        VirtualKeyboardSettings.activeLocales = ["pt_BR"]
        VirtualKeyboardSettings.locale = "pt_BR"
    }
    // Typing on a hardware keyboard puts the on-screen one away, so it no longer hides "Salvar".
    OnScreenKeyboardHider {}

    // However the screen is left, the keyboard goes with it: else the next opening would start
    // with a keyboard over the fields and nothing focused to type into.
    Component.onDestruction: Qt.inputMethod.hide() // qmllint disable type

    // A top bar without a title: only the way back to the kitchen display.
    header: ToolBar {
        objectName: "configuracoesTopBar"
        implicitHeight: 56
        Material.foreground: "white"
        background: Rectangle {
            color: Theme.primary
            Rectangle {
                anchors.top: parent.bottom
                width: parent.width
                height: 3
                gradient: Gradient {
                    GradientStop { position: 0; color: "#33000000" }
                    GradientStop { position: 1; color: "transparent" }
                }
            }
        }

        ToolButton {
            id: backButton
            objectName: "backButton"
            anchors.verticalCenter: parent.verticalCenter
            anchors.left: parent.left
            anchors.leftMargin: 4
            focusPolicy: Qt.NoFocus
            onClicked: {
                Qt.inputMethod.hide() // qmllint disable type
                pageState.cancelar()
            }

            contentItem: Canvas {
                implicitWidth: 24
                implicitHeight: 24
                onPaint: {
                    const ctx = getContext("2d")
                    ctx.reset()
                    ctx.strokeStyle = "white"
                    ctx.lineWidth = 2
                    ctx.lineCap = "square"
                    ctx.beginPath()
                    ctx.moveTo(20, 12)
                    ctx.lineTo(4.5, 12)
                    ctx.moveTo(11, 5)
                    ctx.lineTo(4, 12)
                    ctx.lineTo(11, 19)
                    ctx.stroke()
                }
            }
        }
    }

    Item {
        id: body
        anchors.fill: parent
        anchors.margins: 8
        // The list ends where the on-screen keyboard begins.
        anchors.bottomMargin: 8 + (keyboard.active ? keyboard.height : 0)

        BusyIndicator {
            objectName: "loadingIndicator"
            anchors.centerIn: parent
            visible: pageState.loading
            running: visible
        }

        Flickable {
            id: list
            objectName: "configuracoesList"
            anchors.fill: parent
            visible: !pageState.loading
            contentWidth: width
            contentHeight: fields.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            onHeightChanged: Qt.callLater(page.revealFocused) // qmllint disable type
            ScrollBar.vertical: ScrollBar {}

            Column {
                id: fields
                width: list.width

                KorvelTextField {
                    objectName: "ipField"
                    width: parent.width
                    label: qsTr("Ip do servidor")
                    inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText | Qt.ImhPreferLowercase
                    controller: pageState.ipController
                }
                KorvelTextField {
                    objectName: "portaField"
                    width: parent.width
                    label: qsTr("Porta")
                    inputMethodHints: Qt.ImhDigitsOnly
                    controller: pageState.portaController
                }
                KorvelTextField {
                    objectName: "descricaoField"
                    width: parent.width
                    label: qsTr("Descrição da Configuração")
                    inputMethodHints: Qt.ImhNoPredictiveText
                    controller: pageState.descricaoConfiguracaoController
                }
                KorvelTextField {
                    objectName: "locImpIdField"
                    width: parent.width
                    label: qsTr("Local de Impressão Id")
                    // Several locations, "1,2,5", make an expo: digits and the comma.
                    inputMethodHints: Qt.ImhPreferNumbers | Qt.ImhNoPredictiveText
                    controller: pageState.locImpIdController
                }
                KorvelTextField {
                    objectName: "tempoAtencaoField"
                    width: parent.width
                    label: qsTr("Tempo para Atenção (minutos)")
                    inputMethodHints: Qt.ImhDigitsOnly
                    controller: pageState.tempoPreparoAtencaoController
                }
                KorvelTextField {
                    objectName: "segundosDesfazerField"
                    width: parent.width
                    label: qsTr("Segundos para desfazer um pedido finalizado (0: sem desfazer)")
                    inputMethodHints: Qt.ImhDigitsOnly
                    controller: pageState.segundosDesfazerController
                }

                // The order-ready board's own settings, on a board only.
                Column {
                    objectName: "painelGroup"
                    width: parent.width
                    visible: pageState.painel

                    Text {
                        width: parent.width
                        topPadding: 16
                        bottomPadding: 4
                        leftPadding: 12
                        textFormat: Text.PlainText
                        font.pixelSize: 16
                        font.weight: Font.Bold
                        color: Theme.primary
                        text: qsTr("Painel de senhas")
                    }
                    KorvelTextField {
                        objectName: "painelTempoProntoField"
                        width: parent.width
                        label: qsTr("Tempo em \"Pronto\" (minutos)")
                        inputMethodHints: Qt.ImhDigitsOnly
                        controller: pageState.painelTempoProntoController
                    }
                    Switch {
                        objectName: "painelSomSwitch"
                        leftPadding: 12
                        text: qsTr("Som de chamada")
                        font.capitalization: Font.MixedCase
                        checked: pageState.painelSom
                        onToggled: pageState.painelSom = checked
                    }
                    KorvelTextField {
                        objectName: "painelPortaWebField"
                        width: parent.width
                        label: qsTr("Porta da página web (vazia: desligada)")
                        inputMethodHints: Qt.ImhDigitsOnly
                        controller: pageState.painelPortaWebController
                    }
                    KorvelTextField {
                        objectName: "painelEnderecoWebField"
                        width: parent.width
                        label: qsTr("Endereço da página web")
                        inputMethodHints: Qt.ImhPreferNumbers | Qt.ImhNoPredictiveText
                        controller: pageState.painelEnderecoWebController
                    }
                }

                // Warning marks: this display's own choice, kept the moment it is switched (no
                // server involved), greyed out while KDS_WARNING_MARKS decides.
                Item {
                    objectName: "marcasAvisoGroup"
                    width: parent.width
                    implicitHeight: marcasSwitch.implicitHeight + (marcasForced.visible ? marcasForced.implicitHeight : 0) + 12

                    WarningMarksSetting {
                        id: marcasSetting
                    }
                    Switch {
                        id: marcasSwitch
                        objectName: "marcasAvisoSwitch"
                        x: 4
                        y: 6
                        width: parent.width - 8
                        text: qsTr("Marcas de aviso: alergias e pedidos \"sem\"")
                        font.family: Theme.fontFamily
                        font.pixelSize: 16 * Theme.textScale
                        checked: marcasSetting.on
                        enabled: !marcasSetting.forced
                        focusPolicy: Qt.NoFocus
                        onToggled: marcasSetting.choose(checked)
                    }
                    Text {
                        id: marcasForced
                        objectName: "marcasAvisoForced"
                        visible: marcasSetting.forced
                        anchors.top: marcasSwitch.bottom
                        x: 16
                        width: parent.width - 32
                        textFormat: Text.PlainText
                        wrapMode: Text.WordWrap
                        text: qsTr("Definido pela variável KDS_WARNING_MARKS")
                        font.family: Theme.fontFamily
                        font.pixelSize: 14 * Theme.textScale
                        color: "#8A000000"
                    }
                }

                // Firing by preparation time: each line says when to start, so an order's lines
                // are ready together.
                Column {
                    objectName: "fireGroup"
                    width: parent.width
                    // A board has no lines to fire.
                    visible: !pageState.painel
                    Switch {
                        objectName: "fireSwitch"
                        x: 4
                        width: parent.width - 8
                        text: qsTr("Disparar pelo tempo de preparo")
                        font.family: Theme.fontFamily
                        font.pixelSize: 16 * Theme.textScale
                        focusPolicy: Qt.NoFocus
                        checked: pageState.disparoPorPreparo
                        onToggled: pageState.disparoPorPreparo = checked
                    }
                    KorvelTextField {
                        objectName: "siblingsField"
                        width: parent.width
                        visible: pageState.disparoPorPreparo
                        label: qsTr("Estações irmãs (só leitura), ex.: 2,5")
                        inputMethodHints: Qt.ImhPreferNumbers | Qt.ImhNoPredictiveText
                        controller: pageState.estacoesIrmasController
                    }
                }

                // "Cancelar" and the save cell, side by side, equal widths.
                Row {
                    id: buttons
                    width: parent.width
                    readonly property real cellWidth: width / 2
                    height: 36 + 24 + 12

                    Item {
                        width: buttons.cellWidth
                        height: buttons.height
                        KorvelButton {
                            objectName: "cancelarButton"
                            anchors.fill: parent
                            anchors.margins: 12
                            text: qsTr("Cancelar")
                            onClicked: {
                                Qt.inputMethod.hide() // qmllint disable type
                                pageState.cancelar()
                            }
                        }
                    }

                    Item {
                        objectName: "saveCell"
                        width: buttons.cellWidth
                        height: buttons.height
                        KorvelButton {
                            objectName: "salvarButton"
                            anchors.fill: parent
                            anchors.margins: 12
                            visible: !pageState.saving
                            text: qsTr("Salvar")
                            onClicked: {
                                Qt.inputMethod.hide() // qmllint disable type
                                pageState.salvar()
                            }
                        }
                        BusyIndicator {
                            objectName: "savingIndicator"
                            anchors.centerIn: parent
                            width: 32
                            height: 32
                            visible: pageState.saving
                            running: visible
                        }
                    }
                }
            }
        }
    }

    // The on-screen keyboard for touch-only panels: slides up from the bottom while a field has the
    // focus. Inactive unless the application runs with the virtual keyboard input method.
    InputPanel {
        id: keyboard
        objectName: "onScreenKeyboard"
        z: 100
        x: 0
        width: parent.width
        y: active ? parent.height - height : parent.height
    }
}

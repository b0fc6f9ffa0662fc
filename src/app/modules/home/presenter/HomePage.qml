import QtQuick
import QtQuick.Controls
import Korvel

// The kitchen display: the open orders of the station as a grid of cards, the optional scoreboard
// on the right, and the settings button in the corner. The state decides; this file lays out.
Rectangle {
    id: page
    objectName: "homePage"
    color: "#CCCDDF"

    readonly property real textScale: Theme.textScale

    HomePageState {
        id: homeState
        // The outage banner's room comes off the cards' height: every row, its "Finalizar" too,
        // stays on screen under it.
        screenHeight: page.Window.height - (outageBanner.visible ? outageBanner.height : 0)
                      - (speedStrip.visible ? speedStrip.height : 0)
                      - (stationStrip.visible ? stationStrip.height : 0)
                      - (restartStrip.visible ? restartStrip.height : 0)
                      - (undoBar.visible ? undoBar.height : 0)
    }

    // The bump bar and keyboard: it holds the key focus while the display is the page on top.
    BumpBar {
        id: keys
        objectName: "bumpBar"
        focus: true
        // Keys typed on a page pushed over the display (the settings) never reach the orders.
        enabled: Router.currentPath === homeState.routePath
        orders: homeState.published
        columns: homeState.columns
        firstVisible: {
            const count = homeState.pedidos.count
            const at = grid.indexAt(grid.cellWidth / 2, grid.contentY + grid.cellHeight / 2)
            return count > 0 && at >= 0 ? at : 0
        }
        visibleCount: Math.max(1, Math.floor((grid.height + grid.spacing) / grid.cellHeight)) * homeState.columns

        onSelectedRowChanged: {
            if (selectedRow >= 0)
                grid.positionViewAtIndex(selectedRow, GridView.Contain)
        }
        onGridScrollRequested: (firstIndex) => grid.positionViewAtIndex(firstIndex, GridView.Beginning)
        onCardScrollRequested: (row, direction) => {
            const cell = grid.itemAtIndex(row)
            if (cell)
                cell.scrollLines(direction)
        }
        onRecallScrollRequested: (direction) => {
            if (recall.item)
                recall.item.scroll(direction)
        }
        onSpeedDayRequested: (step) => {
            if (speed.item)
                speed.item.stepDay(step)
        }
        Component.onCompleted: forceActiveFocus()
    }

    // Back from a page pushed over the display (the settings): the keys are the display's again.
    Connections {
        target: Router
        function onStackChanged() {
            if (Router.isTopmost(homeState.routePath))
                Qt.callLater(() => keys.forceActiveFocus()) // qmllint disable type
        }
    }

    FinishedOrders {
        id: finishedOrders
        source: homeState.published
    }

    EasingWidget {
        id: body
        objectName: "homeBody"
        anchors.fill: parent
        // The body fills the page; its size never follows its content.
        implicitWidth: page.width
        implicitHeight: page.height
        duration: 750
        beginFactor: 1.0
        endFactor: 0.0
        kind: EasingType.Vertical

        KorvelLogoLoading {
            objectName: "homeLoading"
            anchors.centerIn: parent
            visible: homeState.body === HomePageState.Loading
            pulseTime: 1000
            smallest: 0.85
            largest: 1.0
        }

        Column {
            objectName: "homeError"
            anchors.centerIn: parent
            width: Math.min(parent.width - 32, 900)
            visible: homeState.body === HomePageState.Error
            spacing: 8

            KorvelLogoLoading {
                anchors.horizontalCenter: parent.horizontalCenter
                pulseTime: 1000
                smallest: 0.85
                largest: 1.0
            }
            KdsText {
                objectName: "homeErrorText"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                font.pixelSize: 18 * page.textScale
                font.weight: homeState.welcome ? Font.Bold : Font.Normal
                text: homeState.welcome
                      ? qsTr("Bem-vindo ao Korvel KDS, para começar a usar configure o sistema clicando no canto inferior direito!")
                      : qsTr("Erro de comunicação")
            }
        }

        Item {
            id: ordersArea
            objectName: "homeOrders"
            anchors.fill: parent
            visible: homeState.body === HomePageState.Orders

            Item {
                id: gridSide
                objectName: "gridSide"
                width: homeState.usarPlacar ? parent.width * 4 / 5 : parent.width
                height: parent.height

                Item {
                    id: gridArea
                    anchors.fill: parent
                    anchors.leftMargin: homeState.margemEsquerda
                    // The outage banner takes its room from the grid, never from a card's content.
                    anchors.topMargin: homeState.margemSuperior + (outageBanner.visible ? outageBanner.height : 0)
                                       + (speedStrip.visible ? speedStrip.height : 0)
                                       + (stationStrip.visible ? stationStrip.height : 0)
                                       + (restartStrip.visible ? restartStrip.height : 0)
                    anchors.rightMargin: homeState.margemDireita
                    // The undo bar too: no card's "Finalizar" goes under it.
                    anchors.bottomMargin: homeState.margemInferior + (undoBar.visible ? undoBar.height : 0)

                    Column {
                        objectName: "emptyOrders"
                        anchors.centerIn: parent
                        visible: homeState.pedidos.count === 0
                        spacing: 8
                        KorvelLogoLoading {
                            anchors.horizontalCenter: parent.horizontalCenter
                            pulseTime: 1000
                            smallest: 0.85
                            largest: 1.0
                        }
                        KdsText {
                            anchors.horizontalCenter: parent.horizontalCenter
                            font.pixelSize: 18 * page.textScale
                            font.weight: Font.Bold
                            text: "Korvel Automação Comercial"
                        }
                    }

                    Column {
                        objectName: "watermark"
                        anchors.centerIn: parent
                        visible: homeState.pedidos.count > 0
                        opacity: 0.2
                        spacing: 8
                        Image {
                            anchors.horizontalCenter: parent.horizontalCenter
                            source: Theme.logo
                            cache: false
                            height: 200
                            sourceSize.height: 200
                            fillMode: Image.PreserveAspectFit
                        }
                        KdsText {
                            anchors.horizontalCenter: parent.horizontalCenter
                            font.pixelSize: 18 * page.textScale
                            font.weight: Font.Bold
                            text: "Korvel Automação Comercial"
                        }
                    }

                    PedidosGrid {
                        id: grid
                        visible: homeState.pedidos.count > 0
                        model: homeState.pedidos
                        bumpBar: keys
                        columns: homeState.columns
                        cardHeight: homeState.cardHeight
                        tick: homeState.tick
                    }
                }
            }

            Loader {
                id: placarSide
                objectName: "placarSide"
                active: homeState.usarPlacar
                x: gridSide.width
                width: parent.width - gridSide.width
                height: parent.height
                // Qt 6.4's Loader cannot make bound components, so a component a Loader makes reaches
                // the page's items by id, which the linter cannot check.
                // qmllint disable unqualified
                sourceComponent: Component {
                    PlacarColumn {
                        produtosPlacar: homeState.produtosPlacar
                        // New rows wait for the grid's new cards.
                        deferRows: true
                        holdRows: grid.cardsPending > 0
                        // The settings button floats over the column's bottom corner.
                        cornerClearance: settingsButton.height + 2 * settingsButton.anchors.margins
                        // All three buttons: recall and speed sit left of the gear.
                        cornerClearanceWidth: page.width - speedButton.x + speedButton.anchors.rightMargin
                    }
                }
                // qmllint enable unqualified
            }
        }
    }

    // Polls fail and the orders stay up: what failed, since when, and how old the orders are; or
    // the queue of taps could not be kept on disk.
    Rectangle {
        id: outageBanner
        objectName: "outageBanner"
        visible: (homeState.outageBanner.outage || homeState.outageBanner.queueNotKept) && homeState.body === HomePageState.Orders
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: outageText.implicitHeight + 16
        color: "#B71C1C"
        border.width: 3
        border.color: "#FFD600"
        KdsText {
            id: outageText
            objectName: "outageText"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            anchors.leftMargin: 12
            anchors.rightMargin: 12
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            color: "white"
            font.pixelSize: 20 * page.textScale
            font.weight: Font.Bold
            text: homeState.outageBanner.text
        }
    }

    // Today's speed of service, under the banner and over the grid side only; like the banner it
    // takes its room from the grid.
    Rectangle {
        id: speedStrip
        objectName: "speedStrip"
        visible: homeState.speed.shown && homeState.body === HomePageState.Orders
        y: outageBanner.visible ? outageBanner.height : 0
        width: gridSide.width
        height: speedText.implicitHeight + 8
        color: "#37474F"
        KdsText {
            id: speedText
            objectName: "speedText"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            anchors.leftMargin: 12
            anchors.rightMargin: 12
            elide: Text.ElideRight
            color: "white"
            font.pixelSize: 16 * page.textScale
            font.weight: Font.Bold
            text: homeState.speed.text
        }
    }

    // An expo's locations under the banner and the speed strip, over the grid side, while one of
    // them does not answer: each by name, a silent one in red with the time of its last answer. Like
    // the banner it takes its room from the grid.
    Rectangle {
        id: stationStrip
        objectName: "stationStrip"
        visible: homeState.stationStates.shown && homeState.body === HomePageState.Orders
        y: (outageBanner.visible ? outageBanner.height : 0) + (speedStrip.visible ? speedStrip.height : 0)
        width: gridSide.width
        height: stationFlow.implicitHeight + 12
        color: "#263238"
        Flow {
            id: stationFlow
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            anchors.leftMargin: 8
            anchors.rightMargin: 8
            spacing: 8
            Repeater {
                model: homeState.stationStates.stations
                delegate: Rectangle {
                    id: chip
                    required property var modelData
                    objectName: "stationState"
                    // The flow is its parent: a name longer than the strip is cut, not wrapped out of it.
                    width: Math.min(chip.parent ? chip.parent.width : 0, chipText.implicitWidth + 24)
                    height: chipText.implicitHeight + 8
                    radius: 4
                    color: chip.modelData.answering ? "#2E7D32" : "#B71C1C"
                    border.width: chip.modelData.answering ? 0 : 3
                    border.color: "#FFD600"
                    KdsText {
                        id: chipText
                        objectName: "stationStateText"
                        anchors.fill: parent
                        anchors.leftMargin: 12
                        anchors.rightMargin: 12
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                        color: "white"
                        font.pixelSize: 20 * Theme.textScale
                        font.weight: Font.Bold
                        text: chip.modelData.text
                    }
                }
            }
        }
    }

    // For a minute after systemd's watchdog restarted a display that had stopped responding: the
    // cooks saw the screen go away and come back, and hear why. Like the banner it takes its room
    // from the grid.
    Rectangle {
        id: restartStrip
        objectName: "restartStrip"
        visible: homeState.restartedItself
        y: (outageBanner.visible ? outageBanner.height : 0) + (speedStrip.visible ? speedStrip.height : 0)
           + (stationStrip.visible ? stationStrip.height : 0)
        width: gridSide.width
        height: restartText.implicitHeight + 8
        color: "#E65100"
        KdsText {
            id: restartText
            objectName: "restartText"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            anchors.leftMargin: 12
            anchors.rightMargin: 12
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            color: "white"
            font.pixelSize: 18 * page.textScale
            font.weight: Font.Bold
            text: qsTr("A tela parou de responder e reiniciou sozinha; pedidos e toques guardados foram mantidos")
        }
    }

    // A finish just made, for a few seconds: "Desfazer" (or the undo key) brings the card back and
    // nothing is sent. Along the bottom edge of the grid side, left of the corner buttons; like the
    // banner it takes its room from the grid.
    Rectangle {
        id: undoBar
        objectName: "undoBar"
        visible: homeState.undo.shown && homeState.body === HomePageState.Orders
        x: 0
        anchors.bottom: parent.bottom
        width: Math.min(gridSide.width, speedButton.x - 8)
        height: Math.round(60 * page.textScale)
        color: "#263238"
        Rectangle {
            // An amber rule along its top edge sets it apart from the cards above it.
            width: parent.width
            height: 4
            color: "#FFD600"
        }
        KdsText {
            id: undoText
            objectName: "undoText"
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.right: undoCount.visible ? undoCount.left : undoButton.left
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            anchors.verticalCenterOffset: 2
            elide: Text.ElideRight
            color: "white"
            scaledSize: 22
            font.weight: Font.Bold
            text: homeState.undo.text + " —"
        }
        // The finishes still in their own windows behind the latest; never cut by a long name.
        KdsText {
            id: undoCount
            objectName: "undoCount"
            visible: homeState.undo.othersWaiting > 0
            anchors.right: undoButton.left
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            anchors.verticalCenterOffset: 2
            color: "#FFD600"
            scaledSize: 18
            font.weight: Font.Bold
            text: qsTr("mais %1 aguardando").arg(homeState.undo.othersWaiting)
        }
        AbstractButton {
            id: undoButton
            objectName: "undoButton"
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            anchors.verticalCenterOffset: 2
            height: parent.height - 16
            width: implicitContentWidth + 40
            focusPolicy: Qt.NoFocus
            Accessible.name: qsTr("Desfazer")
            background: Rectangle {
                radius: 6
                color: undoButton.pressed ? "#FFAB00" : "#FFD600"
                border.width: 2
                border.color: "#212121"
            }
            contentItem: KdsText {
                objectName: "undoLabel"
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                color: "#212121"
                scaledSize: 22
                font.weight: Font.Bold
                text: qsTr("Desfazer") + "  " + qsTr("%1 s").arg(homeState.undo.secondsLeft)
            }
            onClicked: homeState.undo.undoLatest()
        }
    }

    // The corner's small floating buttons: the settings, the last orders finished here, and today's
    // speed of service.
    CornerButton {
        id: settingsButton
        objectName: "settingsButton"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 8
        Accessible.name: qsTr("Configurações")
        SettingsGear {
            anchors.centerIn: parent
            width: 24
            height: 24
            color: "white"
        }
        onClicked: homeState.openSettings()
    }
    CornerButton {
        id: recallButton
        objectName: "recallButton"
        anchors.right: settingsButton.left
        anchors.rightMargin: 8
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 8
        Accessible.name: qsTr("Pedidos finalizados")
        RecallIcon {
            anchors.centerIn: parent
            width: 24
            height: 24
            color: "white"
        }
        onClicked: keys.openRecall()
    }
    CornerButton {
        id: speedButton
        objectName: "speedButton"
        anchors.right: recallButton.left
        anchors.rightMargin: 8
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 8
        Accessible.name: qsTr("Velocidade de atendimento")
        SpeedIcon {
            anchors.centerIn: parent
            width: 24
            height: 24
            color: "white"
        }
        onClicked: keys.openSpeed()
    }

    Loader {
        id: recall
        objectName: "recallView"
        anchors.fill: parent
        active: keys.recallOpen
        // As the scoreboard's Loader: reaches the page's items by id.
        // qmllint disable unqualified
        sourceComponent: Component {
            RecallView {
                orders: finishedOrders
                onCloseRequested: keys.closeRecall()
            }
        }
        // qmllint enable unqualified
    }

    Loader {
        id: speed
        objectName: "speedLoader"
        anchors.fill: parent
        active: keys.speedOpen
        // Named by its file, not its type: Qt Charts, which the page imports, is loaded the first
        // time the page opens instead of with the display (about 2 MiB the display never needed).
        source: Qt.resolvedUrl("speed/SpeedView.qml")
        Connections {
            target: speed.item
            function onCloseRequested() { keys.closeSpeed() }
            function onTouched() { keys.speedTouched() }
        }
    }
}

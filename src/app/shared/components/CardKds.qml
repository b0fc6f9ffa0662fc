pragma ComponentBehavior: Bound
import QtQuick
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
    // The order this card shows now (0 for one without an id), as the keys name it.
    readonly property alias pedidoId: cardState.pedidoId
    // The keyboard's line cursor: the kdsItemId of the line it marks ("" for none).
    property string lineCursor: ""
    // The card's number on screen while the keys are in use (0: none shown).
    property int positionNumber: 0
    // Minutes the order took to reach this display when that was late; 0 otherwise.
    property int lateArrival: 0

    // Where the card enters by the order it shows, so the keys reach it (none: no key does).
    property CardRegistry registry: null

    // Scrolls the card's own lines by most of what shows.
    function scrollLines(direction) {
        const top = produtos.originY
        const bottom = Math.max(top, top + produtos.contentHeight - produtos.height)
        produtos.contentY = Math.max(top, Math.min(bottom, produtos.contentY + direction * produtos.height * 0.75))
    }

    onLineCursorChanged: {
        const row = lineCursor !== "" ? cardState.rowOf(lineCursor) : -1
        if (row >= 0)
            produtos.positionViewAtIndex(row, ListView.Contain)
    }

    objectName: "cardKds_" + cardState.pedidoIdText
    implicitHeight: cardState.cardHeight
    implicitWidth: 300

    CardKdsState {
        id: cardState
        pedido: card.pedido
        tick: card.tick
        shownIn: card
        fontFamily: Theme.fontFamily
        textScale: card.textScale
        linesWidth: produtos.width
        listRoom: listPart.height
        markerRoom: marker.height
        listTop: produtos.contentY - marks.y
        registry: card.registry
        // A key taps a line: it comes into view first.
        onLineKeyed: (row) => produtos.positionViewAtIndex(row, ListView.Contain)
    }

    function pixels(size) {
        return Math.max(1, Math.round(size * card.textScale))
    }

    // The raised card, a soft edge under it for its shadow.
    CardSurface {
        id: surface
        objectName: "cardSurface"
        anchors.fill: parent
        anchors.margins: 6

        // The header holds its three parts in at most two lines (see CardHeaderFit): a row of
        // thirds, or the identification over the time beside the count. Every place and size is
        // worked out there, from the texts and the width alone.
        CardHeaderFit {
            id: headerFit
            width: surface.width
            family: Theme.fontFamily
            pixelSize: card.pixels(cardState.tamFonteCabecalho)
            identificacao: cardState.identificacao
            tempo: cardState.tempoLancto
            qtd: cardState.qtdItens
            position: card.positionNumber
            alergia: cardState.alergia
            lateMarkHeight: arrivalMark.active ? arrivalMark.height : 0
            // Never more than half the card, so the lines and the button keep their room: the
            // parts then draw smaller, so every one of them still shows whole.
            maxHeight: surface.height / 2
        }

        // The header holds its three parts in at most two lines (see CardHeaderFit): a row of
        // thirds, or the identification over the time beside the count. Every place and size is
        // worked out there, from the texts and the width alone; each part is drawn at the plan's
        // scale about its top left.
        Rectangle {
            id: header
            objectName: "cardHeader"
            readonly property headerPlan plan: headerFit.plan
            width: surface.width
            height: plan.height
            color: cardState.headerColor

            LineText {
                id: identificacao
                objectName: "cardIdentificacao"
                x: header.plan.identX
                y: header.plan.identY
                scale: header.plan.scale
                transformOrigin: Item.TopLeft
                width: header.plan.identWidth
                padding: 4
                sourceText: cardState.identificacao
                text: header.plan.identText
                elided: header.plan.identElided
                horizontalAlignment: Text.AlignHCenter
                color: cardState.headerTextColor
                bold: true
                font.pixelSize: header.plan.identSize
            }
            // The mark and the time, centred together in the time's part.
            LineText {
                id: tempo
                objectName: "cardTempoLancto"
                x: header.plan.tempoX
                y: header.plan.tempoY
                scale: header.plan.scale
                transformOrigin: Item.TopLeft
                width: header.plan.tempoWidth
                sourceText: cardState.tempoLancto
                text: header.plan.tempoText
                // The waiting time always shows whole.
                whole: true
                horizontalAlignment: Text.AlignHCenter
                color: cardState.headerTextColor
                bold: true
                font.pixelSize: header.plan.tempoSize
            }
            StageMark {
                objectName: "cardStageMark"
                width: header.plan.stageMarkSize
                height: width
                x: header.plan.markX
                y: header.plan.markY
                scale: header.plan.scale
                transformOrigin: Item.TopLeft
                stage: cardState.waitingStage
                ink: cardState.headerTextColor
                paper: cardState.headerColor
            }
            CountBadge {
                id: badge
                objectName: "cardBadge"
                x: header.plan.badgeX
                y: header.plan.badgeY
                scale: header.plan.scale
                transformOrigin: Item.TopLeft
                width: header.plan.badgeDiameter
                height: width
                text: cardState.qtdItens
                color: cardState.headerTextColor
                textColor: cardState.badgeTextColor
                family: Theme.fontFamily
                pixelSize: header.plan.badgeSize
            }
            // The card's place on screen, for the digit keys, while the numbers show; made
            // only then.
            Loader {
                active: card.positionNumber > 0
                x: header.plan.positionX
                y: header.plan.positionY
                scale: header.plan.scale
                transformOrigin: Item.TopLeft
                source: Qt.resolvedUrl("PositionNumber.qml")
                onLoaded: {
                    item.number = Qt.binding(() => card.positionNumber)
                    item.width = Qt.binding(() => header.plan.positionWidth)
                }
            }
            // Some line names an allergen (shown or still below): a small triangle left of the
            // count, in a room the plan keeps for it. Its own dark edge shows on every header
            // colour.
            WarningIcon {
                objectName: "cardAlergia"
                visible: cardState.alergia && header.plan.alergiaSize > 0
                kind: WarningIcon.Allergy
                x: header.plan.alergiaX
                y: header.plan.alergiaY
                scale: header.plan.scale
                transformOrigin: Item.TopLeft
                width: header.plan.alergiaSize
                height: width
            }

            // The header's bottom edge: a thin rule at attention, a striped band when late.
            StripeBand {
                objectName: "cardStageBand"
                visible: cardState.waitingStage !== 0
                striped: cardState.waitingStage === 2
                anchors.bottom: parent.bottom
                width: parent.width
                height: striped ? 5 : 3
                ink: cardState.headerTextColor
                period: Math.max(8, height * 2)
            }
        }

        // Three quarters of the room under the header for the product lines, the rest for the button;
        // on a short card the button keeps its own height and the lines take what is left.
        readonly property real below: Math.max(0, surface.height - header.height - arrivalMark.room)
        readonly property real buttonRoom: Math.max(below / 4, Math.min(below, finalizar.implicitHeight + 8))

        Item {
            id: listPart
            y: header.height + arrivalMark.room
            width: surface.width
            height: surface.below - surface.buttonRoom
            // Lines that do not all fit leave room at the bottom for the marker that says so.
            readonly property bool overflows: cardState.listOverflows

            ListView {
                id: produtos
                objectName: "cardProdutos"
                width: parent.width
                // Every row's place comes from the card's state, as their texts are measured: the
                // list ends on a whole line above the marker, so no line shows cut through its
                // letters over it.
                height: cardState.listHeight
                // Only a list that does not fit has anything to cut.
                clip: listPart.overflows
                boundsBehavior: Flickable.StopAtBounds
                model: cardState.lines

                // One tap target for all the lines: the line under the finger takes the tap. A
                // drag of the list is no tap.
                TapHandler {
                    onTapped: (eventPoint) => {
                        const at = eventPoint.position
                        const row = produtos.indexAt(at.x + produtos.contentX, at.y + produtos.contentY)
                        if (row >= 0)
                            cardState.tapLine(row)
                    }
                }

                // Under the rows, scrolling with them: their backgrounds and hairlines, then what
                // they wear now and then, each at the rows' places as laid out by the card's state.
                LineBackdrop {
                    objectName: "lineBackdrop"
                    parent: produtos.contentItem
                    y: marks.y
                    z: -2
                    width: produtos.width
                    lines: cardState.lines
                }
                LineMarksLayer {
                    id: marks
                    objectName: "lineMarks"
                    parent: produtos.contentItem
                    z: -1
                    view: produtos
                    width: produtos.width
                    lines: cardState.lines
                    inset: cardState.inset
                    column: cardState.inset + cardState.qtdColumn
                    cursor: card.lineCursor
                }

                // A line: its quantity and description, each one text fitted and placed by the card's
                // state (its notes, made only for a line that has them, lie with its marks); a
                // product line's further lines are rows of their own under it.
                delegate: Item {
                    id: line
                    required property int index
                    required property string kdsItemId
                    required property real rowHeight
                    required property real textY
                    required property string qtdSource
                    required property string qtd
                    required property int qtdSize
                    required property bool qtdVisible
                    required property string descricaoSource
                    required property string descricao
                    required property int descricaoSize
                    required property bool descricaoElided
                    required property color lineColor
                    required property bool bold
                    required property bool underline
                    required property bool strikeOut
                    // Firing by preparation time: a held line's texts are drawn dimmed.
                    required property lineStart start

                    objectName: "produtoTile_" + kdsItemId
                    Accessible.role: Accessible.Button
                    Accessible.name: descricaoSource
                    width: produtos.width
                    height: rowHeight

                    LineText {
                        id: qtdText
                        objectName: "produtoQtd"
                        opacity: line.start.held ? 0.45 : 1
                        x: cardState.inset
                        y: line.textY
                        width: cardState.qtdColumn
                        sourceText: line.qtdSource
                        text: line.qtd
                        whole: true
                        // A hidden quantity keeps its room so the description stays in its column.
                        color: line.qtdVisible ? line.lineColor : "transparent"
                        bold: line.bold
                        font.pixelSize: line.qtdSize
                    }
                    LineText {
                        id: descricaoText
                        objectName: "produtoDescricao"
                        opacity: qtdText.opacity
                        x: cardState.inset + cardState.qtdColumn
                        y: line.textY
                        width: Math.max(0, line.width - 2 * cardState.inset - cardState.qtdColumn)
                        sourceText: line.descricaoSource
                        text: line.descricao
                        elided: line.descricaoElided
                        color: line.lineColor
                        bold: line.bold
                        font.pixelSize: line.descricaoSize
                        font.underline: line.underline
                        font.strikeout: line.strikeOut
                    }
                }
            }

            // "+3 itens ▼": lines of this order are still below, drag the list to see them.
            OverflowMarker {
                id: marker
                objectName: "cardOverflow"
                anchors.bottom: parent.bottom
                width: parent.width
                count: cardState.linesBelow
                color: cardState.headerColor
                textColor: cardState.headerTextColor
                configuredSize: card.pixels(cardState.tamFonteCabecalho)
            }
        }

        // Finishes the order; while the server finishes it the button is disabled and shows the
        // spinner instead of its word. On a card too short for it the button gives up height
        // rather than cover the lines.
        FinishButton {
            id: finalizar
            objectName: "finalizar_" + cardState.pedidoIdText
            Accessible.role: Accessible.Button
            Accessible.name: qsTr("Finalizar")
            Accessible.onPressAction: cardState.finalizar()
            x: 4
            y: listPart.y + listPart.height + surface.buttonRoom - 4 - height
            width: surface.width - 8
            height: Math.max(0, Math.min(implicitHeight, surface.buttonRoom - 8))
            enabled: !cardState.busy
            busy: cardState.busy
            busyIndicator: Qt.resolvedUrl("FinishBusy.qml")
            // Amber while the button asks for a second press or says why a location refused.
            warning: cardState.finishWarning !== ""
            text: warning ? cardState.finishWarning : qsTr("Finalizar")
            color: Theme.primary
            family: Theme.fontFamily
            pixelSize: card.pixels(cardState.tamFonteCabecalho)
            onClicked: cardState.finalizar()

            LineText {
                objectName: "finalizarText"
                visible: finalizar.enabled
                x: finalizar.textX
                anchors.verticalCenter: parent.verticalCenter
                sourceText: finalizar.text
                text: finalizar.fittedText
                color: finalizar.warning ? "black" : "white"
                bold: true
                font.pixelSize: finalizar.fittedSize
            }
        }

        // An order the back office handed on late: a small mark on the header's bottom edge, on the
        // right, clear of the identification and the time; made only for such an order.
        Loader {
            id: arrivalMark
            objectName: "cardArrivalMark"
            // What it takes below the edge it sits on: the card's lines start under it.
            readonly property real room: active ? height / 2 + 2 : 0
            active: card.lateArrival > 0
            visible: active
            anchors.right: parent.right
            anchors.rightMargin: 6
            y: header.height - height / 2
            z: 2
            source: Qt.resolvedUrl("ArrivalMark.qml")
            onLoaded: {
                item.minutes = Qt.binding(() => card.lateArrival)
                item.fontSize = Qt.binding(() => card.pixels(13))
            }
        }
    }
}

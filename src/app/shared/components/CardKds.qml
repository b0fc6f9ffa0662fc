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
            readonly property bool overflows: produtos.contentHeight > height + 0.5

            ListView {
                id: produtos
                objectName: "cardProdutos"
                // Item lines below the visible part of the list, kept current while it is dragged.
                // Counted after the frame's layout: counting reads the lines' places, which the
                // layout is still settling while it runs.
                property int linhasAbaixo: 0
                function recount() {
                    linhasAbaixo = listPart.overflows ? linhasAbaixoDaBorda() : 0
                }
                onContentYChanged: recountLater.restart()
                onHeightChanged: recountLater.restart()
                onContentHeightChanged: recountLater.restart()
                onCountChanged: recountLater.restart()
                // A timer of the list's own rather than Qt.callLater: it goes with the list, so a card
                // taken off the screen never counts again in a context that is gone.
                Timer {
                    id: recountLater
                    interval: 0
                    onTriggered: produtos.recount()
                }
                width: parent.width
                height: listPart.overflows ? wholeLinesIn(Math.max(0, parent.height - marker.height), cardState.lineBounds)
                                           : contentHeight
                // Only a list that does not fit has anything to cut.
                clip: listPart.overflows
                boundsBehavior: Flickable.StopAtBounds
                model: cardState.lines

                // The bottom of the last line that fits whole in `room`: a line, or its texts, or its
                // description above notes that do not fit; the list ends there, so no line shows cut
                // through its letters over the marker. The whole room when not even the first fits.
                function wholeLinesIn(room, bounds) {
                    let top = 0
                    let best = 0
                    for (let i = 0; i + 2 < bounds.length; i += 3) {
                        if (top + bounds[i] <= room + 0.01) {
                            top += bounds[i]
                            best = top
                            continue
                        }
                        if (top + bounds[i + 1] <= room + 0.01)
                            best = top + bounds[i + 1]
                        else if (top + bounds[i + 2] <= room + 0.01)
                            best = top + bounds[i + 2]
                        break
                    }
                    return best > 0 ? best : room
                }

                // Item lines that end below the list's bottom edge: those made whose texts end
                // below it, and all those after the last one made. The lines made are read from
                // the list's content (the list keeps its current line made even where it no longer
                // counts it among those in view).
                function linhasAbaixoDaBorda() {
                    const edge = contentY + height
                    let below = 0
                    let lastMade = -1
                    const made = contentItem.children
                    for (let i = 0; i < made.length; ++i) {
                        const line = made[i]
                        if (line.index === undefined || !line.visible)
                            continue
                        lastMade = Math.max(lastMade, line.index)
                        if (line.y + line.textBottom > edge + 0.5)
                            ++below
                    }
                    if (lastMade < 0)
                        return contentHeight > edge + 0.5 ? count : 0
                    return below + count - 1 - lastMade
                }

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

                // A line: its quantity, description and notes, each one text fitted by the card's
                // state; a product line's further lines are rows of their own under it, on its
                // background.
                delegate: Rectangle {
                    id: line
                    required property int index
                    required property string kdsItemId
                    required property color background
                    required property real gap
                    required property real padTop
                    required property real padBottom
                    required property string estacao
                    required property int estacaoSize
                    required property bool estacaoSemResposta
                    required property string qtdSource
                    required property string qtd
                    required property int qtdSize
                    required property bool qtdVisible
                    required property string descricaoSource
                    required property string descricao
                    required property int descricaoSize
                    required property bool descricaoElided
                    required property string notasSource
                    required property string notas
                    required property int notasSize
                    required property bool notasElided
                    required property bool temNotas
                    required property color lineColor
                    required property bool bold
                    required property bool underline
                    required property bool strikeOut
                    required property bool busy
                    required property bool queued
                    // Firing by preparation time: when the line is to be started (see StartMark).
                    required property lineStart start
                    required property string marcaAlergia
                    required property string marcaSem
                    required property int marcaSize
                    required property real marcasHeight
                    readonly property bool hasCursor: card.lineCursor !== "" && card.lineCursor === kdsItemId
                    // Where the line's quantity and description end (its warnings under them, when it
                    // has any), and where its own texts end (its notes' lines), from its top.
                    readonly property real namesBottom: qtdText.y + Math.max(qtdText.height, descricaoText.height)
                    readonly property real descricaoBottom: namesBottom + marcasHeight
                    readonly property real ownBottom: notasText.visible ? notasText.y + notasText.height : descricaoBottom
                    // qmllint disable type
                    readonly property real startHeight: startMark.item ? startMark.item.labelHeight : 0
                    // qmllint enable type
                    readonly property real textBottom: ownBottom + startHeight

                    // What a tap does, for the keyboard.
                    function tap() {
                        cardState.tapLine(index)
                    }

                    objectName: "produtoTile_" + kdsItemId
                    // A line made or laid out anew may change what is below the edge.
                    Component.onCompleted: recountLater.restart()
                    onHeightChanged: recountLater.restart()
                    Accessible.role: Accessible.Button
                    Accessible.name: descricaoSource
                    width: produtos.width
                    // The notes' row is as tall as the quantity beside it at least.
                    height: (notasText.visible ? notasText.y + Math.max(qtdText.height, notasText.height) : descricaoBottom)
                            + startHeight + padBottom
                    color: background

                    // What the line wears now and then (its location's label in expo, the marks of a
                    // change waiting for the server or the queue, the keyboard's cursor), made only
                    // then, under the texts.
                    Loader {
                        id: extras
                        objectName: "lineExtras"
                        active: line.estacao !== "" || line.busy || line.queued || line.hasCursor
                        visible: active
                        y: line.gap
                        width: line.width
                        height: line.height - line.gap
                        source: Qt.resolvedUrl("LineMarks.qml")
                        onLoaded: {
                            item.busy = Qt.binding(() => line.busy)
                            item.queued = Qt.binding(() => line.queued)
                            item.cursor = Qt.binding(() => line.hasCursor)
                            item.estacao = Qt.binding(() => line.estacao)
                            item.estacaoSize = Qt.binding(() => line.estacaoSize > 0 ? line.estacaoSize : 11)
                            item.estacaoSemResposta = Qt.binding(() => line.estacaoSemResposta)
                            item.inset = Qt.binding(() => cardState.inset)
                            item.padTop = Qt.binding(() => line.padTop)
                        }
                    }
                    // When to start the line, firing by preparation time; made only then.
                    Loader {
                        id: startMark
                        objectName: "lineStart"
                        active: line.start.text !== ""
                        visible: active
                        y: line.gap
                        width: line.width
                        height: line.height - line.gap
                        source: Qt.resolvedUrl("StartMark.qml")
                        onLoaded: {
                            item.text = Qt.binding(() => line.start.text)
                            item.held = Qt.binding(() => line.start.held)
                            item.pixelSize = Qt.binding(() => line.notasSize)
                            item.inset = Qt.binding(() => cardState.inset)
                            item.markY = Qt.binding(() => line.ownBottom - line.gap)
                        }
                    }
                    // Product lines are parted by a 2 px band that holds a hairline.
                    Rectangle {
                        visible: line.gap > 0
                        width: parent.width
                        height: 1
                        color: "#E0E0E0"
                    }
                    LineText {
                        id: qtdText
                        objectName: "produtoQtd"
                        opacity: line.start.held ? 0.45 : 1
                        x: cardState.inset
                        // The label's room, when the line wears one; a loaded item's type is not
                        // known to the linter.
                        // qmllint disable type
                        y: line.gap + line.padTop + (extras.item ? extras.item.estacaoHeight : 0)
                        // qmllint enable type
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
                        opacity: line.start.held ? 0.45 : 1
                        x: cardState.inset + cardState.qtdColumn
                        y: qtdText.y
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
                    LineText {
                        id: notasText
                        objectName: "produtoNotas"
                        opacity: line.start.held ? 0.45 : 1
                        visible: line.temNotas
                        x: descricaoText.x
                        y: line.descricaoBottom
                        width: descricaoText.width
                        sourceText: line.notasSource
                        text: line.notas
                        elided: line.notasElided
                        // Notes keep the default text colour even on a cancelled or changed line.
                        color: "#DD000000"
                        font.pixelSize: line.notasSize
                        font.underline: line.underline
                        font.strikeout: line.strikeOut
                    }
                    // An allergen or a "no" modifier in the line's texts: its marks, under the
                    // description and above the notes, made only for such a line.
                    Loader {
                        objectName: "lineWarnings"
                        active: line.marcasHeight > 0
                        visible: active
                        x: cardState.inset
                        y: line.namesBottom
                        width: Math.max(0, line.width - 2 * cardState.inset)
                        height: line.marcasHeight
                        source: Qt.resolvedUrl("LineWarnings.qml")
                        onLoaded: {
                            item.alergia = Qt.binding(() => line.marcaAlergia)
                            item.semText = Qt.binding(() => line.marcaSem)
                            item.size = Qt.binding(() => line.marcaSize)
                        }
                    }
                }
            }

            // "+3 itens ▼": lines of this order are still below, drag the list to see them.
            OverflowMarker {
                id: marker
                objectName: "cardOverflow"
                anchors.bottom: parent.bottom
                width: parent.width
                count: produtos.linhasAbaixo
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
            // Made only while the finish runs.
            Loader {
                objectName: "finalizarBusy"
                active: cardState.busy
                visible: active
                anchors.centerIn: parent
                width: 32
                height: 32
                source: Qt.resolvedUrl("FinishBusy.qml")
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

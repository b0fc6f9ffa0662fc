import QtQuick
import Korvel

// The scoreboard column: what the station still has to prepare, product by product, under a fixed
// header band. Rows scroll inside the column; the header stays.
Rectangle {
    id: column
    objectName: "placarColumn"
    // The reply's scoreboard list, as the home page holds it (see PlacarColumnState).
    required property var produtosPlacar
    readonly property alias rowCount: rows.count
    // The buttons floating over the column's bottom corner: the height the last row must clear, and
    // the width the overflow marker's text keeps clear of.
    property real cornerClearance: 56
    property real cornerClearanceWidth: cornerClearance
    // A column too narrow for the marker's text beside the buttons gets the marker above them, at
    // its size, rather than a count shrunk out of reading.
    readonly property bool markerAboveCorner: marker.textNaturalWidth + 8 > width - cornerClearanceWidth
    readonly property real textScale: Theme.textScale
    // Set by the home page: a new list reaches the rows only after the next frame's layout, and
    // not while `holdRows` (the grid still making the cards of new orders). The cards, which a cook
    // reads first, are made first, and the frame that makes new rows makes nothing else: on the
    // first show of a list, the rows and the grid's new cells together took a frame past 33 ms.
    property bool deferRows: false
    property bool holdRows: false
    // The list the rows show; while `rowsStale`, a newer one waits for its frame.
    property var rowsShown
    property bool rowsStale: false
    property bool framePassed: false

    color: placarState.corFundo

    Component.onCompleted: rowsShown = produtosPlacar
    onProdutosPlacarChanged: {
        if (!deferRows) {
            rowsShown = produtosPlacar
            return
        }
        rowsStale = true
        // A window that draws no frame has no frame to wait for.
        framePassed = !Window.window
        showWaitingRows()
    }
    onHoldRowsChanged: showWaitingRows()
    function showWaitingRows() {
        if (!rowsStale || !framePassed || holdRows)
            return
        rowsShown = produtosPlacar
        rowsStale = false
    }
    // Any new cells are made in the layout of the frame after the publication; past it (the
    // window's afterAnimating comes after the layout, on this thread), the grid's queue says
    // whether cards are still to come.
    Connections {
        target: column.Window.window
        enabled: column.rowsStale && !column.framePassed
        function onAfterAnimating() {
            column.framePassed = true
            column.showWaitingRows()
        }
    }

    PlacarColumnState {
        id: placarState
        produtosPlacar: column.rowsShown
        // A deferred column adds a few new rows a frame, so no frame makes a whole scoreboard.
        rowStep: column.deferRows && column.Window.window ? 4 : 0
    }
    Connections {
        target: column.Window.window
        enabled: placarState.rowsPending
        function onFrameSwapped() {
            placarState.showMoreRows()
        }
    }

    Rectangle {
        id: header
        objectName: "placarHeader"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        color: placarState.corCabecalho
        height: headerRow.implicitHeight + 16

        Row {
            id: headerRow
            x: 8
            y: 8
            width: parent.width - 16
            FitText {
                objectName: "placarHeaderDescricao"
                anchors.verticalCenter: parent.verticalCenter
                width: headerRow.width * 4 / 5
                sourceText: qsTr("DESCRIÇÃO")
                color: placarState.corTextoCabecalho
                bold: true
                configuredSize: Math.max(1, Math.round(placarState.tamFonteDescricao * column.textScale))
            }
            FitText {
                objectName: "placarHeaderQtd"
                anchors.verticalCenter: parent.verticalCenter
                width: headerRow.width / 5
                sourceText: qsTr("Qtde")
                color: placarState.corTextoCabecalho
                configuredSize: Math.max(1, Math.round(placarState.tamFonteQtd * column.textScale))
            }
        }
    }

    Item {
        id: listPart
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        // Rows that do not all fit above the buttons floating over the bottom corner leave the
        // corner to them, and room for the marker that says so: the buttons cover no row at rest.
        readonly property bool overflows: rows.contentHeight - (rows.footerItem ? rows.footerItem.height : 0)
                                          > height - column.cornerClearance + 0.5

        ListView {
            id: rows
            objectName: "placarRows"
            // Rows below the visible part of the column, kept current while it is dragged; counted
            // after the frame's layout, which places the rows.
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
                onTriggered: rows.recount()
            }
            width: parent.width
            height: listPart.overflows
                    ? Math.max(0, parent.height - (column.markerAboveCorner ? marker.height + column.cornerClearance
                                                                              : Math.max(marker.height, column.cornerClearance)))
                    : parent.height
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: placarState.model

            function linhasAbaixoDaBorda() {
                const edge = contentY + height
                const row = indexAt(0, edge - 0.5)
                if (row < 0)
                    return 0
                const item = itemAtIndex(row)
                const cut = !item || item.y + item.height > edge + 0.5
                return count - row - (cut ? 0 : 1)
            }

            // Qt 6.4 makes no bound footer, so this file's components reach the column's items by id,
            // which the linter cannot check.
            // qmllint disable unqualified

            // Room under the last row, so it can scroll clear of the settings button floating over
            // the column's bottom corner.
            footer: Item {
                width: ListView.view ? ListView.view.width : 0
                height: column.cornerClearance
            }

            delegate: Item {
                id: row
                required property int index
                required property string descricao
                required property string observacao
                required property bool temObservacao
                required property string qtd
                required property string alergia
                required property string sem

                // Rows are separated by a 2 px band holding a hairline.
                readonly property real gap: index > 0 ? 2 : 0
                readonly property real contentHeight: Math.max(left.implicitHeight, qtdText.height)

                objectName: "placarRow_" + index
                width: ListView.view.width
                height: gap + contentHeight + 16

                Rectangle {
                    visible: row.gap > 0
                    y: 0.5
                    width: parent.width
                    height: 1
                    color: "#1F000000"
                }

                Column {
                    id: left
                    x: 8
                    y: row.gap + 8 + (row.contentHeight - implicitHeight) / 2
                    width: (row.width - 16) * 4 / 5
                    FitText {
                        objectName: "placarDescricao"
                        width: parent.width
                        sourceText: row.descricao
                        color: placarState.corTextoLinhas
                        bold: true
                        configuredSize: Math.max(1, Math.round(placarState.tamFonteDescricao * column.textScale))
                    }
                    // An allergen or a "no" modifier in the product's texts: its marks, under the
                    // description and above the notes, made only for such a row.
                    Loader {
                        objectName: "placarWarnings"
                        active: row.alergia !== "" || row.sem !== ""
                        visible: active
                        width: parent.width
                        sourceComponent: Component {
                            LineWarnings {
                                alergia: row.alergia
                                semText: row.sem
                                semColor: placarState.corTextoLinhas
                                size: Math.max(1, Math.round(placarState.tamFonteObservacao * column.textScale))
                            }
                        }
                    }
                    FitText {
                        objectName: "placarObservacao"
                        visible: row.temObservacao
                        width: parent.width
                        sourceText: row.observacao
                        color: placarState.corTextoLinhas
                        configuredSize: Math.max(1, Math.round(placarState.tamFonteObservacao * column.textScale))
                    }
                }
                FitText {
                    id: qtdText
                    objectName: "placarQtd"
                    x: left.x + left.width
                    y: row.gap + 8 + (row.contentHeight - height) / 2
                    width: (row.width - 16) / 5
                    horizontalAlignment: Text.AlignHCenter
                    sourceText: row.qtd
                    // A quantity always shows whole.
                    wrap: false
                    whole: true
                    color: placarState.corTextoLinhas
                    configuredSize: Math.max(1, Math.round(placarState.tamFonteQtd * column.textScale))
                }
            }
            // qmllint enable unqualified
        }

        // "+3 itens ▼" in the header band's colours, its text clear of the settings button.
        OverflowMarker {
            id: marker
            objectName: "placarOverflow"
            anchors.bottom: parent.bottom
            anchors.bottomMargin: column.markerAboveCorner ? column.cornerClearance : 0
            width: parent.width
            count: rows.linhasAbaixo
            color: placarState.corCabecalho
            textColor: placarState.corTextoCabecalho
            rightInset: column.markerAboveCorner ? 0 : column.cornerClearanceWidth
            configuredSize: Math.max(1, Math.round(placarState.tamFonteDescricao * column.textScale))
        }
    }
}

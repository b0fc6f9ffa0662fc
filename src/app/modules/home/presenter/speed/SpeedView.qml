pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtCharts
import Korvel

// Speed of service from the order history: a day's orders and median time from launch to leaving,
// hour by hour, beside the same weekday a week before, and the day's slowest products. Only a
// view: nothing here reaches the server.
Rectangle {
    id: view
    objectName: "speedView"
    signal closeRequested()
    // Any touch on the page: it stays open while someone reads it.
    signal touched()

    color: "#99000000"

    // The keys' left and right.
    function stepDay(step) {
        if (step < 0)
            pageState.previousDay()
        else
            pageState.nextDay()
    }

    readonly property bool portrait: height > width
    // Sized from the screen so it reads at every size the display supports.
    readonly property real textSize: Math.round(Math.max(13, Math.min(20, Math.min(width, height) / 42)) * Theme.textScale)
    readonly property color dayColor: "#1565C0"
    readonly property color compareColor: "#B0BEC5"

    SpeedPageState {
        id: pageState
        objectName: "speedPageState"
    }

    MouseArea {
        anchors.fill: parent
        onClicked: view.closeRequested()
    }

    Rectangle {
        id: panel
        objectName: "speedPanel"
        anchors.fill: parent
        anchors.margins: view.portrait ? 12 : 20
        radius: 6
        color: "white"

        MouseArea {
            anchors.fill: parent
            onPressed: (mouse) => {
                view.touched()
                mouse.accepted = false
            }
        }

        Row {
            id: header
            x: 12
            y: 8
            width: panel.width - 24
            height: closeButton.implicitHeight
            spacing: 8

            Button {
                id: previousButton
                objectName: "speedPrevious"
                text: "◀"
                flat: true
                enabled: pageState.canGoBack
                focusPolicy: Qt.NoFocus
                font.pixelSize: view.textSize + 6
                onClicked: {
                    view.touched()
                    pageState.previousDay()
                }
            }
            Text {
                id: title
                objectName: "speedTitle"
                width: header.width - previousButton.width - nextButton.width - closeButton.width - 3 * header.spacing
                height: header.height
                verticalAlignment: Text.AlignVCenter
                horizontalAlignment: Text.AlignHCenter
                text: qsTr("Velocidade de atendimento — %1").arg(pageState.dayText)
                textFormat: Text.PlainText
                elide: Text.ElideRight
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 12
                font.family: Theme.fontFamily
                font.weight: Font.Bold
                font.pixelSize: view.textSize + 4
            }
            Button {
                id: nextButton
                objectName: "speedNext"
                text: "▶"
                flat: true
                enabled: pageState.canGoForward
                focusPolicy: Qt.NoFocus
                font.pixelSize: view.textSize + 6
                onClicked: {
                    view.touched()
                    pageState.nextDay()
                }
            }
            Button {
                id: closeButton
                objectName: "speedClose"
                text: qsTr("Fechar")
                focusPolicy: Qt.NoFocus
                font.capitalization: Font.MixedCase
                font.family: Theme.fontFamily
                font.pixelSize: view.textSize
                onClicked: view.closeRequested()
            }
        }

        Text {
            id: summary
            objectName: "speedSummary"
            x: 12
            y: header.y + header.height + 4
            width: panel.width - 24
            horizontalAlignment: Text.AlignHCenter
            text: !pageState.available ? qsTr("Sem histórico de pedidos nesta execução")
                  : pageState.loading ? qsTr("Lendo o histórico…")
                  : pageState.summaryText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.family: Theme.fontFamily
            font.pixelSize: view.textSize
            color: "#37474F"
        }

        Text {
            id: arrivals
            objectName: "speedArrivals"
            x: 12
            y: summary.y + summary.height + 2
            width: panel.width - 24
            // Its room is read from the text's own height by the charts below; a height bound to
            // that same text made the layout chase itself.
            readonly property bool shown: pageState.available && !pageState.loading
            visible: shown
            horizontalAlignment: Text.AlignHCenter
            text: pageState.arrivalsText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.family: Theme.fontFamily
            font.pixelSize: view.textSize
            color: "#37474F"
        }

        Item {
            id: charts
            objectName: "speedCharts"
            x: 4
            y: arrivals.y + (arrivals.shown ? arrivals.implicitHeight : 0) + 4
            width: panel.width - 8
            height: panel.height - y - 4
            visible: pageState.available

            // Landscape: the two hourly charts on the left, the products on the right. Portrait: all
            // three one under the other.
            readonly property real hourlyWidth: view.portrait ? width : width * 0.58
            readonly property real hourlyHeight: view.portrait ? height / 3 : height / 2

            // Qt 6.4's type file for Qt Charts lists QValueAxis twice, once without its QML name, so the
            // linter cannot resolve ValueAxis; the charts are checked by the tests that draw them.
            // qmllint disable import type property
            ChartView {
                id: ordersChart
                objectName: "ordersChart"
                x: 0
                y: 0
                width: charts.hourlyWidth
                height: charts.hourlyHeight
                title: qsTr("Pedidos por hora")
                titleFont.family: Theme.fontFamily
                titleFont.bold: true
                titleFont.pixelSize: view.textSize
                antialiasing: true
                backgroundRoundness: 0
                legend.alignment: Qt.AlignBottom
                legend.font.family: Theme.fontFamily
                legend.font.pixelSize: view.textSize - 2

                BarSeries {
                    axisX: BarCategoryAxis {
                        categories: pageState.hourLabels
                        labelsFont.family: Theme.fontFamily
                        labelsFont.pixelSize: view.textSize - 3
                    }
                    axisY: ValueAxis {
                        min: 0
                        max: pageState.ordersMax
                        tickCount: pageState.ordersTicks
                        labelFormat: "%d"
                        labelsFont.family: Theme.fontFamily
                        labelsFont.pixelSize: view.textSize - 3
                    }
                    BarSet {
                        label: pageState.dayLabel
                        values: pageState.ordersDay
                        color: view.dayColor
                        borderColor: view.dayColor
                    }
                    BarSet {
                        label: pageState.compareLabel
                        values: pageState.ordersCompare
                        color: view.compareColor
                        borderColor: view.compareColor
                    }
                }
            }

            ChartView {
                id: medianChart
                objectName: "medianChart"
                x: 0
                y: charts.hourlyHeight
                width: charts.hourlyWidth
                height: charts.hourlyHeight
                title: qsTr("Mediana do lançamento à saída, por hora (min)")
                titleFont.family: Theme.fontFamily
                titleFont.bold: true
                titleFont.pixelSize: view.textSize
                antialiasing: true
                backgroundRoundness: 0
                legend.alignment: Qt.AlignBottom
                legend.font.family: Theme.fontFamily
                legend.font.pixelSize: view.textSize - 2

                BarSeries {
                    axisX: BarCategoryAxis {
                        categories: pageState.hourLabels
                        labelsFont.family: Theme.fontFamily
                        labelsFont.pixelSize: view.textSize - 3
                    }
                    axisY: ValueAxis {
                        min: 0
                        max: pageState.medianMax
                        tickCount: pageState.medianTicks
                        labelFormat: "%.0f"
                        labelsFont.family: Theme.fontFamily
                        labelsFont.pixelSize: view.textSize - 3
                    }
                    BarSet {
                        label: pageState.dayLabel
                        values: pageState.medianDay
                        color: view.dayColor
                        borderColor: view.dayColor
                    }
                    BarSet {
                        label: pageState.compareLabel
                        values: pageState.medianCompare
                        color: view.compareColor
                        borderColor: view.compareColor
                    }
                }
            }

            // qmllint enable import type property
            // The slowest products as plain bars, their names beside them in plain text: a chart's
            // category axis draws labels as markup and cuts them to "..." in a narrow column.
            Rectangle {
                id: productsChart
                objectName: "productsChart"
                x: view.portrait ? 0 : charts.hourlyWidth
                y: view.portrait ? 2 * charts.hourlyHeight : 0
                width: view.portrait ? charts.width / 2 : charts.width - charts.hourlyWidth
                height: view.portrait ? charts.hourlyHeight : charts.height * 0.55
                color: "white"

                Text {
                    id: productsTitle
                    objectName: "productsTitle"
                    x: 8
                    y: 12
                    width: parent.width - 16
                    horizontalAlignment: Text.AlignHCenter
                    text: qsTr("Mais demorados: mediana até pronto (min)")
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 12
                    font.family: Theme.fontFamily
                    font.bold: true
                    font.pixelSize: view.textSize
                    color: "#263238"
                }

                Column {
                    id: productRows
                    objectName: "productRows"
                    x: 8
                    y: productsTitle.y + productsTitle.height + 10
                    width: parent.width - 16
                    readonly property real room: productsChart.height - y - 8
                    readonly property real rowHeight: pageState.products.length > 0
                        ? Math.min(room / pageState.products.length, view.textSize * 2.2) : 0
                    // The names take what the longest needs, up to 55 % of the width; the bars the rest.
                    readonly property real nameWidth: Math.min(width * 0.55, Math.max(width * 0.3, widest.advanceWidth + 8))
                    readonly property real barRoom: width - nameWidth - figure.advanceWidth - 12
                    readonly property int nameSize: view.textSize - 2

                    TextMetrics {
                        id: widest
                        font.family: Theme.fontFamily
                        font.pixelSize: productRows.nameSize
                        text: pageState.widestProduct
                    }
                    TextMetrics {
                        id: figure
                        font.family: Theme.fontFamily
                        font.bold: true
                        font.pixelSize: productRows.nameSize
                        text: "000.0"
                    }

                    Repeater {
                        model: pageState.products
                        delegate: Item {
                            id: product
                            required property var modelData
                            width: productRows.width
                            height: productRows.rowHeight

                            Text {
                                objectName: "productName"
                                width: productRows.nameWidth - 8
                                height: parent.height
                                verticalAlignment: Text.AlignVCenter
                                horizontalAlignment: Text.AlignRight
                                // Server's product names, drawn as plain text.
                                text: product.modelData.descricao
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                fontSizeMode: Text.HorizontalFit
                                minimumPixelSize: Math.max(11, productRows.nameSize - 5)
                                font.family: Theme.fontFamily
                                font.pixelSize: productRows.nameSize
                                color: "#263238"
                            }
                            Rectangle {
                                id: bar
                                x: productRows.nameWidth
                                anchors.verticalCenter: parent.verticalCenter
                                height: parent.height * 0.7
                                width: Math.max(2, productRows.barRoom * product.modelData.minutos / Math.max(1, pageState.productsMax))
                                color: "#EF6C00"
                            }
                            Text {
                                objectName: "productMinutes"
                                x: bar.x + bar.width + 6
                                height: parent.height
                                verticalAlignment: Text.AlignVCenter
                                text: product.modelData.texto
                                textFormat: Text.PlainText
                                font.family: Theme.fontFamily
                                font.bold: true
                                font.pixelSize: productRows.nameSize
                                color: "#BF360C"
                            }
                        }
                    }
                }

                Text {
                    objectName: "speedNoProducts"
                    anchors.centerIn: parent
                    width: parent.width - 40
                    visible: !pageState.loading && pageState.products.length === 0
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: qsTr("Nenhum produto foi visto pronto neste dia")
                    textFormat: Text.PlainText
                    font.family: Theme.fontFamily
                    font.pixelSize: view.textSize
                    color: "#757575"
                }
            }

            PrepTimesList {
                objectName: "prepTimesList"
                x: view.portrait ? charts.width / 2 : charts.hourlyWidth
                y: view.portrait ? 2 * charts.hourlyHeight : productsChart.height
                width: view.portrait ? charts.width / 2 : charts.width - charts.hourlyWidth
                height: view.portrait ? charts.hourlyHeight : charts.height - productsChart.height
                rows: pageState.prepTimes
                textSize: view.textSize
            }
        }
    }
}

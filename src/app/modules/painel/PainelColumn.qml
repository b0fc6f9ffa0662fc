pragma ComponentBehavior: Bound
import QtQuick
import Korvel

// One column of the board: its title, then its numbers in a grid of whole cells, newest first.
Item {
    id: column

    required property string title
    required property color accent
    required property color numberColor
    required property PainelColumnModel cells
    required property PainelPageState pageState

    width: pageState.columnWidth
    height: pageState.headerHeight + pageState.columnHeight

    Text {
        objectName: "columnTitle"
        width: parent.width
        height: column.pageState.headerHeight * 0.8
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: Text.AlignHCenter
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 10
        textFormat: Text.PlainText
        color: column.accent
        font.family: Theme.fontFamily
        font.weight: Font.Bold
        font.pixelSize: column.pageState.titlePixelSize
        text: column.title
    }
    Rectangle {
        y: column.pageState.headerHeight * 0.84
        width: parent.width
        height: Math.max(2, column.pageState.headerHeight * 0.04)
        color: column.accent
    }

    Grid {
        objectName: "cellGrid"
        y: column.pageState.headerHeight
        columns: column.pageState.cellColumns
        Repeater {
            model: column.cells
            delegate: PainelCell {
                width: column.pageState.cellWidth
                height: column.pageState.cellHeight
                numberPixelSize: column.pageState.numberPixelSize
                accent: column.accent
                numberColor: column.numberColor
            }
        }
    }
}

import QtQuick
import Korvel

// Along the bottom of the header of an order past its attention time: a plain rule, or diagonal
// stripes once it is late, the stronger mark, seen on the card's whole width from across the kitchen.
Item {
    id: band
    property color ink: "black"
    property bool striped: true
    readonly property real period: Math.max(8, height * 2)

    clip: true

    Rectangle {
        visible: !band.striped
        anchors.fill: parent
        color: band.ink
    }
    StripeBand {
        visible: band.striped
        anchors.fill: parent
        ink: band.ink
        period: band.period
    }
}

import QtQuick
import Korvel

// Along the bottom of the header of an order past its attention time: a plain rule, or diagonal
// stripes once it is late, the stronger mark, seen on the card's whole width from across the kitchen.
Item {
    id: band
    property color ink: "black"
    property bool striped: true
    readonly property real period: Math.max(8, height * 2)
    // A light rule (on a dark header) would vanish into the white body under it: a dark edge
    // under it keeps the rule's shape against the body.
    readonly property bool lightInk: ink.r * 0.299 + ink.g * 0.587 + ink.b * 0.114 > 0.5

    clip: striped

    Rectangle {
        visible: !band.striped
        anchors.fill: parent
        color: band.ink

        Rectangle {
            visible: band.lightInk
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: "black"
        }
    }
    StripeBand {
        visible: band.striped
        anchors.fill: parent
        ink: band.ink
        period: band.period
    }
}

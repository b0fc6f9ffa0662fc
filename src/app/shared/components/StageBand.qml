pragma ComponentBehavior: Bound
import QtQuick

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
    Repeater {
        model: band.visible && band.striped ? Math.ceil(band.width / band.period) + 2 : 0
        delegate: Rectangle {
            id: stripe
            required property int index
            // Half of each period inked across the band once turned.
            width: band.period / (2 * Math.SQRT2)
            height: band.height * Math.SQRT2 + 2 * stripe.width
            x: (stripe.index - 1) * band.period - stripe.width / 2
            y: (band.height - stripe.height) / 2
            rotation: 45
            color: band.ink
            antialiasing: true
        }
    }
}

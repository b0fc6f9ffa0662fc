import QtQuick
import Korvel

// Slides a newly made card in from the right, once its turn along the grid's diagonals has come.
// Only the translation changes per frame.
Item {
    id: slide
    default property alias content: holder.data
    property int delay: 0
    property real distance: 50
    property int duration: 250
    // How far right of its place the card is now; the distance until the slide starts.
    property real offset: distance
    readonly property bool sliding: entry.running

    Item {
        id: holder
        anchors.fill: parent
        transform: Translate { x: slide.offset }
        // While it slides, the card is drawn once into a layer and moved as one picture: drawing
        // every sliding card's items again at each frame made the longest entry frames.
        layer.enabled: entry.running
    }

    SequentialAnimation {
        id: entry
        running: true
        PauseAnimation { duration: slide.delay }
        NumberAnimation {
            target: slide
            property: "offset"
            from: slide.distance
            to: 0
            duration: slide.duration
            // The standard ease: cubic Bézier (0.25, 0.1) (0.25, 1.0).
            easing.type: Easing.Bezier
            easing.bezierCurve: [0.25, 0.1, 0.25, 1.0, 1.0, 1.0]
        }
    }
}

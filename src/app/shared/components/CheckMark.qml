import QtQuick

// A check-mark icon made of two bars with round ends, so the display needs no icon font. Every
// card has one: bars cost no painting of their own, where a drawn path cost each card an image
// and a script on its first frame.
Item {
    id: mark
    property color color: "white"
    implicitWidth: 28
    implicitHeight: 28

    // The tick's three points as fractions of the box, and its stroke.
    readonly property real stroke: Math.max(2, width / 8)
    readonly property point start: Qt.point(width * 0.18, height * 0.52)
    readonly property point corner: Qt.point(width * 0.40, height * 0.74)
    readonly property point end: Qt.point(width * 0.82, height * 0.28)

    component Bar: Rectangle {
        id: bar
        required property point from
        required property point to
        required property real stroke
        readonly property real length: Math.hypot(bar.to.x - bar.from.x, bar.to.y - bar.from.y)
        // Round ends reach half a stroke past both points, as a round line cap does.
        width: bar.length + bar.stroke
        height: bar.stroke
        radius: bar.stroke / 2
        x: (bar.from.x + bar.to.x - bar.width) / 2
        y: (bar.from.y + bar.to.y - bar.height) / 2
        rotation: Math.atan2(bar.to.y - bar.from.y, bar.to.x - bar.from.x) * 180 / Math.PI
        antialiasing: true
    }

    Bar { from: mark.start; to: mark.corner; stroke: mark.stroke; color: mark.color }
    Bar { from: mark.corner; to: mark.end; stroke: mark.stroke; color: mark.color }
}

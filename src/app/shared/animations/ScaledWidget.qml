import QtQuick
import Korvel

// Shrinks its child about its centre from `beginFactor` to `endFactor` over `duration`, once, from
// the moment it is created, along the fast-out-slow-in curve. The child keeps its room in the layout
// (only the scale changes), so a finished order's card stays an empty cell until it is removed.
Item {
    id: root
    default property alias content: holder.data
    property int duration: 800
    property real beginFactor: 1.0
    property real endFactor: 0.0

    property real progress: 0
    readonly property real factor: beginFactor + (endFactor - beginFactor) * Curves.fastOutSlowIn(progress)
    readonly property bool finished: progress >= 1

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    Item {
        id: holder
        objectName: "scaledContent"
        anchors.fill: parent
        transformOrigin: Item.Center
        scale: root.factor
    }

    NumberAnimation on progress {
        from: 0
        to: 1
        duration: root.duration
        running: true
    }
}

import QtQuick
import Korvel

// Slides its child into place along the vertical axis: the child starts `beginFactor` window heights
// below its place and eases to `endFactor` over `duration`, once, from the moment it is created.
// Only the translation changes per frame; the child keeps its own size and layout. The window height
// is read live, so a resize during the slide changes the remaining distance at once.
Item {
    id: root
    default property alias content: holder.data
    property int duration: 750
    property real beginFactor: 1.0
    property real endFactor: 0.0
    // Only the vertical slide is used by the display.
    property int kind: EasingType.Vertical

    // Linear controller value, 0 to 1.
    property real progress: 0
    readonly property real factor: factorAt(progress)
    readonly property real screenHeight: Window.window ? Window.height : 0
    readonly property real screenWidth: Window.window ? Window.width : 0
    readonly property bool finished: progress >= 1

    function factorAt(p) {
        return beginFactor + (endFactor - beginFactor) * Curves.fastOutSlowIn(p)
    }
    function offsetAt(p) {
        return factorAt(p) * screenHeight
    }

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    Item {
        id: holder
        objectName: "easingContent"
        anchors.fill: parent
        transform: Translate {
            id: slide
            y: root.kind === EasingType.Vertical ? root.offsetAt(root.progress) : 0
        }
    }

    NumberAnimation on progress {
        from: 0
        to: 1
        duration: root.duration
        running: true
    }
}

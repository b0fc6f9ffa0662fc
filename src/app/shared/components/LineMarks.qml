import QtQuick

// What a card line wears now and then, made only while it wears something: the amber pulse while
// the server has not answered its change, the blue band while the change waits in the queue, and
// the keyboard's line cursor.
Item {
    id: marks
    property bool busy: false
    property bool queued: false
    property bool cursor: false

    PendingMark {
        objectName: "pendingMark"
        visible: marks.busy
        anchors.fill: parent
    }
    QueuedMark {
        objectName: "queuedMark"
        visible: marks.queued && !marks.busy
        anchors.fill: parent
    }
    LineCursor {
        objectName: "lineCursor"
        visible: marks.cursor
        anchors.fill: parent
        anchors.margins: 1
    }
}

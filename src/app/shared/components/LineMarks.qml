import QtQuick

// What a card line wears now and then, made only while it wears something: in expo the label of
// the printing location whose lines start here, the amber pulse while the server has not answered
// its change, the blue band while the change waits in the queue, and the keyboard's line cursor.
Item {
    id: marks
    property bool busy: false
    property bool queued: false
    property bool cursor: false
    property string estacao: ""
    property int estacaoSize: 11
    property bool estacaoSemResposta: false
    // Where the line's texts start.
    property real inset: 0
    property real padTop: 0
    // The room the label takes over the line's texts.
    readonly property real estacaoHeight: label.visible ? label.height : 0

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
    LineText {
        id: label
        objectName: "produtoEstacao"
        visible: marks.estacao !== ""
        x: marks.inset
        y: marks.padTop
        text: marks.estacao
        color: marks.estacaoSemResposta ? "#C62828" : "#455A64"
        bold: true
        font.pixelSize: marks.estacaoSize
    }
    LineCursor {
        objectName: "lineCursor"
        visible: marks.cursor
        anchors.fill: parent
        anchors.margins: 1
    }
}

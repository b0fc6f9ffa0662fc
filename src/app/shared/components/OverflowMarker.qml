import QtQuick
import Korvel

// The band at the bottom edge of a list that does not fit: "+3 itens" and a downward arrow, so a
// cook knows lines are still below and drags the list to reach them. Shown only while `count` > 0.
Rectangle {
    id: marker
    // How many lines are below the edge.
    property int count: 0
    property color textColor: "white"
    property int configuredSize: 14
    // Room kept clear on the right (for a button floating over the corner).
    property real rightInset: 0
    readonly property string sourceText: (marker.count === 1 ? qsTr("+1 item") : qsTr("+%1 itens").arg(marker.count)) + " \u25BC"
    // The count is a number: never cut, it shrinks instead.
    readonly property fittedLine fit: TextFitter.line(sourceText, Theme.fontFamily, configuredSize, true,
                                                      width - 8 - rightInset, true)
    // The text at the configured size, whatever room it is given: a room worked out from it
    // (beside a corner button) does not move it.
    readonly property fittedLine natural: TextFitter.natural(sourceText, Theme.fontFamily, configuredSize, true)
    readonly property real textNaturalWidth: natural.naturalWidth

    // As tall as its text at the configured size, whatever the count: the lines above end where
    // the marker starts, so a count that shrinks its text must not give them room back.
    implicitHeight: natural.naturalHeight + 8
    height: implicitHeight
    visible: count > 0

    LineText {
        objectName: "overflowText"
        anchors.verticalCenter: parent.verticalCenter
        x: 4
        width: parent.width - 8 - marker.rightInset
        horizontalAlignment: Text.AlignHCenter
        whole: true
        bold: true
        color: marker.textColor
        sourceText: marker.sourceText
        text: marker.fit.text
        font.pixelSize: marker.fit.pixelSize
    }
}

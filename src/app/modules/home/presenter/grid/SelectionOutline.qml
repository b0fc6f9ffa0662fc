import QtQuick

// The selection, seen from across the kitchen: a dark ring around a bright one, so one of the two
// stands out on any header colour.
Rectangle {
    objectName: "selectionOutline"
    color: "transparent"
    border.width: 4
    border.color: "black"
    radius: 6

    Rectangle {
        anchors.fill: parent
        anchors.margins: 4
        color: "transparent"
        border.width: 4
        border.color: "#FFC400"
        radius: 4
    }
}

import QtQuick

// A product line whose change waits in the queue while the server cannot be reached: a steady
// light blue band with a dark edge.
Rectangle {
    color: "#BBDEFB"

    Rectangle {
        width: 6
        height: parent.height
        color: "#0D47A1"
    }
}

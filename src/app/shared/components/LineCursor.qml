import QtQuick

// The keyboard's line cursor: an orange frame around the marked line.
Rectangle {
    color: "transparent"
    border.width: 3
    border.color: "#FF6F00"
}

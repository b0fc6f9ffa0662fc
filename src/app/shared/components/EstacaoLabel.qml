import QtQuick

// In expo, the label of the printing location whose lines start at a card line, over its texts;
// red while that location does not answer.
LineText {
    property int size: 11
    property bool semResposta: false

    color: semResposta ? "#C62828" : "#455A64"
    bold: true
    font.pixelSize: size
}

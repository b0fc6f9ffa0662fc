import QtQuick
import QtQuick.Window
import Korvel

// The learning mode: one question per action, answered by pressing the bar's key.
Window {
    id: window
    objectName: "learnKeysWindow"
    title: qsTr("Korvel KDS - teclas")
    width: 900
    height: 400
    visible: true
    color: "#CCCDDF"

    KeyLearner {
        id: learner
        objectName: "keyLearner"
        focus: true
        Component.onCompleted: forceActiveFocus()
    }

    Column {
        anchors.centerIn: parent
        width: parent.width - 80
        spacing: 16

        Text {
            objectName: "learnStep"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: 18
            text: learner.done ? qsTr("Pronto") : qsTr("%1 de %2").arg(learner.step + 1).arg(learner.total)
        }
        Text {
            objectName: "learnPrompt"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.weight: Font.Bold
            font.pixelSize: 28
            text: learner.prompt
        }
        Text {
            objectName: "learnMessage"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: 18
            text: learner.message
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: 14
            color: "#424242"
            visible: !learner.done
            text: qsTr("Esc mantém as teclas que a ação já tem. Ctrl, Shift e Alt sozinhos respondem ao soltar.")
        }
    }
}

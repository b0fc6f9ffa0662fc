import QtQuick
import Korvel

Rectangle {
    id: page
    objectName: "loadingPage"
    color: "#CCCDDF"

    LoadingPageState {
        id: loadingState
    }

    KorvelLogoLoading {
        anchors.centerIn: parent
        pulseTime: 1000
        smallest: 0.85
        largest: 1.0
    }
}

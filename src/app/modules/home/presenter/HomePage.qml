import QtQuick
import Korvel

Rectangle {
    objectName: "homePage"
    color: "#CCCDDF"
}

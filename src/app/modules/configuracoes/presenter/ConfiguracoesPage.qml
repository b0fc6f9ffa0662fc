import QtQuick
import Korvel

Rectangle {
    objectName: "configuracoesPage"
    color: Theme.background
}

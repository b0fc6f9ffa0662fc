import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Korvel

ApplicationWindow {
    id: window
    objectName: "appWindow"
    title: "Korvel Mobile"
    // The whole screen even where no window manager honours the full-screen request (a bare X
    // session on a kitchen kiosk).
    x: 0
    y: 0
    width: Screen.width > 0 ? Screen.width : 1280
    height: Screen.height > 0 ? Screen.height : 800
    // Full screen: no panels or docks over the kitchen display.
    visibility: Window.FullScreen
    visible: true
    color: Theme.background

    Material.theme: Material.Light
    Material.primary: Theme.primary
    Material.accent: Theme.secondary
    Material.background: Theme.background
    font.family: Theme.fontFamily

    Component {
        id: pageHost
        PageHost {}
    }

    StackView {
        id: stack
        objectName: "routerStack"
        anchors.fill: parent
    }

    // Floating notices of every page, above the stack so they outlive the page that raised them.
    NoticeBar {
        anchors.fill: parent
    }

    Connections {
        target: Router
        function onPushRequested(page, path, entryId) {
            stack.push(pageHost, { page: page, path: path, entryId: entryId })
        }
        function onReplaceRequested(page, path, entryId) {
            stack.replace(pageHost, { page: page, path: path, entryId: entryId })
        }
        function onPopRequested() {
            stack.pop()
        }
    }
}

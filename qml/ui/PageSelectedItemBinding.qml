import QtQuick 2.12

// In the editor, the page learns whether it holds the selected item (the current page from the editor's
// current page, the master page from its own flag); a click on a page other than the master page selects it.
Item {
    anchors.fill: parent

    Binding {
        target: pageUi
        property: "haveSelectedPageItem"
        value: pageUi.isCurrent ? editor.currentPageHaveSelectedItem : editor.masterPageHaveSelectedItem
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton | Qt.RightButton | Qt.MiddleButton
        enabled: !pageUi.isMasterPage
        onClicked: editor.setSelectedPath(pageUi.path)
    }
}

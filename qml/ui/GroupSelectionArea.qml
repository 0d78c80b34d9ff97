import QtQuick 2.12

// The editor's area for selecting a group with the right button: Ctrl toggles the group in the selection,
// otherwise the group alone is selected.
MouseArea {
    id: groupSelectionArea

    objectName: "groupSelectionArea"
    acceptedButtons: Qt.RightButton
    visible: !(blockGroup.pageItemData && blockGroup.pageItemData.sizeChanging) && !editor.playMode
    onClicked: {
        if (typeof pageUi !== "undefined" && pageUi)
            pageUi.resetSelectionTimer()
        blockGroup.selectBlock(mouse.modifiers & Qt.ControlModifier)
    }
}

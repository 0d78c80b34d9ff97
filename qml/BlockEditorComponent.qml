import QtQuick 2.12

// The editor's handling of a block: while selected and not being edited in place, a press starts moving
// the block through the page's drag helper, and files dropped on it go to the editor.
Item {
    id: blockEditorComponent

    readonly property QtObject blockBordersHelper: QtObject {
        function moveResizeEnabled() {
            return !(block.pageItemData && (block.pageItemData.lockX && block.pageItemData.lockY))
        }

        function initMoveHandler() {
            if (typeof pageUi !== "undefined" && pageUi && pageUi.dragHelper)
                pageUi.dragHelper.setType(pageUi.dragHelper.dragMove, "move", block)
        }
    }

    anchors.fill: parent

    DropArea {
        anchors.fill: parent
        enabled: block.isSelected
        onDropped: {
            if (drop.hasUrls && typeof editor.dropFilesOnBlock === "function")
                editor.dropFilesOnBlock(block.path, drop.urls)
        }
    }
}

import QtQuick 2.12

// The editor's handling of a block in design mode: a press selects the block (Ctrl toggles it in the
// selection, Shift adds it), a drag of a selected block moves the selection through the page's drag
// helper in one undo entry, and files dropped on a selected block go to the editor. The area lies over the
// block's view, so a live widget (a calendar, a slider, a web view) does not take the press away from
// editing. On the master page, which lies over the page, a press where one of the page's own items lies
// is left to that item.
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
    readonly property Item dragHelper: typeof pageUi !== "undefined" && pageUi ? pageUi.dragHelper : null

    // Whether an item of the page under the master page lies at the scene point.
    function pageItemAt(sceneX, sceneY) {
        if (typeof pageUi === "undefined" || !pageUi || !pageUi.isMasterPage || typeof pagesZone === "undefined"
                || !pagesZone.currentPage)
            return false
        var items = pagesZone.currentPage.pageItemItems
        for (var i = 0; i < items.length; ++i) {
            var item = items[i]
            if (!item || !item.visible || item.level !== 0)
                continue
            var point = item.mapFromItem(null, sceneX, sceneY)
            if (item.contains(point))
                return true
        }
        return false
    }

    function select(modifiers) {
        if (modifiers & Qt.ControlModifier) {
            if (editor.isPathSelected(block.path))
                editor.removePathFromSelection(block.path)
            else
                editor.addPathToSelection(block.path)
        } else if (modifiers & Qt.ShiftModifier) {
            if (!editor.isPathSelected(block.path))
                editor.addPathToSelection(block.path)
        } else if (!editor.isPathSelected(block.path)) {
            editor.setSelectedPath(block.path)
        }
    }

    anchors.fill: parent

    MouseArea {
        id: editArea

        property point pressPoint: Qt.point(0, 0)
        property bool canMove: false
        property bool moving: false

        objectName: "blockEditArea"
        anchors.fill: parent
        enabled: !editor.playMode && !editor.enablePan
        preventStealing: true
        onPressed: {
            var scene = mapToItem(null, mouse.x, mouse.y)
            if (blockEditorComponent.pageItemAt(scene.x, scene.y)) {
                mouse.accepted = false
                return
            }
            blockEditorComponent.select(mouse.modifiers)
            pressPoint = scene
            moving = false
            canMove = !(mouse.modifiers & Qt.ControlModifier) && editor.isPathSelected(block.path)
                      && blockEditorComponent.blockBordersHelper.moveResizeEnabled()
        }
        onPositionChanged: {
            if (!canMove || !blockEditorComponent.dragHelper)
                return
            var scene = mapToItem(null, mouse.x, mouse.y)
            var dx = scene.x - pressPoint.x
            var dy = scene.y - pressPoint.y
            if (!moving) {
                if (Math.abs(dx) < Qt.styleHints.startDragDistance
                        && Math.abs(dy) < Qt.styleHints.startDragDistance)
                    return
                moving = true
                blockEditorComponent.dragHelper.x = 0
                blockEditorComponent.dragHelper.y = 0
                var type = (mouse.modifiers & Qt.ShiftModifier) ? blockEditorComponent.dragHelper.dragOneAxisMove
                                                                 : blockEditorComponent.dragHelper.dragMove
                blockEditorComponent.dragHelper.setType(type, "move", block)
            }
            blockEditorComponent.dragHelper.x = dx
            blockEditorComponent.dragHelper.y = dy
        }
        onReleased: finish()
        onCanceled: finish()

        function finish() {
            if (moving && blockEditorComponent.dragHelper)
                blockEditorComponent.dragHelper.setType(0, "")
            moving = false
            canMove = false
        }
    }

    DropArea {
        anchors.fill: parent
        enabled: block.isSelected
        onDropped: {
            if (drop.hasUrls && typeof editor.dropFilesOnBlock === "function")
                editor.dropFilesOnBlock(block.path, drop.urls)
        }
    }
}

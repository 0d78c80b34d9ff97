import QtQuick 2.12

// In the editor, the bounding box of every item of the page, following the item's place, size and
// stacking. Ctrl and a click on an edge toggles the item in the selection; a plain click selects the page,
// then the item.
Item {
    id: pageItemContainerBorders

    readonly property bool masterColours: pageUi.isMasterPage && pageUi.hideMasterItems

    visible: !pageUi.haveSelectedPageItem && !pageUi.reloadBorders

    Repeater {
        model: pageUi.pageItemItems

        BoundingBox {
            readonly property Item target: modelData
            x: target ? target.x : 0
            y: target ? target.y : 0
            z: target ? target.z : 0
            width: target ? target.width : 0
            height: target ? target.height : 0
            rotation: target ? target.rotation : 0
            visible: target !== null && target.parent !== pageUi
            active: target !== null && !target.isSelected && !magazineData.haveExpandedItem
                    && editor.showBoundingBoxes
            boxColor: pageItemContainerBorders.masterColours ? "#880381ef" : "#88000000"
            onSelect: {
                if (ctrl) {
                    if (editor.isPathSelected(target.path))
                        editor.removePathFromSelection(target.path)
                    else
                        editor.addPathToSelection(target.path)
                } else {
                    editor.setSelectedPath(pageUi.path)
                    editor.setSelectedPath(target.path)
                }
                editor.selectQmlBlockProperties()
            }
        }
    }
}

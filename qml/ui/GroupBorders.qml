import QtQuick 2.12

// The bounding box of a group of the master page in the editor; a click on its edges selects the group.
BoundingBox {
    id: borderItem

    anchors.fill: parent
    visible: editor.showBoundingBoxes && !blockGroup.isSelected && !magazineData.haveExpandedItem
    active: visible
    onSelect: {
        editor.setSelectedPath(blockGroup.path)
        editor.selectQmlBlockProperties()
    }
}

import QtQuick 2.12

// The group's horizontal scroll bar, following its flickable; hidden while an item is expanded or horizontal
// scrolling is off.
ScrollBar {
    readonly property var view: blockGroup.groupFlickable

    orientation: Qt.Horizontal
    flickableRef: view
    position: view ? view.visibleArea.xPosition : 0
    pageSize: view ? view.visibleArea.widthRatio : 1
    scrollRadius: height * blockGroup.mBlockGroupScrollRadius
    backgroundColor: blockGroup.mBlockGroupScrollBackgroundColor
    thumbColor: blockGroup.mBlockGroupScrollColor
    visible: !magazineData.haveExpandedItem && !blockGroup.noHFlick && !blockGroup.disableScroll
}

import QtQuick 2.12

// The group's vertical scroll bar, following its flickable; hidden while an item is expanded or vertical
// scrolling is off.
ScrollBar {
    readonly property var view: blockGroup.groupFlickable

    orientation: Qt.Vertical
    flickableRef: view
    position: view ? view.visibleArea.yPosition : 0
    pageSize: view ? view.visibleArea.heightRatio : 1
    scrollRadius: width * blockGroup.mBlockGroupScrollRadius
    backgroundColor: blockGroup.mBlockGroupScrollBackgroundColor
    thumbColor: blockGroup.mBlockGroupScrollColor
    visible: !magazineData.haveExpandedItem && !blockGroup.noVFlick && !blockGroup.disableScroll
}

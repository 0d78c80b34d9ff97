import QtQuick 2.12

// The two page-turning areas of a page, at its left and right edges (at its top and bottom when the
// magazine is turned by 90 degrees). The left one turns back beyond page 1, the right one forward before
// the last page.
Item {
    id: pageTuningArea

    property real turningAreaWidthLoader: 0
    property real rotationLoader: 0
    property int dragTrashhold: 50
    readonly property bool haveActive: leftArea.isActive || rightArea.isActive
    readonly property bool sideways: Math.abs(rotationLoader % 180) === 90
    readonly property real pageLength: sideways ? height : width

    anchors.fill: parent

    TurningArea {
        id: leftArea

        width: pageTuningArea.sideways ? parent.width : pageTuningArea.turningAreaWidthLoader
        height: pageTuningArea.sideways ? pageTuningArea.turningAreaWidthLoader : parent.height
        isRotated: pageTuningArea.sideways
        magazineRef: magazine
        bigAreaWidth: pageTuningArea.pageLength
        dragTrashhold: pageTuningArea.dragTrashhold
        enabled: controller.currentPageNumber > 1
    }

    TurningArea {
        id: rightArea

        x: pageTuningArea.sideways ? 0 : parent.width - width
        y: pageTuningArea.sideways ? parent.height - height : 0
        width: pageTuningArea.sideways ? parent.width : pageTuningArea.turningAreaWidthLoader
        height: pageTuningArea.sideways ? pageTuningArea.turningAreaWidthLoader : parent.height
        isRotated: pageTuningArea.sideways
        magazineRef: magazine
        bigAreaWidth: pageTuningArea.pageLength
        dragTrashhold: pageTuningArea.dragTrashhold
        enabled: controller.currentPageNumber < magazineData.pageCountAbs - 1
    }
}

import QtQuick 2.12
import ContentWrapper 1.0

// The part the block and group stand-ins share: the item placed from its model geometry inside the page
// (the loader's anchor item), filled with its style's background colour. Loaded once its object is found.
Item {
    id: pageItem

    property string path: ""
    property alias wrapper: contentWrapperObj
    readonly property var base: contentWrapperObj.base
    readonly property var pageItemData: contentWrapperObj.pageItem
    readonly property Item area: parent && parent.pageItemAnchorItem ? parent.pageItemAnchorItem : parent
    readonly property string mTitle: base ? base.title : ""
    readonly property int level: pageItemData ? pageItemData.level : 0
    readonly property bool loaded: pageItemData !== null
    readonly property color backgroundColor: contentWrapperObj.style
        ? controller.systemColor(contentWrapperObj.style.pageItemBackgroundColor) : "transparent"

    x: pageItemData && area ? Math.round(pageItemData.x * area.width) : 0
    y: pageItemData && area ? Math.round(pageItemData.y * area.height) : 0
    width: pageItemData && area ? Math.round(pageItemData.width * area.width) : 0
    height: pageItemData && area ? Math.round(pageItemData.height * area.height) : 0
    visible: pageItemData ? pageItemData.visible && pageItemData.parentVisible : false

    ContentWrapper {
        id: contentWrapperObj
        objectName: "contentWrapper"
        path: pageItem.path
    }

    Rectangle {
        anchors.fill: parent
        color: pageItem.backgroundColor
    }
}

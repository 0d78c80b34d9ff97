import QtQuick 2.12

// One pooled group of a List or Path layout: the connected group design of the table, filled with the
// row of the item slot it is connected to, and moved from row to row as the layout scrolls. Reads
// tableView (the table view); the layout sets groupPath, home and connectedItem (an item with rowIndex;
// null: free and hidden at home).
Item {
    id: pageItemLoaderContainer

    property string groupPath: ""
    property Item connectedItem: null
    readonly property int listIndex: connectedItem ? connectedItem.rowIndex : -1
    // Set while another group stands for the same row (the current row's own design).
    property bool hidden: false
    property bool pressed: false
    property int pressedIndex: -1
    property Item pageItemAnchorItem: pageItemLoaderContainer

    signal refreshTableComponent()

    function release() {
        pressed = false
    }

    // Where a free group waits: the layout that made it.
    property Item home: null

    width: connectedItem ? connectedItem.width : 0
    height: connectedItem ? connectedItem.height : 0
    visible: connectedItem !== null && !hidden
    opacity: connectedItem ? connectedItem.opacity : 0
    z: pressed ? 999 : Math.max(0, listIndex)
    onConnectedItemChanged: {
        parent = connectedItem ? connectedItem : home
        if (connectedItem)
            refreshTableComponent()
    }
    onRefreshTableComponent: {
        if (groupLoader.item && listIndex >= 0)
            groupLoader.item.emitGroupComponentSignal(listIndex)
    }

    Loader {
        id: groupLoader

        property Item pageItemAnchorItem: pageItemLoaderContainer

        anchors.fill: parent
        active: pageItemLoaderContainer.groupPath !== ""
        asynchronous: tableView.groupsAsynchronous && typeof magazine !== "undefined" && magazine.asyncGlobal
        source: "../BlockGroup.qml"
        onLoaded: {
            item.groupInTable = true
            item.qmlModelGroup = Qt.binding(function () { return tableView.qmlModel })
            item.path = Qt.binding(function () { return pageItemLoaderContainer.groupPath })
            if (pageItemLoaderContainer.listIndex >= 0)
                item.emitGroupComponentSignal(pageItemLoaderContainer.listIndex)
        }
    }

    MouseArea {
        anchors.fill: parent
        propagateComposedEvents: true
        onPressed: {
            pageItemLoaderContainer.pressed = true
            pageItemLoaderContainer.pressedIndex = pageItemLoaderContainer.listIndex
            mouse.accepted = true
        }
        onCanceled: pageItemLoaderContainer.release()
        onReleased: pageItemLoaderContainer.release()
        onClicked: {
            if (pageItemLoaderContainer.pressedIndex === pageItemLoaderContainer.listIndex)
                tableView.clickDelegate(pageItemLoaderContainer.listIndex)
            pageItemLoaderContainer.pressedIndex = -1
        }
    }
}

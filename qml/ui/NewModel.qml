import QtQuick 2.12

// The list of page items a page or a group shows: a list model holding copies of the source rows (path,
// type, id). The list object stays the same across changes and rows are overwritten in place, so the
// delegates of the page or group are reused. Nothing is copied until the owner's delayProperty is true
// (the page once its page object exists, the group once its base exists).
Item {
    id: pageItemModel

    property var modelPageItem: []
    readonly property alias itemListModel: listModel
    property int modelPageItemLength: 0
    property int blockCount: 0
    property int groupCount: 0
    property int pageItemsCount: 0
    // The owner's delayProperty, found by name in the scene that holds this model.
    readonly property bool ownerReady: typeof delayProperty !== "undefined" && !!delayProperty

    function copyRow(row) {
        return {"path": row.path, "type": row.type, "id": row.id}
    }

    function check() {
        if (!ownerReady)
            return
        var rows = modelPageItem || []
        modelPageItemLength = rows.length
        if (rows.length === 0) {
            listModel.clear()
        } else if (listModel.count === 0) {
            listModel.append(rows.map(copyRow))
        } else {
            while (listModel.count < rows.length)
                listModel.append(copyRow(rows[listModel.count]))
            if (listModel.count > rows.length)
                listModel.remove(rows.length, listModel.count - rows.length)
            for (var i = 0; i < rows.length; ++i)
                listModel.set(i, copyRow(rows[i]))
        }
        updatePageItems()
    }

    function updatePageItems() {
        var blocks = 0
        for (var i = 0; i < listModel.count; ++i) {
            if (listModel.get(i).type === 3)
                ++blocks
        }
        blockCount = blocks
        groupCount = listModel.count - blocks
        pageItemsCount = blockCount + groupCount
    }

    function clear() {
        listModel.clear()
        updatePageItems()
    }

    onModelPageItemChanged: Qt.callLater(check)
    onOwnerReadyChanged: Qt.callLater(check)
    Component.onCompleted: Qt.callLater(check)

    ListModel {
        id: listModel
    }
}

import QtQuick 2.12

// Stand-in for the page-item list model: a copy of the source rows (path, type, id) with the counts of
// blocks (type 3) and groups (type 2), made again whenever the source changes.
ListModel {
    id: newModel

    property var sourceModel: []
    property int blockCount: 0
    property int groupCount: 0

    function refill() {
        clear()
        var blocks = 0
        var groups = 0
        var rows = sourceModel || []
        for (var i = 0; i < rows.length; ++i) {
            var row = rows[i]
            append({"path": row.path, "type": row.type, "id": row.id})
            if (row.type === 3)
                ++blocks
            else if (row.type === 2)
                ++groups
        }
        blockCount = blocks
        groupCount = groups
    }

    onSourceModelChanged: refill()
}

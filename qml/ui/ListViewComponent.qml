import QtQuick 2.12
import "javascripts/tableLayout.js" as TableLayout

// The List layout of the table view: one slot per row in a grid of tableView.mTableDelegateCols columns
// (vertical) or mTableDelegateRows rows (horizontal), each of the view's item size, in a flickable area.
// Without a connected group a slot shows the row as plain text; with one, the pooled groups of the view's
// slot count move to the visible slots, and the current row may show a group of its own. Reads tableView.
Item {
    id: seatView

    readonly property bool vertical: tableView.isVertical
    readonly property int lineLength: vertical ? tableView.mTableDelegateCols : tableView.mTableDelegateRows
    readonly property bool hasGroups: tableView.rootGroupPath !== ""
    readonly property bool showsSelectedGroup: hasGroups && tableView.activeGroupPath !== ""
                                               && tableView.activeGroupPath !== tableView.rootGroupPath
    readonly property alias flickable: flickableId
    readonly property alias repeaterItems: repeaterItems
    readonly property alias repeaterDelegate: repeaterDelegate
    property bool disableSnap: false

    function placeholderAt(index) {
        return repeaterItems.itemAt(index)
    }

    function groupAt(index) {
        return repeaterDelegate.itemAt(index)
    }

    // Whether the leading or the trailing edge of a slot lies within the shown part of the content.
    function slotVisible(slot) {
        var start = vertical ? slot.y : slot.x
        var size = vertical ? slot.height : slot.width
        var from = vertical ? flickableId.contentY : flickableId.contentX
        var to = from + (vertical ? flickableId.height : flickableId.width)
        return (start >= from && start <= to) || (start + size >= from && start + size <= to)
    }

    function link(slot, group) {
        if (slot)
            slot.connectedGroup = group
        if (group)
            group.connectedItem = slot
    }

    function unlink(slot) {
        if (slot.connectedGroup)
            slot.connectedGroup.connectedItem = null
        slot.connectedGroup = null
    }

    // Frees the groups of slots no longer shown, then gives each free group the first shown slot
    // without one; the current row's own group goes to its slot.
    function recountGroups() {
        if (!hasGroups)
            return
        var free = []
        var waiting = []
        for (var i = 0; i < repeaterItems.count; ++i) {
            var slot = repeaterItems.itemAt(i)
            if (!slot)
                continue
            if (!slotVisible(slot))
                unlink(slot)
            else if (!slot.connectedGroup)
                waiting.push(slot)
        }
        for (var g = 0; g < repeaterDelegate.count; ++g) {
            var group = repeaterDelegate.itemAt(g)
            if (group && !group.connectedItem)
                free.push(group)
        }
        while (free.length > 0 && waiting.length > 0)
            link(waiting.shift(), free.shift())
        for (var h = 0; h < repeaterDelegate.count; ++h) {
            var pooled = repeaterDelegate.itemAt(h)
            if (pooled)
                pooled.hidden = showsSelectedGroup && pooled.listIndex === tableView.mCurrentIndex
        }
        selectedGroup.connectedItem = showsSelectedGroup ? placeholderAt(tableView.mCurrentIndex) : null
    }

    function clearLinks() {
        for (var i = 0; i < repeaterItems.count; ++i) {
            var slot = repeaterItems.itemAt(i)
            if (slot)
                unlink(slot)
        }
        selectedGroup.connectedItem = null
    }

    // Scrolls the least distance that brings the row wholly into view.
    function goToIndex(index) {
        if (repeaterItems.count === 0)
            return
        var slot = placeholderAt(Math.max(0, Math.min(index, repeaterItems.count - 1)))
        if (!slot)
            return
        disableSnap = true
        if (vertical) {
            if (slot.y < flickableId.contentY)
                flickableId.contentY = slot.y
            else if (slot.y + slot.height > flickableId.contentY + flickableId.height)
                flickableId.contentY = Math.max(0, slot.y + slot.height - flickableId.height)
        } else {
            if (slot.x < flickableId.contentX)
                flickableId.contentX = slot.x
            else if (slot.x + slot.width > flickableId.contentX + flickableId.width)
                flickableId.contentX = Math.max(0, slot.x + slot.width - flickableId.width)
        }
        disableSnap = false
        recountGroups()
    }

    readonly property real itemExtent: vertical ? tableView.calculatedHeight : tableView.calculatedWidth
    readonly property real position: vertical ? flickableId.contentY : flickableId.contentX

    // Comes to rest on a multiple of the item size: while the content still moves on the nearest one,
    // after a movement on the next one in its direction. For the snap's 250 ms the area takes no input
    // (which ends a flick or a drag) and no other snap starts.
    function snap() {
        if (!tableView.mTableLayoutSnap || disableSnap || snapTimer.running || itemExtent <= 0)
            return
        var limit = vertical ? flickableId.contentHeight - flickableId.height
                             : flickableId.contentWidth - flickableId.width
        var target = TableLayout.snapTarget(position, itemExtent, flickableId.moving,
                                            position > flickableId.moveStart, limit)
        snapTimer.restart()
        if (flickableId.flicking)
            flickableId.cancelFlick()
        snapAnimation.property = vertical ? "contentY" : "contentX"
        snapAnimation.to = target
        snapAnimation.restart()
    }

    // Once the content has moved 0.9 of an item since the movement began, it snaps without waiting for
    // the movement's end.
    function checkMidFlickSnap() {
        if (flickableId.moving && tableView.mTableLayoutSnap && !disableSnap && !snapTimer.running
                && TableLayout.snapDue(position - flickableId.moveStart, itemExtent))
            Qt.callLater(snap)
    }

    function clearShaders() {
        for (var i = 0; i < repeaterItems.count; ++i) {
            var slot = repeaterItems.itemAt(i)
            if (slot && !slotVisible(slot))
                slot.dropSnapshot()
        }
    }

    onVerticalChanged: {
        clearLinks()
        Qt.callLater(recountGroups)
    }
    onHasGroupsChanged: Qt.callLater(recountGroups)
    onShowsSelectedGroupChanged: Qt.callLater(recountGroups)

    Flickable {
        id: flickableId

        property real moveStart: 0

        anchors.fill: parent
        clip: true
        interactive: !snapTimer.running
        boundsBehavior: Flickable.StopAtBounds
        flickableDirection: seatView.vertical ? Flickable.VerticalFlick : Flickable.HorizontalFlick
        contentWidth: seatView.vertical ? width
                                        : Math.ceil(repeaterItems.count / seatView.lineLength)
                                          * tableView.calculatedWidth
        contentHeight: seatView.vertical ? Math.ceil(repeaterItems.count / seatView.lineLength)
                                           * tableView.calculatedHeight
                                         : height
        onMovementStarted: moveStart = seatView.position
        // A flick, and the end of any movement, takes the pointer from the blocks of the page.
        onFlickStarted: tableView.releaseMouseAllBlocks()
        onMovementEnded: {
            moveTimer.restart()
            tableView.releaseMouseAllBlocks()
            seatView.snap()
        }
        onContentYChanged: {
            moveTimer.restart()
            seatView.checkMidFlickSnap()
        }
        onContentXChanged: {
            moveTimer.restart()
            seatView.checkMidFlickSnap()
        }

        Repeater {
            id: repeaterItems

            model: tableView.qmlRowCountProxy
            onItemAdded: Qt.callLater(seatView.recountGroups)

            Item {
                id: slotItem

                readonly property int rowIndex: index
                readonly property int line: Math.floor(index / seatView.lineLength)
                readonly property int place: index % seatView.lineLength
                property Item connectedGroup: null

                function plainRow() {
                    return tableView.qmlModel ? String(tableView.qmlModel.getRowPlain(rowIndex)) : ""
                }

                function dropSnapshot() {
                    snapshot.live = false
                    snapshot.sourceItem = null
                }

                objectName: "tablePlaceholder"
                width: tableView.calculatedWidth
                height: tableView.calculatedHeight
                x: seatView.vertical ? place * width : line * width
                y: seatView.vertical ? line * height : place * height
                onConnectedGroupChanged: {
                    if (connectedGroup && tableView.mTableImageCache) {
                        snapshot.sourceItem = connectedGroup
                        snapshotTimer.restart()
                    } else {
                        snapshot.live = false
                    }
                }

                ShaderEffectSource {
                    id: snapshot
                    anchors.fill: parent
                    live: false
                    hideSource: false
                    visible: tableView.mTableImageCache && !slotItem.connectedGroup && sourceItem !== null
                }

                Timer {
                    id: snapshotTimer
                    interval: 250
                    onTriggered: snapshot.live = slotItem.connectedGroup !== null
                }

                Rectangle {
                    anchors.fill: parent
                    visible: !seatView.hasGroups
                    color: "#ddd"
                    border.color: "#ccc"
                    border.width: 1

                    Text {
                        id: plainText
                        anchors.fill: parent
                        anchors.margins: 10
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        wrapMode: Text.WrapAnywhere
                        font.bold: slotItem.rowIndex === tableView.mCurrentIndex
                        font.pixelSize: Math.max(1, Math.min(tableView.projectWidth, tableView.projectHeight)
                                                    * 0.025)
                        text: slotItem.plainRow()

                        Connections {
                            target: tableView
                            function onEventRepaint() { plainText.text = slotItem.plainRow() }
                        }
                    }

                    MouseArea {
                        anchors.fill: parent
                        onClicked: tableView.clickDelegate(slotItem.rowIndex)
                    }
                }
            }
        }

        Repeater {
            id: repeaterDelegate

            model: seatView.hasGroups ? tableView.groupModelCount : 0
            onItemAdded: Qt.callLater(seatView.recountGroups)
            onItemRemoved: {
                if (item.connectedItem)
                    item.connectedItem.connectedGroup = null
            }

            GroupComponent {
                objectName: "tablePooledGroup"
                home: flickableId.contentItem
                groupPath: tableView.rootGroupPath
            }
        }

        GroupComponent {
            id: selectedGroup
            objectName: "tableSelectedGroup"
            home: flickableId.contentItem
            groupPath: seatView.showsSelectedGroup ? tableView.activeGroupPath : ""
        }
    }

    NumberAnimation {
        id: snapAnimation
        target: flickableId
        duration: 100
        easing.type: Easing.OutCirc
    }

    Timer {
        id: snapTimer
        interval: 250
    }

    Timer {
        id: moveTimer
        interval: 100
        onTriggered: seatView.recountGroups()
    }

    Connections {
        target: tableView.adaptor
        ignoreUnknownSignals: true
        function onActionScrollToIndex(index) { seatView.goToIndex(index) }
        function onActionClearCache() { seatView.clearShaders() }
    }

    Connections {
        target: tableView
        function onMCurrentIndexChanged() { seatView.goToIndex(tableView.mCurrentIndex) }
        function onEventRepaint() { seatView.recountGroups() }
        function onCalculatedWidthChanged() { Qt.callLater(seatView.recountGroups) }
        function onCalculatedHeightChanged() { Qt.callLater(seatView.recountGroups) }
    }
}

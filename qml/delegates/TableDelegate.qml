import QtQuick 2.12
import CContentController 1.0
import "../ui/javascripts/tableLayout.js" as TableLayout
import "defaults"

// The view of a table and list block: the rows of the block's table model in the layout that
// tableLayoutType chooses, one layout scene of /qml/ui loaded at a time. The view keeps what the layouts
// share: the mirrored settings (colour rows resolved through the system colours), the row count, the item
// size, the pool of item slots, the connected groups of the List and Path layouts and the item click.
Item {
    id: tableView

    readonly property var tableDelegate: blockData && blockData.processor
                                         ? blockData.processor.tableDelegate : null
    // The delegate's values, or its table's defaults (written by the build) while the view has none.
    readonly property QtObject kindValues: tableDelegate ? tableDelegate : kindDefaults
    TableDefaults { id: kindDefaults }
    readonly property var adaptor: tableDelegate ? tableDelegate.scriptAdaptor : null
    readonly property var qmlModel: blockData && blockData.processor ? blockData.processor.qmlModel : null
    readonly property Item magazineItem: block.magazineItem
    readonly property real projectWidth: magazineItem ? magazineItem.width : block.width
    readonly property real projectHeight: magazineItem ? magazineItem.height : block.height
    readonly property real pixelRatio: block.pixelRatio !== undefined ? block.pixelRatio : 1
    property int qmlRowCountProxy: 0

    // The rows of the delegate the layouts read.
    // Without a delegate no cell is current (the table's default is the first).
    readonly property int mCurrentIndex: tableDelegate ? tableDelegate.currentIndex : -1
    readonly property int mTableLayoutType: kindValues.tableLayoutType
    readonly property int mTableDelegateOrientation: kindValues.tableDelegateOrientation
    readonly property bool isVertical: mTableDelegateOrientation === Qt.Vertical
    readonly property int mTableSelectedGroup: kindValues.tableSelectedGroup
    readonly property int mTableSelectedGroupActive: kindValues.tableSelectedGroupActive
    readonly property bool mTableLayoutSnap: kindValues.tableLayoutSnap
    readonly property bool mTableImageCache: kindValues.tableImageCache
    readonly property bool mTableAutoRepaint: kindValues.tableAutoRepaint
    readonly property bool mTableAutoIndex: kindValues.tableAutoIndex
    // Counts below 1 count as 1: no layout divides by zero or aims at a negative number of slots.
    readonly property int mTableDelegateRows: TableLayout.gridCount(
        kindValues.tableDelegateRows)
    readonly property int mTableDelegateCols: TableLayout.gridCount(
        kindValues.tableDelegateCols)
    readonly property int mTablePathCount: kindValues.tablePathCount
    readonly property real mTableItemPadding: kindValues.tableItemPadding
    readonly property real mTableItemSpacing: kindValues.tableItemSpacing
    readonly property real mTableItemRadius: kindValues.tableItemRadius
    readonly property color mTableItemColor: systemColor("tableItemColor", "secondarySystemGroupedBackground")
    readonly property color mTableItemSelectedColor: systemColor("tableItemSelectedColor",
                                                                 "quaternarySystemFill")
    readonly property color mTableItemSelectedFontColor: systemColor("tableItemSelectedFontColor", "label")
    readonly property real mTableItemPaddingLeft: kindValues.tableItemPaddingLeft
    readonly property bool mTableItemBorder: kindValues.tableItemBorder
    readonly property string mTableItemIcon: kindValues.tableItemIcon
    readonly property int mTableItemPressed: kindValues.tableItemPressed
    readonly property real mTableSelectedScale: kindValues.tableSelectedScale
    readonly property int mTableFillMode: kindValues.tableFillMode
    readonly property int mTableTextAlignment: kindValues.tableTextAlignment
    readonly property real mTableTextRatio: kindValues.tableTextRatio
    readonly property bool mTableDelegateSize: kindValues.tableDelegateSize
    readonly property bool mTableDelegateSizeRelation: kindValues.tableDelegateSizeRelation
    readonly property real mTableDelegateWidth: kindValues.tableDelegateWidth
    readonly property real mTableDelegateHeight: kindValues.tableDelegateHeight

    // The block's body font and the fields its data list names.
    readonly property var bodyFont: block.pageItemStyle ? block.pageItemStyle.font : null
    readonly property color mBodyFontColor: bodyFont ? controller.systemColor(bodyFont.color) : "black"
    readonly property int mHorizontalAlignment: bodyFont ? bodyFont.horizontalAlignment : Text.AlignLeft
    readonly property int mVerticalAlignment: bodyFont ? bodyFont.verticalAlignment : Text.AlignTop
    readonly property color m_pageItemBorderColor: block.m_pageItemBorderColor !== undefined
                                                   ? block.m_pageItemBorderColor : "black"
    readonly property string fieldList: blockData ? blockData.dbFieldName : ""
    readonly property var fieldNames: fieldList === "" ? [] : fieldList.split(",").map(function (name) {
        return name.trim()
    })
    readonly property real textHeight: Math.round(sampleText.implicitHeight)
    readonly property real rowSpacing: textHeight * mTableItemSpacing
    readonly property real textHeightPadding: textHeight * mTableItemPadding
    readonly property real textWidthPadding: textHeight * mTableItemPaddingLeft
    readonly property real animationScale: mTableItemPressed === 2 ? 1 - mTableSelectedScale
                                                                   : mTableItemPressed === 1
                                                                     ? 1 + mTableSelectedScale : 1

    // The item size of the grid and list layouts and the pool of item slots.
    property real calculatedWidth: 0
    property real calculatedHeight: 0
    readonly property int groupModelCount: TableLayout.slotCount(mTableLayoutType, mTableDelegateRows,
                                                                 mTableDelegateCols, isVertical,
                                                                 mTablePathCount)
    readonly property alias groupModel: slotModel

    // The connected groups of the List and Path layouts, as paths of the project.
    property string rootGroupPath: ""
    property string activeGroupPath: ""
    property bool groupsAsynchronous: true
    readonly property bool usesGroups: mTableLayoutType === TableLayout.layoutList
                                       || mTableLayoutType === TableLayout.layoutPath

    readonly property alias layoutLoader: layoutLoader
    readonly property Item layoutItem: layoutLoader.item
    readonly property bool loaded: layoutLoader.status === Loader.Ready

    signal eventRepaint()

    function systemColor(row, fallback) {
        return controller.systemColor(tableDelegate ? tableDelegate[row] : fallback)
    }

    function layoutFile(type) {
        switch (type) {
        case 0: return "FlowViewComponent.qml"
        case 1: return "ListViewComponent.qml"
        case 2: return "TableViewComponent.qml"
        case 3: return "ChatViewComponent.qml"
        case 4: case 5: case 6: return "PhotoViewComponent.qml"
        default: return "RowViewComponent.qml"
        }
    }

    function fieldValue(row, index) {
        if (!qmlModel || index >= fieldNames.length)
            return ""
        var value = qmlModel.get(row, fieldNames[index])
        return value === undefined || value === null ? "" : String(value)
    }

    // A click on an item: the value event for a clicked value, then the row when it is not current yet,
    // then the block's own click.
    function clickDelegateValue(value, index) {
        if (adaptor)
            adaptor.eventItemValue()
        selectRow(index)
        reportBlockClick()
    }

    function clickDelegate(index) {
        selectRow(index)
        reportBlockClick()
    }

    // With actions on, the block's click area leaves the items their clicks: a click on an item raises
    // the block's click and release as that area raises them for a click elsewhere.
    function reportBlockClick() {
        if (!block.mAction || !block.scriptAdaptor)
            return
        block.eventItemClickedSignal()
        block.scriptAdaptor.eventItemReleased()
        block.eventItemReleasedSignal()
    }

    function selectRow(index) {
        if (adaptor && mTableAutoIndex && index !== mCurrentIndex)
            adaptor.actionSetRow(index)
    }

    function recountRows() {
        qmlRowCountProxy = qmlModel ? qmlModel.rowCount() : 0
    }

    function computeItemSize() {
        var size = TableLayout.itemSize(mTableDelegateSize, mTableDelegateSizeRelation, mTableDelegateWidth,
                                        mTableDelegateHeight, mTableDelegateRows, mTableDelegateCols,
                                        width, height, projectWidth, projectHeight)
        calculatedWidth = size.width
        calculatedHeight = size.height
    }

    function resizeSlots() {
        while (slotModel.count < groupModelCount)
            slotModel.append({ slot: slotModel.count })
        while (slotModel.count > groupModelCount)
            slotModel.remove(slotModel.count - 1)
    }

    function groupPath(id) {
        return id > 0 && blockData ? blockData.pathById(id) : ""
    }

    // New group paths take effect later in the event loop, loaded synchronously; a second later the
    // project's loading mode returns and the layout repaints.
    function updateGroupPaths() {
        Qt.callLater(function () {
            groupsAsynchronous = false
            rootGroupPath = groupPath(mTableSelectedGroup)
            activeGroupPath = mTableSelectedGroupActive > 0 ? groupPath(mTableSelectedGroupActive)
                                                            : rootGroupPath
            asyncTimer.restart()
        })
    }

    // After a change of the project's structure a connection to a group that no longer lies directly on
    // the table's page is dropped; one that still does is kept, at whatever depth the page lies.
    function checkGroupConnections() {
        if (!tableDelegate)
            return
        var pagePath = typeof pageUi !== "undefined" && pageUi ? pageUi.path : ""
        if (mTableSelectedGroup > 0
                && !TableLayout.liesOnPage(groupPath(mTableSelectedGroup), pagePath))
            tableDelegate.setTableSelectedGroup(0)
        if (mTableSelectedGroupActive > 0
                && !TableLayout.liesOnPage(groupPath(mTableSelectedGroupActive), pagePath))
            tableDelegate.setTableSelectedGroupActive(0)
        updateGroupPaths()
    }

    // Releases the presses of all blocks of the page, as a flick of the layout takes the pointer away.
    function releaseMouseAllBlocks() {
        if (typeof pageUi !== "undefined" && pageUi)
            pageUi.releaseMouseAllBlocks()
    }

    function repaint() {
        Qt.callLater(tableView.eventRepaint)
    }

    onGroupModelCountChanged: resizeSlots()
    onMTableSelectedGroupChanged: updateGroupPaths()
    onMTableSelectedGroupActiveChanged: updateGroupPaths()
    onQmlRowCountProxyChanged: repaint()
    onWidthChanged: sizeTimer.restart()
    onHeightChanged: sizeTimer.restart()
    onMTableDelegateSizeChanged: sizeTimer.restart()
    onMTableDelegateSizeRelationChanged: sizeTimer.restart()
    onMTableDelegateWidthChanged: sizeTimer.restart()
    onMTableDelegateHeightChanged: sizeTimer.restart()
    onMTableDelegateRowsChanged: sizeTimer.restart()
    onMTableDelegateColsChanged: sizeTimer.restart()
    Component.onCompleted: {
        recountRows()
        computeItemSize()
        resizeSlots()
        updateGroupPaths()
    }

    ListModel {
        id: slotModel
    }

    // The item size follows once the block has finished resizing.
    Timer {
        id: sizeTimer
        interval: 0
        onTriggered: tableView.computeItemSize()
    }

    Timer {
        id: asyncTimer
        interval: 1000
        onTriggered: {
            tableView.groupsAsynchronous = true
            if (tableView.adaptor)
                tableView.adaptor.actionTableRepaint()
        }
    }

    Timer {
        id: dataRepaintTimer
        interval: 100
        onTriggered: tableView.repaint()
    }

    Text {
        id: sampleText
        visible: false
        text: "Hello123!"
        font.family: tableView.bodyFont ? tableView.bodyFont.family : ""
        font.pointSize: Math.max(1, (tableView.bodyFont ? tableView.bodyFont.size : 12)
                                    * tableView.pixelRatio)
    }

    Connections {
        target: tableView.qmlModel
        ignoreUnknownSignals: true
        function onModelReset() { tableView.recountRows() }
        function onRowsInserted() { tableView.recountRows() }
        function onRowsRemoved() { tableView.recountRows() }
    }

    Connections {
        target: tableView.adaptor
        ignoreUnknownSignals: true
        function onActionTableRepaint() { tableView.repaint() }
    }

    Connections {
        target: block.scriptAdaptor
        ignoreUnknownSignals: true
        function onEventDatabaseData() {
            if (tableView.mTableAutoRepaint)
                dataRepaintTimer.restart()
        }
        function onEventDatabaseRowsCount() {
            if (tableView.adaptor)
                tableView.adaptor.actionClearSelection()
        }
    }

    Connections {
        target: typeof project !== "undefined" ? project : null
        ignoreUnknownSignals: true
        function onStructureChanged() { tableView.checkGroupConnections() }
    }

    Loader {
        id: layoutLoader
        anchors.fill: parent
        source: "../ui/" + tableView.layoutFile(tableView.mTableLayoutType)
    }

    Text {
        objectName: "noConnectedGroup"
        anchors.fill: parent
        visible: tableView.usesGroups && tableView.rootGroupPath === ""
        text: qsTr("No connected group")
        color: "black"
        opacity: 0.15
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.WrapAnywhere
        font.pixelSize: Math.max(1, Math.min(tableView.projectWidth, tableView.projectHeight) * 0.05)
    }
}

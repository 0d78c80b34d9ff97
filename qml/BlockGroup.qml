import QtQuick 2.12
import CContentController 1.0
import CEnums 1.0
import "ui"

// The scene of a group: the page-item frame holding the group's items in a scrollable area (free layout)
// or a swiping list of cards (card layout), with scroll events, the script's scroll actions, scroll bars
// and the editor's selection parts.
PageItem {
    id: blockGroup

    readonly property var blockGroupData: contentWrapper.blockGroup
    readonly property var group: blockGroupData
    readonly property Item groupUi: blockGroup
    readonly property Item qmlItem: blockContent
    readonly property Item groupFlickable: blockContent ? blockContent.flickable : null
    readonly property Item groupList: groupFlickable
    // Set by the table layouts that repeat the group for the rows of a table: the group shows row
    // groupIndex of qmlModelGroup, the table's QmlTableModel. Only the outermost group connects; the
    // blocks of the groups inside it read the row through it.
    property bool groupInTable: false
    property int groupIndex: 0
    property var qmlModelGroup: null
    readonly property bool tableConnect: groupInTable && parentGroup === null && qmlModelGroup !== null
    readonly property bool parentGroupInTable: rootGroup ? rootGroup.groupInTable : groupInTable
    readonly property bool isCardLayout: blockGroupData !== null
                                         && blockGroupData.groupLayout === CEnums.LayoutCard
    readonly property color mBlockGroupScrollColor: styleColor("blockGroupScrollColor")
    readonly property color mBlockGroupScrollBackgroundColor: styleColor("blockGroupScrollBackgroundColor")
    readonly property real mBlockGroupScrollRadius: pageItemStyle ? pageItemStyle.blockGroupScrollRadius : 0
    readonly property real mBlockGroupScrollSize: pageItemStyle ? pageItemStyle.blockGroupScrollSize : 0
    readonly property bool showScrollBars: pageItemStyle !== null && pageItemStyle.blockGroupShowScrollBar
    readonly property real contentX: groupFlickable ? groupFlickable.contentX : 0
    readonly property real contentY: groupFlickable ? groupFlickable.contentY : 0
    // No content beyond the group's rectangle along that axis.
    property bool disableVFlick: false
    property bool disableHFlick: false
    // Switched by the script's actions; the user cannot scroll along that axis while set.
    property bool scriptDisabledV: false
    property bool scriptDisabledH: false
    readonly property bool noVFlick: disableVFlick || scriptDisabledV
    readonly property bool noHFlick: disableHFlick || scriptDisabledH
    readonly property bool loadOnlyVisibleBlocks: blockGroupData !== null
                                                  && blockGroupData.loadOnlyVisibleBlocks
    readonly property real scrollCacheSize: blockGroupData ? blockGroupData.scrollCacheSize : 0
    readonly property bool unloadLoaded: blockGroupData ? blockGroupData.unloadLoaded : false
    readonly property bool loadOnScrollStop: blockGroupData ? blockGroupData.loadOnScrollStop : false
    readonly property bool disableScroll: blockGroupData ? blockGroupData.disableScroll : false
    // The flickable's margins, so that children lying outside the group's rectangle scroll into view.
    property real leftMargin: 0
    property real topMargin: 0
    property real rightMargin: 0
    property real bottomMargin: 0
    readonly property real sumOfMargins: leftMargin + topMargin + rightMargin + bottomMargin
    property real sumOfMarginsPrev: 0
    readonly property bool childIsSelected: blockGroupData ? blockGroupData.childIsSelected : false
    readonly property var childModel: blockGroupData ? blockGroupData.childrenModel : []
    readonly property var delayProperty: base
    readonly property string mGroupUserQml: base ? base.userQml : ""
    readonly property alias childItemListModel: groupItemListModel

    signal refreshTable()
    signal beforeGroupIndex(int newIndex)
    signal childrenRuntimeChanged()
    signal geometryBlocksChanged()

    function doRefreshTable() {
        refreshTable()
    }

    function emitGroupComponentSignal(signalIndex) {
        groupIndex = signalIndex
        refreshTable()
    }

    function emitGroupComponentRepaintSignal() {
        refreshTable()
    }

    function getRowIdByNum(num) {
        return qmlModelGroup ? qmlModelGroup.modelRowToDataId(num) : ""
    }

    function beforeChangeGroupIndex(newIndex) {
        beforeGroupIndex(newIndex)
    }

    function scrollToPos(newX, newY) {
        if (!groupFlickable)
            return
        groupFlickable.contentX = newX
        groupFlickable.contentY = newY
        rebound()
    }

    // The first and last content positions along an axis, margins included: at the last one the content's
    // far edge meets the group's.
    function scrollStart(horizontal) {
        var f = groupFlickable
        return horizontal ? f.originX - f.leftMargin : f.originY - f.topMargin
    }

    function scrollEnd(horizontal) {
        var f = groupFlickable
        var end = horizontal ? f.originX + f.contentWidth + f.rightMargin - f.width
                             : f.originY + f.contentHeight + f.bottomMargin - f.height
        return Math.max(scrollStart(horizontal), end)
    }

    // Puts the content at fractions (0 to 1) of its scroll range along each axis: 0 shows the start, 1 the
    // end; a fraction outside counts as the nearer end.
    function scrollToFraction(xFraction, yFraction) {
        if (!groupFlickable)
            return
        var fractions = [[true, xFraction], [false, yFraction]]
        for (var i = 0; i < fractions.length; ++i) {
            var horizontal = fractions[i][0]
            var fraction = Math.min(1, Math.max(0, Number(fractions[i][1]) || 0))
            var start = scrollStart(horizontal)
            scrollAxisTo(horizontal, start + fraction * (scrollEnd(horizontal) - start))
        }
    }

    // Puts the content at a position along one axis, kept within its range, and stores the position.
    function scrollAxisTo(horizontal, position) {
        if (!groupFlickable)
            return
        var value = Math.min(scrollEnd(horizontal), Math.max(scrollStart(horizontal), position))
        if (horizontal)
            groupFlickable.contentX = value
        else
            groupFlickable.contentY = value
        recountContentXY()
    }

    // The list lays out its pending cards first, so that a change made before it was ever drawn holds.
    function setCardIndex(index) {
        groupFlickable.forceLayout()
        groupFlickable.currentIndex = index
    }

    // To an end of the content: the first or last card of a card layout, else an edge of the content.
    function scrollToEdge(horizontal, toEnd) {
        if (!groupFlickable)
            return
        if (isCardLayout) {
            setCardIndex(toEnd ? groupFlickable.count - 1 : 0)
            return
        }
        scrollAxisTo(horizontal, toEnd ? scrollEnd(horizontal) : scrollStart(horizontal))
    }

    // The next or previous card of a card layout; a free layout scrolls by the group's height (its width
    // when the content scrolls only sideways).
    function stepItem(forward) {
        if (!groupFlickable)
            return
        if (isCardLayout) {
            groupFlickable.forceLayout()
            var index = Math.max(0, groupFlickable.currentIndex) + (forward ? 1 : -1)
            if (index >= 0 && index < groupFlickable.count)
                setCardIndex(index)
            return
        }
        var horizontal = disableVFlick && !disableHFlick
        var position = horizontal ? groupFlickable.contentX : groupFlickable.contentY
        var step = horizontal ? width : height
        scrollAxisTo(horizontal, position + (forward ? step : -step))
    }

    // Moves the content back within its bounds.
    function rebound() {
        if (groupFlickable && groupFlickable.returnToBounds)
            groupFlickable.returnToBounds()
    }

    function returnToBoundsLater() {
        Qt.callLater(rebound)
    }

    function childAt(index) {
        return blockContent ? blockContent.childItem(index) : null
    }

    function centerOnBlock(index) {
        var child = childAt(index)
        if (!child)
            return
        scrollToPos(child.x + child.width / 2 - width / 2, child.y + child.height / 2 - height / 2)
    }

    function childIndexByName(name) {
        var count = groupItemListModel.itemListModel.count
        for (var i = 0; i < count; ++i) {
            var child = childAt(i)
            if (child && child.mTitle === name)
                return i
        }
        return -1
    }

    function selectBlock(ctrl) {
        if (typeof editor === "undefined" || !editor)
            return
        if (ctrl && editor.isPathSelected(path))
            editor.removePathFromSelection(path)
        else if (ctrl)
            editor.addPathToSelection(path)
        else
            editor.setSelectedPath(path)
        editor.selectQmlBlockProperties()
    }

    function recountContentXY() {
        if (!blockGroupData || !groupFlickable)
            return
        blockGroupData.setContentX(groupFlickable.contentX)
        blockGroupData.setContentY(groupFlickable.contentY)
    }

    // Over the group's own child scenes that are shown (visible or static): the smallest left and top
    // (at most 0) and the largest right and bottom edges (at least the group's size) give the margins
    // beyond the group's rectangle.
    function recountFlickableMargins() {
        // A group inside a repeated table row keeps its design: the rows are laid out by the table.
        if (!groupFlickable || isCardLayout || (parentGroup !== null && parentGroupInTable))
            return
        var left = 0, top = 0, right = width, bottom = height
        var count = groupItemListModel.itemListModel.count
        for (var i = 0; i < count; ++i) {
            var child = childAt(i)
            if (!child || !child.pageItemRuntime)
                continue
            left = Math.min(left, child.x)
            top = Math.min(top, child.y)
            right = Math.max(right, child.x + child.width)
            bottom = Math.max(bottom, child.y + child.height)
        }
        leftMargin = -left
        topMargin = -top
        rightMargin = right - width
        bottomMargin = bottom - height
        disableVFlick = extentOf(groupFlickable, false) <= groupFlickable.height
        disableHFlick = extentOf(groupFlickable, true) <= groupFlickable.width
    }

    // The length the content spans along an axis, margins included.
    function extentOf(flickable, horizontal) {
        return horizontal ? flickable.contentWidth + flickable.leftMargin + flickable.rightMargin
                          : flickable.contentHeight + flickable.topMargin + flickable.bottomMargin
    }

    contentComponent: isCardLayout ? cardComponent : freeComponent
    clip: blockGroupData ? blockGroupData.clip : false
    onSumOfMarginsChanged: sumOfMarginsTimer.restart()
    onGeometryBlocksChanged: sumOfMarginsTimer.restart()
    onChildrenRuntimeChanged: sumOfMarginsTimer.restart()
    onWidthChanged: sumOfMarginsTimer.restart()
    onHeightChanged: sumOfMarginsTimer.restart()

    NewModel {
        id: groupItemListModel
        modelPageItem: blockGroup.childModel
    }

    Timer {
        id: sumOfMarginsTimer
        interval: 50
        onTriggered: {
            blockGroup.recountFlickableMargins()
            if (blockGroup.sumOfMargins === blockGroup.sumOfMarginsPrev)
                return
            blockGroup.sumOfMarginsPrev = blockGroup.sumOfMargins
            if (blockGroup.scriptAdaptor)
                blockGroup.scriptAdaptor.eventScrollContentSize()
        }
    }

    // The blocks read their row again whenever the table's rows change.
    Connections {
        target: blockGroup.tableConnect ? blockGroup.qmlModelGroup : null
        ignoreUnknownSignals: true
        function onModelReset() { blockGroup.doRefreshTable() }
        function onDataChanged() { blockGroup.doRefreshTable() }
        function onRowsInserted() { blockGroup.doRefreshTable() }
        function onRowsRemoved() { blockGroup.doRefreshTable() }
    }

    Connections {
        target: blockGroup.scriptAdaptor
        ignoreUnknownSignals: true
        // Saved through the magazine, which accepts only a bare name inside the documents folder.
        function onActionSaveAsImage(fileName) {
            if (blockGroup.magazineItem)
                blockGroup.magazineItem.saveItemImage(blockGroup, fileName)
        }
        function onActionScrollToWidget(widgetNum) {
            if (blockGroup.isCardLayout && blockGroup.groupFlickable)
                blockGroup.setCardIndex(widgetNum - 1)
            else
                blockGroup.centerOnBlock(widgetNum - 1)
        }
        function onActionScrollToWidgetName(widgetName) {
            var index = blockGroup.childIndexByName(widgetName)
            if (index >= 0)
                blockGroup.scriptAdaptor.actionScrollToWidget(index + 1)
        }
        function onActionScrollToPos(xPos, yPos) {
            blockGroup.scrollToFraction(xPos, yPos)
        }
        function onActionScrollToTop() {
            blockGroup.scrollToEdge(false, false)
        }
        function onActionScrollToBottom() {
            blockGroup.scrollToEdge(false, true)
        }
        function onActionScrollToLeft() {
            blockGroup.scrollToEdge(true, false)
        }
        function onActionScrollToRight() {
            blockGroup.scrollToEdge(true, true)
        }
        function onActionGroupNext() {
            blockGroup.stepItem(true)
        }
        function onActionGroupPrev() {
            blockGroup.stepItem(false)
        }
        function onActionDisableVScroll() {
            blockGroup.scriptDisabledV = true
        }
        function onActionDisableHScroll() {
            blockGroup.scriptDisabledH = true
        }
        function onActionEnableVScroll() {
            blockGroup.scriptDisabledV = false
        }
        function onActionEnableHScroll() {
            blockGroup.scriptDisabledH = false
        }
    }

    // One child of the group: a block or group scene placed inside a holder of the group's size.
    Component {
        id: childLoaderComponent

        Item {
            id: holder

            readonly property string itemPath: model.path
            readonly property Item item: childLoader.item

            width: blockGroup.width
            height: blockGroup.height

            Loader {
                id: childLoader

                property Item pageItemAnchorItem: holder
                property Item parentGroupItem: blockGroup
                readonly property string pageItemPath: holder.itemPath

                source: model.type === 3 ? "Block.qml" : "BlockGroup.qml"
            }
        }
    }

    // The scroll events of the group's flickable or list.
    function reportMovement(flickable, horizontal) {
        if (!scriptAdaptor || !flickable.moving)
            return
        var velocity = horizontal ? flickable.horizontalVelocity : flickable.verticalVelocity
        if (velocity > 0)
            horizontal ? scriptAdaptor.eventScrollRight() : scriptAdaptor.eventScrollDown()
        else if (velocity < 0)
            horizontal ? scriptAdaptor.eventScrollLeft() : scriptAdaptor.eventScrollUp()
    }

    // The edges the content rests at, as flags: 1 top, 2 bottom, 4 left, 8 right (only on axes that
    // scroll). A movement's start remembers them, so that its end reports only the edges it reached.
    function edgesOf(flickable) {
        var edges = 0
        if (extentOf(flickable, false) > flickable.height) {
            edges |= flickable.atYBeginning ? 1 : 0
            edges |= flickable.atYEnd ? 2 : 0
        }
        if (extentOf(flickable, true) > flickable.width) {
            edges |= flickable.atXBeginning ? 4 : 0
            edges |= flickable.atXEnd ? 8 : 0
        }
        return edges
    }

    property int edgesAtMovementStart: 0

    function reportMovementStart(flickable) {
        edgesAtMovementStart = edgesOf(flickable)
        if (scriptAdaptor)
            scriptAdaptor.eventScroll()
    }

    // The end of a movement: the stored position, the stop event, then the event of each edge the
    // movement brought the content to (the bottom scrolled down to, the top up to, and so on).
    function reportMovementEnd(flickable) {
        recountContentXY()
        if (!scriptAdaptor)
            return
        scriptAdaptor.eventScrollStop()
        var reached = edgesOf(flickable) & ~edgesAtMovementStart
        if (reached & 1)
            scriptAdaptor.eventScrollUp()
        if (reached & 2)
            scriptAdaptor.eventScrollDown()
        if (reached & 4)
            scriptAdaptor.eventScrollLeft()
        if (reached & 8)
            scriptAdaptor.eventScrollRight()
    }

    Component {
        id: freeComponent

        Item {
            readonly property alias flickable: flickable

            function childItem(index) {
                var loader = childRepeater.itemAt(index)
                return loader ? loader.item : null
            }

            Flickable {
                id: flickable

                anchors.fill: parent
                // The container has the group's size; the margins reach the children outside it.
                contentWidth: width
                contentHeight: height
                leftMargin: blockGroup.leftMargin
                topMargin: blockGroup.topMargin
                rightMargin: blockGroup.rightMargin
                bottomMargin: blockGroup.bottomMargin
                interactive: !blockGroup.disableScroll
                             && !(blockGroup.noVFlick && blockGroup.noHFlick)
                flickableDirection: blockGroup.noVFlick ? Flickable.HorizontalFlick
                                    : blockGroup.noHFlick ? Flickable.VerticalFlick
                                    : Flickable.HorizontalAndVerticalFlick
                boundsBehavior: Flickable.StopAtBounds
                onContentWidthChanged: sumOfMarginsTimer.restart()
                onContentHeightChanged: sumOfMarginsTimer.restart()
                onMovementStarted: blockGroup.reportMovementStart(flickable)
                onMovementEnded: blockGroup.reportMovementEnd(flickable)
                onContentXChanged: blockGroup.reportMovement(flickable, true)
                onContentYChanged: blockGroup.reportMovement(flickable, false)

                Item {
                    id: container
                    width: blockGroup.width
                    height: blockGroup.height

                    Repeater {
                        id: childRepeater
                        model: groupItemListModel.itemListModel
                        delegate: childLoaderComponent
                    }
                }
            }
        }
    }

    Component {
        id: cardComponent

        Item {
            readonly property alias flickable: list

            function childItem(index) {
                var card = list.itemAtIndex(index)
                return card ? card.item : null
            }

            ListView {
                id: list

                anchors.fill: parent
                orientation: blockGroup.blockGroupData && blockGroup.blockGroupData.layoutOrientation === 1
                             ? ListView.Vertical : ListView.Horizontal
                snapMode: ListView.SnapOneItem
                highlightRangeMode: ListView.StrictlyEnforceRange
                interactive: !blockGroup.disableScroll
                model: groupItemListModel.itemListModel
                onCurrentIndexChanged: {
                    if (!blockGroup.blockGroupData)
                        return
                    blockGroup.blockGroupData.setCurrentGroupIndex(currentIndex)
                    if (blockGroup.scriptAdaptor)
                        blockGroup.scriptAdaptor.eventCurrentIndex()
                }
                onMovementStarted: blockGroup.reportMovementStart(list)
                onMovementEnded: blockGroup.reportMovementEnd(list)
                delegate: childLoaderComponent
            }
        }
    }

    Loader {
        anchors.right: parent.right
        width: blockGroup.mBlockGroupScrollSize * Math.max(blockGroup.width, blockGroup.height)
        height: parent.height
        active: blockGroup.showScrollBars
        source: "ui/GroupVerticalScrollBar.qml"
    }

    Loader {
        anchors.bottom: parent.bottom
        width: parent.width
        height: blockGroup.mBlockGroupScrollSize * Math.max(blockGroup.width, blockGroup.height)
        active: blockGroup.showScrollBars
        source: "ui/GroupHorizontalScrollBar.qml"
    }

    Loader {
        anchors.fill: parent
        anchors.margins: 10
        active: blockGroup.inEditor
        source: "ui/GroupSelectionArea.qml"
    }

    Loader {
        anchors.fill: parent
        active: blockGroup.inEditor
        source: "ui/GroupSelectedComponent.qml"
    }

    Loader {
        anchors.fill: parent
        active: blockGroup.inEditor && typeof pageUi !== "undefined" && pageUi && pageUi.isMasterPage
        source: "ui/GroupBorders.qml"
    }

    Loader {
        id: groupBordersHelperLoader
        active: blockGroup.inEditor
        source: "ui/GroupBordersHelper.qml"
    }
}

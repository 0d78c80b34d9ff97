import QtQuick 2.12
import CBlock 1.0
import CContentController 1.0
import CMagazineStyle 1.0
import ContentWrapper 1.0
import InputArea 1.0
import QmlPage 1.0
import "ui"
import "ui/javascripts/functions.js" as Functions

// One page of the project, or the master page that lies over all pages: background and overlay media,
// the page items in model order, the page's own QML, and the lookups of its items by name, path and level.
QmlPage {
    id: pageUi

    readonly property Item magazineItem: typeof magazine !== "undefined" ? magazine : null
    readonly property bool inEditor: controller.appMode === CContentController.Editor
    readonly property bool editorHasSelection: typeof editor !== "undefined" && editor !== null
                                               && editor.selectedPageItemPaths.length > 0

    property bool isCurrent: controller.currentPath === path
    property bool isMasterPage: false
    property bool enableBlocksAnimation: magazineStyle.pageChangerType === CMagazineStyle.SimplePageChanger
    property bool textControlActive: false
    property int totalAnimationDuration: 0
    property var modelPageItem: pageInfo.page ? pageInfo.page.pageItemModel : []
    property var delayProperty: pageInfo.page
    property int blockCount: pageItemListModel.blockCount
    property int groupCount: pageItemListModel.groupCount
    property int pageItemsCount: pageItemListModel.pageItemsCount
    property int pageCount: pageInfo.page ? pageInfo.page.pageCount : 0
    property bool isCanPageFlip: !haveSelectedPageItem && !magazineData.haveExpandedItem
                                 && !controller.pageChangingInProgress
    property bool haveSelectedPageItem: false
    property bool specialVisibleMode: haveSelectedPageItem || (isMasterPage && editorHasSelection)
    property bool hideMasterItems: isMasterPage && !haveSelectedPageItem && editorHasSelection
    property color mBackgroundColor: pageInfo.isPage && pageInfo.style
                                     ? controller.systemColor(pageInfo.style.pageBackgroundColor)
                                     : (magazineItem ? magazineItem.color : "white")
    property int mPageBackgroundFillMode: pageInfo.style ? pageInfo.style.pageBackgroundFillMode
                                                         : Image.PreserveAspectFit
    property int mPageOverlayFillMode: pageInfo.style ? pageInfo.style.pageOverlayFillMode
                                                      : Image.PreserveAspectFit
    property string mPageBackgroundMedia: Functions.styleMedia(pageInfo.style ? pageInfo.style.pageBackgroundMedia : "")
    property string mPageOverlayMedia: Functions.styleMedia(pageInfo.style ? pageInfo.style.pageOverlayMedia : "")
    property real statusBarHeight: (magazineItem && magazineItem.isLandscape ? 20 : 40)
                                   * (magazineItem ? magazineItem.pixelDensity : 1)
    property bool isActive: controller.pageChangingInProgress || isCurrent
    property bool isReset: project.resetInProgress
    property string mPageUserQml: pageInfo.base ? pageInfo.base.userQml : ""
    property int blocksCount: blockCount
    property int pagesCount: pageCount
    property var blocksItems: []
    property var groupsItems: []
    property var pageItemItems: []
    property int pageItemItemsCount: 0
    property Item dragHelper: pageItemDragHelperLoader.item
    property int loadBlocks: 0
    property bool pageLoaded: pageInfo.page ? pageInfo.page.loaded : false
    property bool reloadBorders: false
    property int currentShaderIndex: -1
    property alias selectionChangedRecently: blockSelectionTimer.running
    // The master page's load timer, restarted while the master page is not loaded yet.
    property QtObject masterLoadTimer: null

    property QtObject p_pageItemListModel: pageItemListModel
    property QtObject p_blockSelectionTimer: blockSelectionTimer
    property Item p_pageItemDragHelperLoader: pageItemDragHelperLoader
    property QtObject p_pageInfo: pageInfo
    property Item p_virtualPageContainer: virtualPageContainer
    property Item p_virtualPageContainer_pageBackground: pageBackground
    property Item p_virtualPageContainer_virtualPage: virtualPage
    property Item p_virtualPageContainer_virtualPage_eventItemClickedAreaLoader: eventItemClickedAreaLoader
    property Item p_virtualPageContainer_virtualPage_pageItemContainer: pageItemContainer
    property Item p_virtualPageContainer_virtualPage_pageItemContainer_pageItemRepeater: pageItemRepeater
    property Component p_virtualPageContainer_virtualPage_pageItemContainer_pageItemComponent:
        pageItemComponent
    property Item p_virtualPageContainer_virtualPage_pageUserQml: pageUserQml
    property Item p_pageTuningAreaLoader: pageTuningAreaLoader
    property Item p_pageOverlay: pageOverlay
    property Item p_shaderLoader: shaderLoader

    signal pagePressed()

    function resetSelectionTimer() {
        blockSelectionTimer.restart()
    }

    function getBlocksNum() {
        return blockCount
    }

    function getBlockByName(name) {
        return getPageItemByName(name)
    }

    // Clears the pressed state of every block and group of the page, raising their release events.
    function releaseMouseAllBlocks() {
        if (pageInfo.page)
            pageInfo.page.releaseMouseAllBlocks()
    }

    function updaLoadedForMasterPage() {
        if (pageInfo.page)
            pageInfo.page.setLoaded(true)
    }

    function updateLoadProgressImpl() {
        var page = pageInfo.page
        if (!page || page.loaded)
            return
        var visible = page.visibleBlocksCount()
        if (visible === 0) {
            loadProgress = 1
            page.setLoaded(true)
            return
        }
        loadProgress = loadBlocks / visible
        page.setLoaded(loadProgress >= 1)
        if (isMasterPage && loadProgress < 1 && masterLoadTimer)
            masterLoadTimer.restart()
    }

    function getPageItemsByLevel(level) {
        return pageItemItems.filter(function (item) { return item && item.level === level })
    }

    function indexByPath(items, path) {
        for (var i = 0; i < items.length; ++i) {
            if (items[i] && items[i].path === path)
                return i
        }
        return undefined
    }

    function getPageItemNumberByPath(path) {
        return indexByPath(pageItemItems, path)
    }

    function getBlock(num) {
        return blocksItems[num]
    }

    function getGroup(num) {
        return groupsItems[num]
    }

    function getBlockNumberByPath(path) {
        return indexByPath(blocksItems, path)
    }

    function getGroupNumberByPath(path) {
        return indexByPath(groupsItems, path)
    }

    function getPageItemByName(name) {
        for (var i = 0; i < pageItemItems.length; ++i) {
            if (pageItemItems[i] && pageItemItems[i].mTitle === name)
                return pageItemItems[i]
        }
        return undefined
    }

    function getPageItemByPath(path) {
        var index = indexByPath(pageItemItems, path)
        return index === undefined ? null : pageItemItems[index]
    }

    function getBlockByPathImpl(path) {
        var index = indexByPath(blocksItems, path)
        return index === undefined ? null : blocksItems[index]
    }

    function getBlockGroupByPathImpl(path) {
        var index = indexByPath(groupsItems, path)
        return index === undefined ? null : groupsItems[index]
    }

    function getShader() {
        if (!isCurrent || !pageInfo.isPage || !magazineItem || !magazineItem.shaderRepeater)
            return -1
        var repeater = magazineItem.shaderRepeater
        var id = pageInfo.base ? pageInfo.base.id : -1
        for (var i = 0; i < repeater.count; ++i) {
            var snapshot = repeater.itemAt(i)
            if (snapshot && snapshot.idPage === id)
                return i
        }
        return -1
    }

    function checkShaderState() {
        if (currentShaderIndex < 0 || !magazineItem || !magazineItem.shaderRepeater)
            return false
        var snapshot = magazineItem.shaderRepeater.itemAt(currentShaderIndex)
        return !!snapshot && snapshot.isActiveShader
    }

    // The address of a media file of the project; nothing for no file.
    function mediaUrl(media) {
        return media !== "" ? appPaths.urlForData(media) : ""
    }

    function removeFrom(items, item) {
        var index = items.indexOf(item)
        if (index >= 0)
            items.splice(index, 1)
    }

    // Keeps the registry of live items when a container's item changes or goes.
    function replaceLiveItem(container, oldItem, newItem) {
        if (oldItem) {
            removeFrom(container.isBlock ? blocksItems : groupsItems, oldItem)
            removeFrom(pageItemItems, oldItem)
        }
        if (newItem) {
            (container.isBlock ? blocksItems : groupsItems).push(newItem)
            pageItemItems.push(newItem)
        }
        pageItemItemsCount = pageItemItems.length
    }

    objectName: "page"
    anchors.fill: parent

    onTextControlActiveChanged: {
        if (typeof editor !== "undefined" && editor !== null)
            editor.setHaveFocusedTextControls(textControlActive)
    }
    onHaveSelectedPageItemChanged: blockSelectionTimer.restart()
    onIsResetChanged: {
        if (!isReset)
            return
        pageItemListModel.clear()
        loadBlocks = 0
    }
    onIsCurrentChanged: {
        if (isCurrent && magazineItem && magazineItem.usePageImageCache) {
            currentShaderIndex = getShader()
            if (shaderLoader.status === Loader.Ready && currentShaderIndex >= 0)
                shaderLoader.item.source = magazineItem.shaderRepeater.itemAt(currentShaderIndex)
        }
    }
    Component.onDestruction: {
        blocksItems = []
        groupsItems = []
        pageItemItems = []
    }

    NewModel {
        id: pageItemListModel
        modelPageItem: pageUi.modelPageItem
    }

    Timer {
        id: blockSelectionTimer
        interval: magazineStyle.blockResizeDuration + 100
    }

    Connections {
        target: pageInfo.page ? pageInfo.page.scriptAdaptor : null
        function onActionSaveAsImage(fileName) {
            if (pageUi.magazineItem)
                pageUi.magazineItem.saveItemImage(pageUi, fileName)
        }
    }

    Loader {
        active: pageUi.inEditor && pageInfo.isPage
        source: "ui/PageSelectedItemBinding.qml"
        onActiveChanged: {
            if (!active)
                pageUi.haveSelectedPageItem = false
        }
    }

    Loader {
        id: pageItemDragHelperLoader
        active: controller.appMode !== CContentController.Viewer
        source: "PageItemDragHelper.qml"
    }

    Loader {
        anchors.fill: parent
        active: pageUi.inEditor && !pageUi.isMasterPage
        source: "ui/PageSelectQml.qml"
    }

    ContentWrapper {
        id: pageInfo
        path: pageUi.path
        onPageChanged: {
            pageUi.loadBlocks = 0
            pageUi.updateLoadProgress()
        }
    }

    Item {
        id: virtualPageContainer

        anchors.fill: parent

        Rectangle {
            anchors.fill: parent
            color: pageUi.mBackgroundColor
        }

        SmartImage {
            id: pageBackground
            anchors.fill: magazineData.ratioBackground ? virtualPageContainer : virtualPage
            asynchronous: pageUi.magazineItem ? pageUi.magazineItem.asyncGlobal : true
            fillMode: pageUi.mPageBackgroundFillMode
            source: pageUi.mediaUrl(pageUi.mPageBackgroundMedia)
            visible: (status === Image.Ready && pageUi.mPageBackgroundMedia !== "") || pageUi.isMasterPage
        }

        Item {
            id: virtualPage

            anchors.fill: parent
            anchors.leftMargin: pageUi.magazineItem ? pageUi.magazineItem.ratioLeftPadding : 0
            anchors.rightMargin: pageUi.magazineItem ? pageUi.magazineItem.ratioRightPadding : 0
            anchors.topMargin: pageUi.magazineItem ? pageUi.magazineItem.ratioTopPadding : 0
            anchors.bottomMargin: pageUi.magazineItem ? pageUi.magazineItem.ratioBottomPadding : 0

            Loader {
                id: eventItemClickedAreaLoader
                anchors.fill: parent
                active: !pageUi.isMasterPage
                source: "ui/PageEventItemClickArea.qml"
            }

            // The master page lies over the page: a press on it is meant for the page below, so only a
            // page selects itself on a press (the master page is chosen in the tree, its items by a press).
            InputArea {
                anchors.fill: parent
                enabled: pageUi.inEditor && !pageUi.isMasterPage
                onPressed: editor.setSelectedPath(pageUi.path)
            }

            InputArea {
                anchors.fill: parent
                enabled: pageUi.isMasterPage
                onPressed: pageUi.pagePressed()
            }

            Item {
                id: pageItemContainer

                property Item page: pageUi

                objectName: "pageItemContainer"
                anchors.fill: parent

                Repeater {
                    id: pageItemRepeater
                    model: controller.pageChangingInProgress && pageUi.checkShaderState()
                           ? 0 : pageItemListModel.itemListModel
                    delegate: loaderComponent
                }

                Component {
                    id: loaderComponent

                    Loader {
                        property var modelProxy: model

                        anchors.fill: parent
                        z: item && item.currentItem ? item.currentItem.z : 0
                        sourceComponent: controller.blockVisibleByPath(model.path) || pageUi.inEditor
                                         ? pageItemComponent : pageItemDummy
                    }
                }

                // A page item hidden in the player: its HTTP request view still runs.
                Component {
                    id: pageItemDummy

                    Item {
                        readonly property var modelProxy: parent ? parent.modelProxy : null
                        readonly property string itemPath: modelProxy ? modelProxy.path : ""

                        ContentWrapper {
                            id: dummyWrapper
                            objectName: "contentWrapperPageItem"
                            path: itemPath
                        }

                        Loader {
                            active: dummyWrapper.block !== null
                                    && dummyWrapper.block.delegateType === CBlock.HttpRequest
                            source: "delegates/HttpDelegate.qml"
                            onLoaded: item.blockData = Qt.binding(function () { return dummyWrapper.block })
                        }
                    }
                }

                Component {
                    id: pageItemComponent

                    Item {
                        id: pageItemLoaderContainer

                        readonly property var modelProxy: parent ? parent.modelProxy : null
                        readonly property string itemPath: modelProxy ? modelProxy.path : ""
                        property bool isBlock: modelProxy ? modelProxy.type === 3 : false
                        property Item currentItem: pageItemLoader.item
                        property Item lastItem: null
                        // The rulers are made the first time one is shown.
                        property bool rulersShown: false

                        function setHorizontalRuler(yPos) {
                            rulersShown = true
                            if (parentRulers.item)
                                parentRulers.item.setHorizontalRuler(yPos)
                        }

                        function setVerticalRuler(xPos) {
                            rulersShown = true
                            if (parentRulers.item)
                                parentRulers.item.setVerticalRuler(xPos)
                        }

                        function hideRulers(rule) {
                            if (parentRulers.item)
                                parentRulers.item.hideRulers(rule)
                        }

                        function removeItem() {
                            pageUi.replaceLiveItem(pageItemLoaderContainer, lastItem, null)
                            lastItem = null
                        }

                        objectName: "pageItemLoaderContainer"
                        anchors.fill: parent

                        onCurrentItemChanged: {
                            pageUi.replaceLiveItem(pageItemLoaderContainer, lastItem, currentItem)
                            lastItem = currentItem
                        }
                        Component.onDestruction: removeItem()

                        Loader {
                            id: parentRulers
                            anchors.fill: parent
                            active: pageItemLoaderContainer.rulersShown && pageUi.inEditor
                                    && controller.blockVisibleByPath(pageItemLoaderContainer.itemPath)
                            source: "ParentRulers.qml"
                        }

                        ContentWrapper {
                            id: itemWrapper
                            path: pageItemLoaderContainer.itemPath
                        }

                        Loader {
                            active: pageItemLoaderContainer.isBlock && itemWrapper.block !== null
                                    && itemWrapper.block.runtime
                                    && itemWrapper.block.delegateType === CBlock.HttpRequest
                            source: "delegates/HttpDelegate.qml"
                            onLoaded: item.blockData = Qt.binding(function () { return itemWrapper.block })
                        }

                        Loader {
                            id: pageItemLoader

                            property Item pageItemAnchorItem: pageItemLoaderContainer
                            readonly property string pageItemPath: pageItemLoaderContainer.itemPath

                            active: itemWrapper.pageItem !== null && itemWrapper.pageItem.runtime
                                    && controller.blockVisibleByPath(pageItemLoaderContainer.itemPath)
                            source: pageItemLoaderContainer.isBlock ? "Block.qml" : "BlockGroup.qml"
                            onActiveChanged: pageUi.reloadBorders = true
                        }
                    }
                }
            }

            Loader {
                anchors.fill: parent
                active: pageUi.inEditor && typeof editor !== "undefined" && editor.showBoundingBoxes
                        && !pageUi.haveSelectedPageItem && !pageUi.editorHasSelection
                source: "ui/PagePageItemContainerBorders.qml"
            }

            Loader {
                id: pageUserQml
                anchors.fill: parent
                active: project.scriptingEnabled && pageUi.mPageUserQml !== ""
                source: active ? appPaths.urlForData(pageUi.mPageUserQml) : ""
                onLoaded: {
                    if (typeof item.init === "function")
                        item.init()
                }
            }
        }
    }

    Loader {
        id: pageTuningAreaLoader

        // In the player the magazine's holder turns it when the project's orientation differs from the
        // window's; the editor turns the magazine itself, so its page coordinates stay as they are.
        property real rotationLoader: controller.appMode === CContentController.Viewer && pageUi.magazineItem
                                      && pageUi.magazineItem.parent ? pageUi.magazineItem.parent.rotation : 0
        property real turningAreaWidthLoader: (pageUi.magazineItem ? pageUi.magazineItem.width : 0)
                                              * magazineStyle.turningAreaSize
        // The magazine the areas turn: the part finds it under this name through its loader.
        property Item magazine: pageUi.magazineItem

        anchors.fill: parent
        active: magazineStyle.turningAreaSize !== 0
        visible: pageUi.isCanPageFlip
        source: "ui/PageTuningArea.qml"
        // The part declares both values itself, so they are handed to it.
        onLoaded: {
            item.rotationLoader = Qt.binding(function () { return pageTuningAreaLoader.rotationLoader })
            item.turningAreaWidthLoader = Qt.binding(function () {
                return pageTuningAreaLoader.turningAreaWidthLoader
            })
        }
    }

    SmartImage {
        id: pageOverlay
        anchors.fill: parent
        fillMode: pageUi.mPageOverlayFillMode
        source: pageUi.mediaUrl(pageUi.mPageOverlayMedia)
        opacity: pageUi.specialVisibleMode ? 0.5 : 1
    }

    Loader {
        id: shaderLoader
        anchors.fill: parent
        active: pageUi.magazineItem !== null && pageUi.magazineItem.usePageImageCache
        source: "ui/PageShader.qml"
    }
}

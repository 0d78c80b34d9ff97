import QtQuick 2.12
import CBlock 1.0
import CContentController 1.0
import "ui/javascripts/getQmlFile.js" as ViewChoice

// The scene of one block: the page-item frame with the widget view of the block's kind, loaded only
// while the block should be visible (inside a group that loads visible blocks only, while it lies within
// the group's view and its cache), the block's value in its group's table row, and the block's own QML
// while scripting is on. A kind whose view the scene set lacks shows the blank view.
PageItem {
    id: block

    // The frame's content wrapper already follows the block's path.
    readonly property var blockWrapper: contentWrapper
    readonly property var blockData: contentWrapper.block
    readonly property var widget: blockData
    readonly property Item widgetUi: block
    readonly property Item parentFlickable: parentGroup ? parentGroup.groupFlickable : null
    readonly property int groupIndex: rootGroup ? rootGroup.groupIndex : 0
    readonly property string sqlColumnName: blockData ? blockData.dbFieldName.split(",")[0].trim() : ""
    readonly property bool tableConnect: rootGroup !== null && rootGroup.tableConnect && sqlColumnName !== ""
    property string tableValue: ""
    property string tableValueProxy: ""
    property url tableValueFile: ""
    readonly property bool isPageCurrentOrMaster: typeof pageUi === "undefined" || !pageUi || pageUi.isCurrent
                                                  || pageUi.isMasterPage || pageUi.loadBlocks > 0
    readonly property bool mLoadCurrent: !magazineData.loadOnDemand || isPageCurrentOrMaster
    readonly property bool loadOnlyVisible: parentGroup !== null && parentGroup.loadOnlyVisibleBlocks
    readonly property bool mInstantVisible: level === 0 || parentGroup === null || calcVisible()
    readonly property bool mDelayVisible: level !== 0 && parentFlickable !== null && parentFlickable.moving
    property bool mAdaptiveVisible: true
    readonly property bool mLoadScroll: level === 0 || mAdaptiveVisible
                                        || (pageItemData !== null && pageItemData.static)
    readonly property bool loadData: mLoadCurrent && mLoadScroll
    readonly property string viewFile: loadData ? getQmlFile() : "Blank.qml"
    readonly property Item subItem: blockContent ? blockContent.view : null
    readonly property Item qmlItem: subItem
    readonly property Item contentUi: subItem
    readonly property bool loaded: blockContent !== null && blockContent.viewLoaded
    readonly property string userMainQml: blockData ? blockData.userQml : ""
    readonly property string resourcesPath: appPaths.resourcesPath
    readonly property var qmlModel: blockData && blockData.processor ? blockData.processor.qmlModel : null
    readonly property string sqlId: blockData ? blockData.dbRowId : ""
    readonly property int sqlRow: blockData ? blockData.dbRowNum : 0
    readonly property int sqlColumn: blockData ? blockData.dbFieldNum : 0
    readonly property int sqlRowCount: blockData ? blockData.dbSelectedRowCount : 0
    readonly property int sqlAllRowCount: blockData ? blockData.dbRowCount : 0
    property real oldWidth: width
    property real deltaWidth: 0
    property real oldHeight: height
    property real deltaHeight: 0
    property bool reported: false

    signal subItemUpdated()

    // False when the block lies wholly outside the parent group's view widened by its cache size.
    function calcVisible() {
        var group = parentGroup
        if (!group)
            return true
        var cache = group.scrollCacheSize || 0
        var scrollX = group.contentX, scrollY = group.contentY
        var h = group.height, w = group.width
        if (y > scrollY + h * (1 + cache) || y + height < scrollY - h * cache)
            return false
        if (x > scrollX + w * (1 + cache) || x + width < scrollX - w * cache)
            return false
        return true
    }

    function checkEx(fileName, extensions) {
        var name = String(fileName).toLowerCase()
        for (var i = 0; i < extensions.length; ++i) {
            if (name.endsWith(extensions[i].toLowerCase()))
                return true
        }
        return false
    }

    // What the choice of the widget view needs to know of this block.
    function blockFacts() {
        var data = blockData
        var content = data ? data.content : null
        var files = content && content.files ? content.files.length : 0
        var kind = data ? data.delegateType : CBlock.Invalid
        // A gallery's images and a video's videos are the items of the block's item list; an audio block's
        // file and an animation's frames are rows of its delegate.
        if ((kind === CBlock.Gallery || kind === CBlock.Video) && data.processor)
            files = data.processor.mapModel.filesCount
        else if (kind === CBlock.Audio && content)
            files = content.audioFile ? 1 : 0
        else if (kind === CBlock.Animation && content)
            files = content.imagesList ? content.imagesList.split("\n").length : 0
        return {
            "kind": kind,
            "qmlFileName": data ? data.qmlFileName : "Blank.qml",
            "isStatic": pageItemData ? pageItemData.static : false,
            "fileCount": files,
            "hasText": !!(content && content.text),
            "hasBackground": !!(content && content.backgroundImage),
            "hasUrl": !!(content && (content.url || content.archive || content.webVideoUrl || content.webUrl
                                     || content.webArchive)),
            "hasDatabase": !!(data && data.database),
            "hasTableValue": tableValue !== ""
        }
    }

    function getQmlFile() {
        var environment = {
            "os": Qt.platform.os,
            "appMode": controller.appMode,
            "editorVideoRenderer": typeof editor !== "undefined" && editor ? editor.videoRenderer : "",
            "projectVideoRenderer": magazineData.videoRenderer
        }
        return ViewChoice.getQmlFile(blockFacts(), environment)
    }

    // The view's component, or the blank view's when the scene set has no view of that name.
    function viewComponent(file) {
        var component = Qt.createComponent("delegates/" + file)
        if (component.status === Component.Ready)
            return component
        console.log("No view " + file + " for the block " + path + "; it shows the blank view")
        return Qt.createComponent("delegates/Blank.qml")
    }

    function deleteIt() {
        if (subItem && typeof subItem.deleteIt === "function")
            subItem.deleteIt()
    }

    function refreshTableValue() {
        var value = ""
        if (tableConnect && rootGroup.qmlModelGroup) {
            var read = rootGroup.qmlModelGroup.get(groupIndex, sqlColumnName)
            value = read === undefined || read === null ? "" : String(read)
        }
        tableValueProxy = value.trim()
        if (scriptAdaptor && rootGroup)
            scriptAdaptor.actionSetTableValue(rootGroup.getRowIdByNum(groupIndex), groupIndex,
                                              tableValueProxy)
        if (tableValueProxy !== tableValue) {
            tableValue = tableValueProxy
            tableValueFile = tableValue !== "" ? appPaths.urlForData(tableValue) : ""
        }
    }

    // The block's object and its page learn once that the block is loaded.
    function reportLoaded() {
        if (reported || !loaded || !blockData)
            return
        blockData.setLoaded(true)
        reported = true
        if (scriptAdaptor)
            scriptAdaptor.eventLoaded()
        if (typeof pageUi !== "undefined" && pageUi) {
            pageUi.loadBlocks += 1
            pageUi.updateLoadProgress()
        }
    }

    function updateAdaptiveVisible() {
        if (!loadOnlyVisible) {
            mAdaptiveVisible = true
            return
        }
        if (mDelayVisible && parentGroup.loadOnScrollStop)
            return
        if (mInstantVisible)
            mAdaptiveVisible = true
        else if (parentGroup.unloadLoaded && !isMaximized)
            mAdaptiveVisible = false
    }

    clip: inEditor && isSelected ? false : (pageItemData ? pageItemData.clip : false)
    // The row is read again when the block connects and when the root group moves to another row.
    onTableConnectChanged: refreshTableValue()
    onGroupIndexChanged: {
        if (tableConnect)
            refreshTableValue()
    }
    contentComponent: blockContentComponent
    onWidthChanged: {
        deltaWidth = width - oldWidth
        oldWidth = width
    }
    onHeightChanged: {
        deltaHeight = height - oldHeight
        oldHeight = height
    }
    onLoadedChanged: reportLoaded()
    onBlockDataChanged: Qt.callLater(reportLoaded)
    onMInstantVisibleChanged: updateAdaptiveVisible()
    onLoadOnlyVisibleChanged: updateAdaptiveVisible()
    onMDelayVisibleChanged: {
        if (mDelayVisible || !loadOnlyVisible)
            return
        if (!(mAdaptiveVisible && !parentGroup.unloadLoaded))
            mAdaptiveVisible = mInstantVisible
    }
    Component.onCompleted: {
        updateAdaptiveVisible()
        Qt.callLater(reportLoaded)
    }

    Connections {
        target: block.rootGroup
        ignoreUnknownSignals: true
        function onRefreshTable() { block.refreshTableValue() }
        function onBeforeGroupIndex(newIndex) {
            if (block.scriptAdaptor)
                block.scriptAdaptor.actionSetTableValue(block.rootGroup.getRowIdByNum(newIndex), newIndex,
                                                        block.tableValue)
        }
    }

    Component {
        id: blockContentComponent

        Item {
            readonly property Item view: viewLoader.item
            readonly property bool viewLoaded: viewLoader.status === Loader.Ready
                                               && (viewLoader.item.loaded === undefined
                                                   || viewLoader.item.loaded)
            readonly property var blockStyle: block.pageItemStyle
            readonly property real marginScale: (block.magazineItem ? block.magazineItem.width : 0)
                                                * block.pixelRatio

            Loader {
                id: viewLoader
                anchors.fill: parent
                anchors.leftMargin: blockStyle ? blockStyle.pageItemMarginLeft * marginScale : 0
                anchors.rightMargin: blockStyle ? blockStyle.pageItemMarginRight * marginScale : 0
                anchors.topMargin: blockStyle ? blockStyle.pageItemMarginTop * marginScale : 0
                anchors.bottomMargin: blockStyle ? blockStyle.pageItemMarginBottom * marginScale : 0
                asynchronous: block.enableAsync
                sourceComponent: block.viewComponent(block.viewFile)
                onLoaded: block.subItemUpdated()
            }

            Loader {
                id: userQml
                anchors.fill: parent
                active: project.scriptingEnabled && block.userMainQml !== ""
                source: active ? appPaths.urlForData(block.userMainQml) : ""
                onLoaded: {
                    if (typeof item.init === "function")
                        item.init()
                }
            }
        }
    }

    // Over the block's view; the handles of the frame lie over it in turn.
    Loader {
        id: bockEditorComponent
        anchors.fill: parent
        z: 2
        active: block.inEditor
        source: "BlockEditorComponent.qml"
    }
}

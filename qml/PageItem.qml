import QtQuick 2.12
import CBlock 1.0
import CContentController 1.0
import ContentWrapper 1.0
import InputArea 1.0
import ObjectPropertySelector 1.0

// The frame every block and group scene derives from: places the item from its relative geometry inside
// its parent (the page, or the group container while the parent group is not relative to the screen),
// mirrors scale, order, selection, highlight, texture offsets and position back into the page item,
// plays the animated script actions, loads only the parts of its style that are set, and keeps the
// item registered with its script adaptor.
Item {
    id: pageItem

    // The object's path. A loader that holds the item can hand it over as its pageItemPath: the item then
    // has its path as it is made, instead of being given it once loaded (keepHolderPath).
    property string path: parent && typeof parent.pageItemPath === "string" ? parent.pageItemPath : ""
    readonly property alias contentWrapper: contentWrapperObj
    readonly property var pageItemData: contentWrapperObj.pageItem
    readonly property var base: contentWrapperObj.base
    readonly property var pageItemStyle: contentWrapperObj.style
    readonly property var scriptAdaptor: base ? base.scriptAdaptor : null
    property var associatedBase: null
    readonly property bool isBlock: contentWrapperObj.isBlock
    readonly property bool inEditor: controller.appMode === CContentController.Editor
    readonly property Item magazineItem: typeof magazine !== "undefined" ? magazine : null
    readonly property real pixelRatio: magazineItem ? magazineItem.pixelRatio : 1
    readonly property bool enableAsync: magazineItem ? magazineItem.asyncGlobal : false

    // The containing loader's container, the enclosing group scene (none on the page), the outermost
    // group, and the item the screen-relative geometry refers to (the page's item container).
    readonly property Item parentItem: parent && parent.pageItemAnchorItem ? parent.pageItemAnchorItem
                                                                           : parent
    readonly property Item parentGroup: parent && parent.parentGroupItem ? parent.parentGroupItem : null
    readonly property Item rootGroup: parentGroup ? (parentGroup.rootGroup || parentGroup) : null
    readonly property Item screenItem: parentGroup ? parentGroup.screenItem : parentItem
    readonly property bool relativeScreen: parentGroup !== null && parentGroup.blockGroupData !== null
                                           && parentGroup.blockGroupData.relativeScreen
    readonly property Item geometryItem: relativeScreen ? screenItem : parentItem
    readonly property real parentScrollX: parentGroup ? parentGroup.contentX : 0
    readonly property real parentScrollY: parentGroup ? parentGroup.contentY : 0
    readonly property int level: pageItemData ? pageItemData.level : 0

    // Two-way mirrors of the page item: a change here calls the page item's setter, a change there
    // comes back through reloadMirrors() and the connections below.
    property real mX: 0
    property real mY: 0
    property real mWidth: 0
    property real mHeight: 0
    property real mScale: 1
    property int mZOrder: 0
    property int mHighlightState: 0
    property real mTextureX: 0
    property real mTextureY: 0
    property bool isSelected: false
    property real mOpacity: 1
    readonly property real aOpacity: mOpacity

    readonly property bool fixedWidth: pageItemData ? pageItemData.fixedWidth : false
    readonly property bool fixedHeight: pageItemData ? pageItemData.fixedHeight : false
    readonly property bool sizeChanging: pageItemData ? pageItemData.sizeChanging : false
    readonly property bool increased: pageItemData ? pageItemData.increased : false
    readonly property bool isNotOptimized: pageItemData ? pageItemData.isNotOptimize : false
    readonly property bool isStyled: pageItemData ? pageItemData.isStyled : false
    readonly property bool isFixed: pageItemData ? pageItemData.fixed : true
    readonly property bool isMaximized: pageItemData ? pageItemData.maximizable : false
    readonly property bool mInteractive: pageItemData ? pageItemData.interactive : false
    readonly property bool mAction: pageItemData ? pageItemData.action : false
    readonly property bool pageItemRuntime: pageItemData ? pageItemData.runtime : false
    readonly property string mTitle: base ? base.title : ""
    readonly property bool loadStyle: isStyled || isNotOptimized || isMaximized || !isFixed
    readonly property bool transformActive: pageItemData !== null && (pageItemData.rotationX !== 0
                                            || pageItemData.rotationY !== 0 || pageItemData.rotationZ !== 0
                                            || pageItemData.rotationXOriginX !== 0
                                            || pageItemData.rotationXOriginY !== 0
                                            || pageItemData.rotationYOriginX !== 0 || isNotOptimized)
    readonly property bool loadAnchors: pageItemData !== null && (pageItemData.anchorTop
                                        || pageItemData.anchorBottom || pageItemData.anchorLeft
                                        || pageItemData.anchorRight || pageItemData.anchorHorizontalCenter
                                        || pageItemData.anchorVerticalCenter)
    readonly property int resizeDuration: magazineStyle.blockResizeDuration
    readonly property int resizeAnimation: magazineStyle.blockResizeAnimation
    readonly property bool isWebBlock: false
    readonly property bool isMobilePlatform: magazineItem ? magazineItem.isMobilePlatform
                                                          : ["android", "ios"].indexOf(Qt.platform.os) >= 0
    readonly property real fakeZ: isWebBlock && isMobilePlatform && !magazineData.haveExpandedItem ? 1000000
                                                                                                 : mZOrder

    // The style's colours resolved against the system colours.
    function styleColor(name) {
        return pageItemStyle ? controller.systemColor(pageItemStyle[name]) : "transparent"
    }
    readonly property color m_pageItemBorderColor: styleColor("pageItemBorderColor")
    readonly property color m_pageItemBackgroundColor: styleColor("pageItemBackgroundColor")
    readonly property color m_pageItemOverlayColor: styleColor("pageItemOverlayColor")
    // The colours the frame shows: the style's, or an animated colour while a colour action runs.
    property color mBackgroundColor: m_pageItemBackgroundColor
    property color mOverlayColor: m_pageItemOverlayColor
    readonly property color backgroundColor: mBackgroundColor
    readonly property int mGradientType: pageItemStyle ? pageItemStyle.pageItemGradientType : 0
    readonly property color mGradientColorEnd: styleColor("pageItemGradientColorEnd")
    readonly property real mGradientAngle: pageItemStyle ? pageItemStyle.pageItemGradientAngle : 0
    readonly property int pageItemBorderWidth: pageItemStyle ? pageItemStyle.pageItemBorderWidth : 0
    readonly property bool hasBorder: pageItemStyle !== null && (pageItemBorderWidth > 0
                                      || pageItemStyle.pageItemBorderLeft > 0
                                      || pageItemStyle.pageItemBorderTop > 0
                                      || pageItemStyle.pageItemBorderRight > 0
                                      || pageItemStyle.pageItemBorderBottom > 0)

    readonly property string emptyFS: qrcReader.readQrcFile("resources/viewer/shaders/MultiDelegate.empty.fs")
    readonly property string alphaMaskFS: qrcReader.readQrcFile(
                                              "resources/viewer/shaders/MultiDelegate.alphaMask.fs")

    property bool isPressed: false
    // Set while the mirrors are read from the page item, so that nothing is written back.
    property bool reloading: false
    property real originX: 0
    property real originY: 0
    // The content the derived scene shows (its widget view or its children), loaded by the frame.
    property Component contentComponent: null
    // Through the style when the item loads one, so that the style's effects take the content as their
    // source and the overlays lie over it; else the plain loader.
    readonly property Item blockContent: !loadStyle ? itemLoader.item
                                                    : styleLoader.item ? styleLoader.item.styledContent : null
    readonly property alias p_styleLoader: styleLoader
    readonly property alias p_transformLoader: transformLoader
    readonly property alias p_animationLoader: animationLoader
    // The editor's handles while the item is selected (their sticking serves the drag helper).
    readonly property Item editorMoveRotateComponent: pageItemEditorComponent.item

    signal actionSetPositionWithAnimation(real newX, real newY, int animationType, int animationDuration)
    signal actionSetSizeWithAnimation(real newWidth, real newHeight, int animationType, int animationDuration)
    signal geometryChangedStopped()

    // Once made, the path follows its loader's pageItemPath alone: read through the parent, it would empty
    // as the loader lets go of the item and takes it off its parent.
    function keepHolderPath() {
        var holder = parent
        if (holder && typeof holder.pageItemPath === "string")
            path = Qt.binding(function () { return holder.pageItemPath })
    }

    function reloadMirrors() {
        var item = contentWrapperObj.pageItem
        if (!item)
            return
        reloading = true
        mX = item.x
        mY = item.y
        mWidth = item.width
        mHeight = item.height
        mScale = item.scale
        mZOrder = item.zOrder
        mHighlightState = item.highlightState
        mTextureX = item.textureX
        mTextureY = item.textureY
        isSelected = item.isSelected
        var style = contentWrapperObj.style
        mOpacity = style ? style.pageItemOpacity : 1
        reloading = false
    }

    function restoreDesignGeometry() {
        if (!pageItemData)
            return
        mX = pageItemData.xActual
        mY = pageItemData.yActual
        mWidth = pageItemData.widthActual
        mHeight = pageItemData.heightActual
    }

    // Writes a mirror's value back through the page item's setter when it differs.
    function writeBack(property, setter, value) {
        var item = contentWrapperObj.pageItem
        if (!reloading && item && item[property] !== value)
            item[setter](value)
    }

    function emitGeometryChanged() {
        if (parentGroup)
            parentGroup.geometryBlocksChanged()
    }

    function emitRuntimeChanged() {
        if (parentGroup)
            parentGroup.childrenRuntimeChanged()
    }

    function getRootGroup() {
        return rootGroup
    }

    function eventItemClickedSignal() {
        if (rootGroup && rootGroup.tableConnect)
            rootGroup.emitGroupComponentSignal(rootGroup.groupIndex)
        if (scriptAdaptor)
            scriptAdaptor.eventItemClicked()
    }

    function eventItemPressedSignal() {
        isPressed = true
        if (rootGroup && rootGroup.tableConnect)
            rootGroup.beforeChangeGroupIndex(rootGroup.groupIndex)
        if (mAction && pageItemData && !pageItemData.pressed) {
            pageItemData.setPressed(1)
            scriptAdaptor.eventItemPressed()
            scriptAdaptor.eventItemPressedChanged()
        }
    }

    function eventItemReleasedSignal() {
        isPressed = false
        if (typeof pageUi !== "undefined" && pageUi && typeof pageUi.releaseMouseAllBlocks === "function")
            pageUi.releaseMouseAllBlocks()
    }

    // Moves the registration with the script adaptor from the previous object to the current one.
    function registerWithAdaptor() {
        unregisterFromAdaptor()
        associatedBase = base
        if (associatedBase && associatedBase.scriptAdaptor)
            associatedBase.scriptAdaptor.addQmlInstance()
    }

    function unregisterFromAdaptor() {
        if (associatedBase && associatedBase.scriptAdaptor)
            associatedBase.scriptAdaptor.removeQmlInstance()
        associatedBase = null
    }

    // The item's box in its geometry item from the mirrors (a fixed side in pixels).
    function placedX() {
        return Math.round(mX * (geometryItem ? geometryItem.width : 0))
    }

    function placedY() {
        return Math.round(mY * (geometryItem ? geometryItem.height : 0))
    }

    function placedWidth() {
        return fixedWidth ? Math.round(pageItemData.fixedWidthActual * pixelRatio)
                          : Math.round(mWidth * (geometryItem ? geometryItem.width : 0))
    }

    function placedHeight() {
        return fixedHeight ? Math.round(pageItemData.fixedHeightActual * pixelRatio)
                           : Math.round(mHeight * (geometryItem ? geometryItem.height : 0))
    }

    // Once no anchors item holds the item (its object has no anchor, or the scene now shows another
    // object: a page's delegates are reused in place), the anchors it set are released and the box
    // follows the mirrors again; an anchor that placed the item had replaced that binding.
    function releaseAnchors() {
        if (anchorsLoader.active)
            return
        anchors.top = undefined
        anchors.bottom = undefined
        anchors.left = undefined
        anchors.right = undefined
        anchors.horizontalCenter = undefined
        anchors.verticalCenter = undefined
        anchors.topMargin = 0
        anchors.bottomMargin = 0
        anchors.leftMargin = 0
        anchors.rightMargin = 0
        x = Qt.binding(function () { return placedX() })
        y = Qt.binding(function () { return placedY() })
        width = Qt.binding(function () { return placedWidth() })
        height = Qt.binding(function () { return placedHeight() })
    }

    x: placedX()
    y: placedY()
    width: placedWidth()
    height: placedHeight()
    z: editorStacking.item ? editorStacking.item.fakeZFunction() : fakeZ
    scale: mScale
    opacity: editorStacking.item ? Math.min(aOpacity, editorStacking.item.eOpacity) : aOpacity
    visible: pageItemData ? pageItemData.visible && pageItemData.parentVisible : false

    onBaseChanged: baseTimer.restart()
    onPageItemRuntimeChanged: emitRuntimeChanged()
    onXChanged: emitGeometryChanged()
    onYChanged: emitGeometryChanged()
    onWidthChanged: emitGeometryChanged()
    onHeightChanged: emitGeometryChanged()
    onMXChanged: writeBack("x", "setX", mX)
    onMYChanged: writeBack("y", "setY", mY)
    onMWidthChanged: writeBack("width", "setWidth", mWidth)
    onMHeightChanged: writeBack("height", "setHeight", mHeight)
    onMScaleChanged: writeBack("scale", "setScale", mScale)
    onMZOrderChanged: writeBack("zOrder", "setZOrder", mZOrder)
    onMTextureXChanged: writeBack("textureX", "setTextureX", mTextureX)
    onMTextureYChanged: writeBack("textureY", "setTextureY", mTextureY)
    Component.onCompleted: {
        keepHolderPath()
        reloadMirrors()
        emitRuntimeChanged()
    }
    Component.onDestruction: unregisterFromAdaptor()

    ContentWrapper {
        id: contentWrapperObj
        objectName: "contentWrapper"
        path: pageItem.path
        onPageItemChanged: pageItem.reloadMirrors()
    }

    Connections {
        target: pageItem.pageItemData
        ignoreUnknownSignals: true
        function onXChanged() { pageItem.mX = pageItem.pageItemData.x }
        function onYChanged() { pageItem.mY = pageItem.pageItemData.y }
        function onWidthChanged() { pageItem.mWidth = pageItem.pageItemData.width }
        function onHeightChanged() { pageItem.mHeight = pageItem.pageItemData.height }
        function onScaleChanged() { pageItem.mScale = pageItem.pageItemData.scale }
        function onZOrderChanged() { pageItem.mZOrder = pageItem.pageItemData.zOrder }
        function onTextureXChanged() { pageItem.mTextureX = pageItem.pageItemData.textureX }
        function onTextureYChanged() { pageItem.mTextureY = pageItem.pageItemData.textureY }
        function onIsSelectedChanged() { pageItem.isSelected = pageItem.pageItemData.isSelected }
        function onHighlightStateChanged() { pageItem.mHighlightState = pageItem.pageItemData.highlightState }
    }

    Connections {
        target: pageItem.pageItemStyle
        ignoreUnknownSignals: true
        function onPageItemOpacityChanged() { pageItem.mOpacity = pageItem.pageItemStyle.pageItemOpacity }
    }

    // Back to the design values: running animations stop and the item takes its design geometry.
    Connections {
        target: propertySelector
        function onTypeChanged() {
            if (propertySelector.type !== ObjectPropertySelector.ActualValue)
                return
            if (animationLoader.item)
                animationLoader.item.stopAll()
            pageItem.reloadMirrors()
            pageItem.restoreDesignGeometry()
        }
    }

    Timer {
        id: baseTimer
        interval: 50
        onTriggered: pageItem.registerWithAdaptor()
    }

    Loader {
        id: transformLoader
        active: pageItem.transformActive
        source: "PageItemTransform.qml"
    }

    Loader {
        id: anchorsLoader
        active: pageItem.loadAnchors || pageItem.isNotOptimized
        source: "PageItemAnchors.qml"
        // Once the change that let the anchors item go has reached every binding (the item's own anchor
        // changes may still answer it).
        onActiveChanged: {
            if (!active)
                Qt.callLater(pageItem.releaseAnchors)
        }
    }

    Loader {
        id: animationLoader
        active: pageItem.pageItemData !== null && (pageItem.pageItemData.isHaveScripts
                                                   || pageItem.isNotOptimized
                                                   || pageItem.isMaximized)
        source: "PageItemAnimation.qml"
    }

    Loader {
        id: backgroundLoader
        anchors.fill: parent
        active: !pageItem.isStyled && (pageItem.backgroundColor.a > 0 || pageItem.mGradientType !== 0)
        source: "ui/BlockBackgroundColorer.qml"
    }

    Loader {
        id: styleLoader
        anchors.fill: parent
        active: pageItem.loadStyle
        source: "PageItemStyle.qml"
    }

    Loader {
        id: itemLoader
        anchors.fill: parent
        active: !pageItem.loadStyle
        sourceComponent: pageItem.contentComponent
    }

    Loader {
        id: unstyledBorderLoader
        anchors.fill: parent
        active: !pageItem.loadStyle && pageItem.hasBorder
        source: "style/Border.qml"
    }

    Loader {
        anchors.fill: parent
        active: pageItem.mAction
        source: "ui/BlockFixDoubleClick.qml"
    }

    // The editor's opacity and stacking (not inside a table-connected group, whose rows repeat the item):
    // inactive items fade, and a selected item, or a group holding the selection, lies over the others.
    Loader {
        id: editorStacking
        objectName: "pageItemEditorComponentLoaderSelected"
        active: pageItem.inEditor && !(pageItem.rootGroup && pageItem.rootGroup.tableConnect)
        sourceComponent: QtObject {
            readonly property real eOpacity: pageItem.mHighlightState === 2 ? 0.25
                                             : pageItem.mHighlightState === 1 ? 1 : pageItem.mOpacity
            readonly property bool holdsSelection: pageItem.isSelected
                                                   || (!pageItem.isBlock && pageItem.childIsSelected === true)

            function fakeZFunction() {
                if (pageItem.isMobilePlatform && pageItem.isBlock && !magazineData.haveExpandedItem) {
                    if (pageItem.isSelected)
                        return 10000001 + pageItem.mZOrder
                    return pageItem.isWebBlock ? 1000000 : pageItem.fakeZ
                }
                return holdsSelection ? 10000001 + pageItem.mZOrder : pageItem.fakeZ
            }
        }
    }

    Loader {
        id: pageItemEditorComponent
        anchors.fill: parent
        z: 3
        active: pageItem.inEditor && pageItem.isSelected
                && !(pageItem.rootGroup && pageItem.rootGroup.tableConnect)
        source: "PageItemEditorComponent.qml"
    }

    InputArea {
        anchors.fill: parent
        visible: pageItem.mAction
        activeHover: visible
        onPressed: {
            pageItem.originX = pressedX
            pageItem.originY = pressedY
            pageItem.eventItemPressedSignal()
        }
        onDoublePressed: pageItem.scriptAdaptor.eventItemDoublePressed()
        onEntered: pageItem.scriptAdaptor.eventMouseOver()
        onLeaved: pageItem.scriptAdaptor.eventMouseOut()
    }
}

import QtQuick 2.12
import CContentController 1.0
import "defaults"

// The view of an image gallery of two images or more: the images of the block's item list in the layout
// galleryStyle chooses (list, book, cover flow or flip book), loaded once every image has finished loading,
// with turn buttons, a thumbnail or dot row, the album of all images, swipes and zoom. The layout's active
// index goes to the adaptor's ItemIndex action; a change of the delegate's index moves the layout.
Item {
    id: galleryView

    readonly property var galleryDelegate: blockData && blockData.processor
                                           ? blockData.processor.galleryDelegate : null
    // The delegate's values, or its table's defaults (written by the build) while the view has none.
    readonly property QtObject kindValues: galleryDelegate ? galleryDelegate : kindDefaults
    GalleryDefaults { id: kindDefaults }
    readonly property var adaptor: galleryDelegate ? galleryDelegate.scriptAdaptor : null
    readonly property var itemModel: blockData && blockData.processor ? blockData.processor.mapModel : null
    readonly property Item magazineItem: block.magazineItem
    readonly property real projectWidth: magazineItem ? magazineItem.width : block.width
    readonly property real projectHeight: magazineItem ? magazineItem.height : block.height

    // The 22 rows, the colour rows resolved through the system colours.
    readonly property string mCurrentImage: kindValues.currentImage
    readonly property string mCurrentLabel: kindValues.currentLabel
    readonly property int mItemIndex: kindValues.itemIndex
    readonly property int mGalleryStyle: kindValues.galleryStyle
    readonly property int mOrientation: kindValues.orientation
    readonly property bool mSnapOneItem: kindValues.snapOneItem
    readonly property bool mEnableZoomImage: kindValues.enableZoomImage
    readonly property real mListSpacing: kindValues.listSpacing * projectWidth
    readonly property int mCarousel: kindValues.carousel
    readonly property bool mTwoImagesBook: kindValues.twoImagesBook
    readonly property color mBookPageColor: controller.systemColor(
        kindValues.bookPageColor)
    readonly property bool mShadowEffect: kindValues.shadowEffect
    readonly property int mFillMode: kindValues.fillMode
    readonly property real mRadius: kindValues.radius
    readonly property bool mEnableGridView: kindValues.enableGridView
    readonly property bool mAlbumOnStart: kindValues.albumOnStart
    readonly property int mIconsMode: kindValues.iconsMode
    readonly property bool mShowIconsBg: kindValues.showIconsBg
    readonly property bool mShowControls: kindValues.showControls
    readonly property bool mShowLabels: kindValues.showLabels
    readonly property int mVerticalAlignment: kindValues.verticalAlignment
    readonly property color mLabelsBackgroundColor: controller.systemColor(
        kindValues.labelsBackgroundColor)
    readonly property color m_pageItemToolbarButtonColor: styleColor("pageItemToolbarButtonColor", "darkText")
    readonly property color m_pageItemToolbarBackgroundColor: styleColor("pageItemToolbarBackgroundColor",
                                                                         "systemFill")

    readonly property int imageCount: imgRepeater.count
    property int loadedCount: 0
    readonly property bool allLoaded: imageCount > 0 && loadedCount === imageCount
    // Book styles with two images a spread: the book always in style 3, on request in style 1.
    readonly property bool localTwoImagesBook: mGalleryStyle === 3 || (mGalleryStyle === 1 && mTwoImagesBook)
    readonly property int indexStep: localTwoImagesBook ? 2 : 1
    readonly property string styleFile: styleFileOf(mGalleryStyle)
    readonly property alias galleryLoader: galleryLoader
    readonly property alias imgRepeater: imgRepeater
    readonly property bool showsControls: typeof block.isControls === "undefined" || block.isControls
    readonly property real iconSize: (block.pageItemStyle ? block.pageItemStyle.pageItemToolbarHeight : 0.1)
                                     * projectHeight / 2.5
    property int activeIndex: 0
    property bool isZoom: false
    property bool albumHidden: !mAlbumOnStart
    // The block counts as loaded once every image has finished loading.
    readonly property bool loaded: allLoaded

    // The layout scene of a gallery style.
    function styleFileOf(style) {
        switch (style) {
        case 1: return "GalleryBookContainer.qml"
        case 2: return "CoverFlow.qml"
        case 3: return "FlipBook.qml"
        default: return "GalleryListView.qml"
        }
    }

    // A part of the engine's scene set, or null while the set has none of that name.
    function part(file) {
        var component = Qt.createComponent("../ui/" + file)
        return component.status === Component.Ready ? component : null
    }

    function styleColor(name, fallback) {
        var style = block.pageItemStyle
        return controller.systemColor(style && style[name] !== undefined ? style[name] : fallback)
    }

    // The turn buttons' border: the colour of the block's body font.
    function buttonBorderColor() {
        var style = block.pageItemStyle
        return style && style.font ? controller.systemColor(style.font.color) : "black"
    }

    function getImageAt(index) {
        var item = index >= 0 && index < imgRepeater.count ? imgRepeater.itemAt(index) : null
        return item ? item.source.toString() : ""
    }

    function getLabelAt(index) {
        var item = index >= 0 && index < imgRepeater.count ? imgRepeater.itemAt(index) : null
        return item ? item.label : ""
    }

    function countLoaded() {
        var count = 0
        for (var i = 0; i < imgRepeater.count; ++i) {
            var image = imgRepeater.itemAt(i)
            // A failed image counts as finished: one missing file must not keep the gallery from showing.
            if (image && (image.status === Image.Ready || image.status === Image.Error))
                ++count
        }
        loadedCount = count
    }

    // The index goToImage moves to: beyond the last image (spread) the first in the list and cover flow,
    // a negative one the last; the book styles keep it.
    function normalizedIndex(index) {
        if (mGalleryStyle === 1 || mGalleryStyle === 3)
            return index
        var last = imageCount - 1
        if (index > last)
            return 0
        if (index < 0)
            return Math.max(0, last)
        return index
    }

    // Moves the layout to the image at index (nothing when it is the active one).
    function goToImage(index) {
        if (index === activeIndex)
            return
        var target = normalizedIndex(index)
        var layout = galleryLoader.item
        if (!layout) {
            activeIndex = target
            return
        }
        if (typeof layout.goToImage === "function")
            layout.goToImage(target)
        else if (typeof layout.gotoPage === "function")
            layout.gotoPage(Math.floor(target / 2) + 1)
        else
            layout.currentIndex = target
    }

    // The layout reports its index; the adaptor's ItemIndex action stores it.
    function setActiveIndex(index) {
        if (index === activeIndex)
            return
        activeIndex = index
    }

    function step(direction) {
        if (adaptor)
            adaptor.actionItemIndex(activeIndex + direction * indexStep)
    }

    onActiveIndexChanged: {
        if (galleryDelegate)
            galleryDelegate.setCurrentLabel(getLabelAt(activeIndex))
        if (adaptor)
            adaptor.actionItemIndex(activeIndex)
    }
    onMItemIndexChanged: goToImage(mItemIndex)
    onMAlbumOnStartChanged: albumHidden = !mAlbumOnStart
    Component.onCompleted: albumHidden = !mAlbumOnStart

    Repeater {
        id: imgRepeater

        model: galleryView.itemModel
        delegate: Image {
            readonly property string label: mText
            visible: false
            asynchronous: true
            sourceSize: Qt.size(144, 144)
            source: mFile !== "" ? appPaths.urlForData(mFile) : ""
            onStatusChanged: galleryView.countLoaded()
        }
        onItemAdded: galleryView.countLoaded()
        onItemRemoved: galleryView.countLoaded()
    }

    Loader {
        id: galleryLoader

        anchors.fill: parent
        active: galleryView.imageCount > 1 && (galleryView.allLoaded || galleryView.mGalleryStyle === 2)
        sourceComponent: galleryView.part(galleryView.styleFile)
        onLoaded: {
            if (galleryView.activeIndex !== 0 || galleryView.mItemIndex !== 0)
                galleryView.goToImage(galleryView.mItemIndex)
        }
    }

    Connections {
        target: galleryLoader.item
        ignoreUnknownSignals: true
        function onCurrentIndexChanged() {
            if (galleryView.mGalleryStyle !== 3)
                galleryView.setActiveIndex(galleryLoader.item.currentIndex)
        }
        function onIndex(index) { galleryView.setActiveIndex(index) }
    }

    Connections {
        target: galleryView.adaptor
        ignoreUnknownSignals: true
        function onActionShowAlbum() { galleryView.albumHidden = false }
    }

    Connections {
        target: block
        ignoreUnknownSignals: true
        function onSizeChangingChanged() { galleryView.albumHidden = true }
    }

    // Swipes: the book styles turn pages with the finger; the others move once per touch.
    MultiPointTouchArea {
        id: touchArea

        property real startX: 0
        property real startY: 0
        property bool moved: false
        readonly property bool book: galleryView.mGalleryStyle === 1 || galleryView.mGalleryStyle === 3
        anchors.fill: parent
        maximumTouchPoints: 1
        mouseEnabled: true
        touchPoints: [ TouchPoint { id: finger } ]
        onPressed: {
            startX = finger.x
            startY = finger.y
            moved = false
            if (book && galleryLoader.item && typeof galleryLoader.item.bookPressed === "function")
                galleryLoader.item.bookPressed(finger.x)
        }
        onUpdated: {
            if (book) {
                if (galleryLoader.item && typeof galleryLoader.item.bookTouchUpdated === "function")
                    galleryLoader.item.bookTouchUpdated(finger.x)
                return
            }
            if (moved)
                return
            var horizontal = galleryView.mOrientation === Qt.Horizontal
            var distance = horizontal ? finger.x - startX : finger.y - startY
            if (Math.abs(distance) > 0.1 * Math.min(galleryView.width, galleryView.height)) {
                moved = true
                galleryView.step(distance < 0 ? 1 : -1)
            }
        }
        onReleased: {
            if (book && galleryLoader.item && typeof galleryLoader.item.bookTouchRelease === "function")
                galleryLoader.item.bookTouchRelease()
        }
    }

    MouseArea {
        anchors.fill: parent
        enabled: galleryView.mEnableZoomImage || galleryView.mEnableGridView
        acceptedButtons: Qt.NoButton
        onWheel: {
            if (galleryView.mEnableGridView && wheel.angleDelta.y < 2)
                galleryView.albumHidden = false
            wheel.accepted = false
        }
    }

    TapHandler {
        enabled: galleryView.mEnableZoomImage
        onDoubleTapped: galleryView.isZoom = !galleryView.isZoom
    }

    Loader {
        id: leftButton

        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        height: galleryView.iconSize
        width: height
        active: galleryView.mShowControls && galleryView.showsControls && galleryView.loadedCount > 1
                && galleryView.activeIndex > 0
        sourceComponent: galleryView.part("TurningButton.qml")
        onLoaded: item.border.color = galleryView.buttonBorderColor()
    }

    Connections {
        target: leftButton.item
        ignoreUnknownSignals: true
        function onClicked() { galleryView.step(-1) }
    }

    Loader {
        id: rightButton

        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        height: galleryView.iconSize
        width: height
        active: galleryView.mShowControls && galleryView.showsControls && galleryView.loadedCount > 1
                && galleryView.activeIndex + galleryView.indexStep < galleryView.imageCount
        sourceComponent: galleryView.part("TurningButton.qml")
        onLoaded: item.border.color = galleryView.buttonBorderColor()
    }

    Connections {
        target: rightButton.item
        ignoreUnknownSignals: true
        function onClicked() { galleryView.step(1) }
    }

    Item {
        id: controlBar

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: galleryView.iconSize * 1.5
        visible: galleryView.showsControls && !block.sizeChanging
                 && (galleryView.mIconsMode === 1 || galleryView.mIconsMode === 2)

        Loader {
            anchors.fill: parent
            active: galleryView.mShowIconsBg
            sourceComponent: galleryView.part(block.pageItemStyle
                                              && block.pageItemStyle.pageItemToolbarBlurred
                                              ? "ControlsBgBlur.qml" : "ControlsBg.qml")
        }

        Loader {
            anchors.centerIn: parent
            width: parent.width
            height: galleryView.iconSize
            active: parent.visible
            sourceComponent: galleryView.part(galleryView.mIconsMode === 2 ? "GalleryIconsListView.qml"
                                                                           : "GalleryDotsListView.qml")
        }
    }

    Loader {
        id: albumLoader

        anchors.fill: parent
        active: galleryView.mEnableGridView && !galleryView.albumHidden && galleryView.showsControls
                && !block.sizeChanging && galleryView.loadedCount > 1
        sourceComponent: galleryView.part("GalleryGridView.qml")
    }
}

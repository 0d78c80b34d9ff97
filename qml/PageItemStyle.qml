import QtQuick 2.12
import "ui/javascripts/functions.js" as Functions

// The style of a page item, made of only the effects whose inputs the style sets: background and overlay
// images, the border, blurs, the mask with rounded corners, the colour overlay and the drop shadow. It
// holds the item's content over the background image and under the effects that take it as source.
Item {
    id: pageItemStyleObj

    readonly property var style: pageItem.pageItemStyle
    readonly property string backgroundMedia: style ? Functions.styleMedia(style.pageItemBackgroundMedia) : ""
    readonly property int backgroundFillMode: style ? style.pageItemBackgroundFillMode : Image.Stretch
    readonly property string effectMedia: style ? Functions.styleMedia(style.pageItemEffectMedia) : ""
    readonly property int effectFillMode: style ? style.pageItemEffectFillMode : Image.Stretch
    readonly property int effectStrength: style ? style.pageItemEffectStrength : 0
    readonly property bool effectTranslucent: style ? style.pageItemEffectTranslucent : false
    readonly property string maskMedia: style ? Functions.styleMedia(style.pageItemMaskMedia) : ""
    readonly property int maskFillMode: style ? style.pageItemMaskFillMode : Image.Stretch
    readonly property real mBorderRadius: style ? style.pageItemBorderRadius : 0
    readonly property string overlayMedia: style ? Functions.styleMedia(style.pageItemOverlayMedia) : ""
    readonly property int overlayFillMode: style ? style.pageItemOverlayFillMode : Image.Stretch
    readonly property string overlayBlendMode: style ? style.pageItemOverlayBlendMode : "normal"
    readonly property bool overlayBlendCached: style ? style.pageItemOverlayCached : false
    readonly property color overlayColor: pageItem.mOverlayColor
    readonly property real overlayColorH: overlayColor.hslHue
    readonly property real overlayColorS: overlayColor.hslSaturation
    readonly property real overlayColorL: overlayColor.hslLightness
    readonly property real overlayColorA: overlayColor.a
    readonly property int dropShadowRadius: style ? style.pageItemDropShadowRadius : 0
    readonly property int dropShadowSamples: style ? style.pageItemDropShadowSamples : 0
    readonly property color dropShadowColor: style ? controller.systemColor(style.pageItemDropShadowColor)
                                                   : "transparent"
    readonly property real dropShadowHorizontalOffset: style ? style.pageItemDropShadowHorizontalOffset : 0
    readonly property real dropShadowVerticalOffset: style ? style.pageItemDropShadowVerticalOffset : 0
    readonly property real mOpacity: pageItem.mOpacity
    readonly property bool haveScripts: pageItem.pageItemData ? pageItem.pageItemData.isHaveScripts : false
    readonly property bool blurEnabled: magazineData.blurEnabled
    // What the effects draw: the item's content.
    // The item's content, loaded here between the background and the effects drawn over it.
    readonly property Item styledContent: styledContentLoader.item
    readonly property Item shaderTarget: styledContent
    readonly property Item shaderTarget0: shaderTarget
    readonly property Item shaderTarget2: shaderTarget
    readonly property bool needsMask: maskMedia !== "" || mBorderRadius > 0
    readonly property bool needsShaderSource: needsMask || dropShadowColor.a > 0 || overlayColorA > 0
                                              || mOpacity < 1 || haveScripts
    property bool maskItemReady: false
    readonly property Item shaderSource: shaderSourceLoader.item
    readonly property Item containerEffectItem: containerEffectLoader.item
    readonly property Item colorizeEffectItem: colorizeLoader.item
    readonly property Item containerBlurMaskItem: maskItemLoader.item
    readonly property Item delegateMaskItem: maskItemLoader.item

    signal maskReady()

    anchors.fill: parent
    onMaskReady: maskItemReady = true

    Loader {
        objectName: "backgroundImageLoader"
        anchors.fill: parent
        active: pageItemStyleObj.backgroundMedia !== ""
        source: "style/BackgroundImage.qml"
    }
    Loader {
        anchors.fill: parent
        active: !pageItem.isFixed && !pageItem.increased && !pageItem.isSelected
        source: "ui/BlockMultitouhArea.qml"
    }
    Loader {
        id: styledContentLoader
        objectName: "styledContentLoader"
        anchors.fill: parent
        sourceComponent: pageItem.contentComponent
    }
    Loader {
        anchors.fill: parent
        active: pageItemStyleObj.overlayMedia !== ""
        source: "style/OverlayImage.qml"
    }
    Loader {
        anchors.fill: parent
        active: pageItemStyleObj.effectMedia !== "" && pageItemStyleObj.effectStrength > 0
                && pageItemStyleObj.mOpacity > 0
        source: "style/BlurMask.qml"
    }
    Loader {
        anchors.fill: parent
        active: pageItemStyleObj.effectMedia === "" && pageItemStyleObj.effectStrength > 0
                && pageItemStyleObj.mOpacity > 0 && !pageItemStyleObj.effectTranslucent
        source: "style/FastBlur.qml"
    }
    Loader {
        id: shaderSourceLoader
        anchors.fill: parent
        active: pageItemStyleObj.needsShaderSource
        source: "style/ShaderSource.qml"
    }
    Loader {
        id: maskItemLoader
        anchors.fill: parent
        active: pageItemStyleObj.needsMask
        source: "style/ContainerMaskItem.qml"
    }
    Loader {
        id: containerEffectLoader
        anchors.fill: parent
        active: pageItemStyleObj.maskItemReady && pageItemStyleObj.needsMask
        source: "style/ContainerEffect.qml"
    }
    Loader {
        id: colorizeLoader
        anchors.fill: parent
        active: pageItemStyleObj.overlayColorA > 0 && pageItemStyleObj.mOpacity > 0
        source: "style/ColorizeEffect.qml"
    }
    Loader {
        anchors.fill: parent
        z: -1
        active: pageItemStyleObj.dropShadowColor.a > 0
        source: "style/DropShadow.qml"
    }
    Loader {
        anchors.fill: parent
        active: pageItem.m_pageItemBorderColor.a > 0 && pageItem.hasBorder
        source: "style/Border.qml"
    }
    Loader {
        anchors.fill: parent
        active: pageItemStyleObj.blurEnabled
        source: "style/ZoomBlur.qml"
    }
    Loader {
        anchors.fill: parent
        active: pageItemStyleObj.blurEnabled
        source: "style/DirectionalBlur.qml"
    }
    Loader {
        anchors.fill: parent
        active: pageItemStyleObj.blurEnabled
        source: "style/DirectionalBlurVertical.qml"
    }
}

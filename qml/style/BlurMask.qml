import QtQuick 2.12
import QtGraphicalEffects 1.12
import "../ui"

// A blur of the item's content masked by the style's effect image, as strong as the effect strength.
Item {
    anchors.fill: parent

    SmartImage {
        id: effectImage
        anchors.fill: parent
        source: effectMedia !== "" ? appPaths.urlForData(effectMedia) : ""
        fillMode: effectFillMode
        asynchronous: pageItem.enableAsync
        visible: false
    }

    MaskedBlur {
        anchors.fill: parent
        source: shaderTarget
        maskSource: containerBlurMaskItem ? containerBlurMaskItem : effectImage
        radius: effectStrength
        samples: 16
        visible: effectStrength > 0 && effectImage.isLoaded && shaderTarget !== null
    }
}

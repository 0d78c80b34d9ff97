import QtQuick 2.12
import QtGraphicalEffects 1.12

// The style's overlay colour over the item's content.
Colorize {
    id: colorizeEffect
    anchors.fill: parent
    source: containerEffectItem ? containerEffectItem : shaderSource
    hue: overlayColorH
    saturation: overlayColorS
    lightness: overlayColorL
    opacity: overlayColorA
}

import QtQuick 2.12
import QtGraphicalEffects 1.12

// The style's drop shadow outside the item's content.
DropShadow {
    id: dropShadow
    anchors.fill: parent
    source: colorizeEffectItem ? colorizeEffectItem
                               : (containerEffectItem ? containerEffectItem : shaderSource)
    radius: dropShadowRadius
    samples: dropShadowSamples
    color: dropShadowColor
    horizontalOffset: dropShadowHorizontalOffset
    verticalOffset: dropShadowVerticalOffset
}

import QtQuick 2.12
import QtGraphicalEffects 1.12

// A blur of the item's content as strong as the style's effect strength.
FastBlur {
    id: fastBlur
    anchors.fill: parent
    source: shaderTarget
    radius: effectStrength
}

import QtQuick 2.12
import QtGraphicalEffects 1.12

// Motion blur of the item while the x animation of a script action runs and blur is enabled.
DirectionalBlur {
    anchors.fill: parent
    source: shaderTarget
    samples: 8
    length: 8
    angle: 90
    visible: magazineData.blurEnabled && shaderTarget !== null && pageItem.sizeChanging
}

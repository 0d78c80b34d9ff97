import QtQuick 2.12
import QtGraphicalEffects 1.12

// Blur of the item while it changes size and blur is enabled, as long as the larger size change.
ZoomBlur {
    anchors.fill: parent
    source: shaderTarget
    samples: 4
    length: Math.sqrt(Math.max(Math.abs(pageItem.deltaWidth || 0), Math.abs(pageItem.deltaHeight || 0)))
    visible: pageItem.sizeChanging && magazineData.blurEnabled && shaderTarget !== null
}

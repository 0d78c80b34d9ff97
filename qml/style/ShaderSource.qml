import QtQuick 2.12

// The item's content as a texture for the style's effects; a block's own content is then hidden.
ShaderEffectSource {
    id: shaderSource
    anchors.fill: parent
    sourceItem: shaderTarget0
    hideSource: pageItem.isBlock
    live: colorizeEffectItem === null
    visible: false
}

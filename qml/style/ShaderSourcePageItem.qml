import QtQuick 2.12

// The item drawn with its texture moved by the script's texture offsets (parts of the magazine's size).
ShaderEffectSource {
    readonly property real magazineWidth: pageItem.magazineItem ? pageItem.magazineItem.width : width
    readonly property real magazineHeight: pageItem.magazineItem ? pageItem.magazineItem.height : height

    anchors.fill: parent
    sourceItem: pageItem.blockContent
    hideSource: true
    sourceRect: Qt.rect(pageItem.mTextureX * magazineWidth, pageItem.mTextureY * magazineHeight,
                        width, height)
}

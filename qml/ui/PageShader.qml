import QtQuick 2.12

// A live snapshot of the page from the magazine's page-image cache, shown over the page while the page
// changes and this page is the current one.
ShaderEffectSource {
    id: shader

    readonly property Item magazineItem: pageUi.magazineItem
    readonly property Item snapshot: magazineItem && pageUi.currentShaderIndex >= 0
                                     ? magazineItem.shaderRepeater.itemAt(pageUi.currentShaderIndex) : null

    sourceItem: snapshot
    live: true
    visible: snapshot !== null && snapshot.active === true && controller.pageChangingInProgress
             && pageUi.isCurrent
}

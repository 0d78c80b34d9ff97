import QtQuick 2.12

// Stand-in for the block scene: places the block from its geometry, fills its background colour and
// reports it loaded, once, to its block object and its page. The full scene (frame, widget view, styles)
// replaces it.
PageItemStandIn {
    id: block

    property bool reported: false

    function reportLoaded() {
        if (reported || !loaded || !wrapper.block)
            return
        reported = true
        wrapper.block.setLoaded(true)
        if (typeof pageUi !== "undefined" && pageUi !== null) {
            pageUi.loadBlocks += 1
            pageUi.updateLoadProgress()
        }
    }

    onLoadedChanged: reportLoaded()
    Component.onCompleted: reportLoaded()
}

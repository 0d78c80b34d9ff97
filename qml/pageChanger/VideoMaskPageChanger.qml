import QtQuick 2.12

// A masked transition: the page that is left vanishes through the frames of a black-and-white clip
// ("transitions/<name>" of the resources, chosen by the style's video-mask type) over the new current page.
// A turn whose clip cannot be played (no clip for the type, no mask item, a failure of the mask) ends at
// once, so navigation never waits for it.
BasePageChanger {
    id: videoMask

    readonly property var transitionFiles: ["Arrows", "Burn", "Cards", "Circles", "Drip", "Dynamic",
                                            "Shatter", "Spiral", "Stripes"]
    readonly property int maskType: magazineStyle.pageChangerVideoMaskType
    readonly property string transitionFile: maskType >= 0 && maskType < transitionFiles.length
                                             ? transitionFiles[maskType] : ""
    readonly property url videoSource: transitionFile ? appPaths.urlForResource("transitions/" + transitionFile)
                                                      : ""
    property bool playing: false

    visible: false

    function turnPage(destPath, forward) {
        var mask = maskLoader.item
        if (videoSource.toString() === "" || !mask) {
            console.warn("Page change without its transition: no clip for mask type", maskType)
            endTurnAtOnce(destPath, forward)
            return
        }
        startFromDisplayedPage(destPath)
        tryFindPathAndSwapPages(destPath, forward)
        mask.targetBlock = pagesZone.currentPage
        prepareDestination(destPath, forward)
        stepOn(forward)
        showCurrentOnly()
        playing = true
        visible = true
        if (parent)
            parent.z = 1
        mask.start(turnDuration)
    }

    function complete() {
        if (!playing)
            return
        playing = false
        visible = false
        if (parent)
            parent.z = 0
        pagesZone.setAnimationActiveFalse()
        finish()
    }

    Loader {
        id: maskLoader

        anchors.fill: parent
        source: "../ui/BlockVideoOpacityMask.qml"
        onLoaded: item.videoSource = Qt.binding(function() { return videoMask.videoSource })
    }

    Connections {
        target: maskLoader.item
        function onComplete() { videoMask.complete() }
        function onFailed(reason) {
            console.warn("Page change transition failed:", reason)
            videoMask.complete()
        }
    }
}

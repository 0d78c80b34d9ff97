import QtQuick 2.12

// Stand-in for the gallery's cover flow: a path view of the images through the block's centre.
Item {
    id: coverFlow

    property real itemWidth: width / 2
    property real itemHeight: height / 2
    property alias currentIndex: pathView.currentIndex

    function incrementCurrentIndex() { pathView.incrementCurrentIndex() }
    function decrementCurrentIndex() { pathView.decrementCurrentIndex() }
    function goToImage(index) { pathView.currentIndex = index }

    PathView {
        id: pathView

        objectName: "pathView"
        anchors.fill: parent
        model: imgRepeater.count
        preferredHighlightBegin: 0.5
        preferredHighlightEnd: 0.5
        path: Path {
            startX: 0
            startY: coverFlow.height / 2
            PathLine { x: coverFlow.width; y: coverFlow.height / 2 }
        }
        delegate: Image {
            width: coverFlow.itemWidth
            height: coverFlow.itemHeight
            fillMode: mFillMode
            source: getImageAt(index)
        }
    }
}

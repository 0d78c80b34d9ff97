import QtQuick 2.12

// Stand-in for the gallery's list layout: the gallery's images page by page along its orientation.
ListView {
    id: galleryListView

    objectName: "galleryListView"
    property int proxyIndex: currentIndex
    clip: true
    cacheBuffer: 0
    orientation: mOrientation === Qt.Vertical ? ListView.Vertical : ListView.Horizontal
    snapMode: mSnapOneItem ? ListView.SnapOneItem : ListView.NoSnap
    highlightRangeMode: ListView.StrictlyEnforceRange
    highlightMoveDuration: 250
    model: imgRepeater.count
    delegate: Image {
        width: galleryListView.width
        height: galleryListView.height
        fillMode: mFillMode
        source: getImageAt(index)
    }
}

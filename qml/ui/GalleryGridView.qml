import QtQuick 2.12

// The album: every image of the gallery as a thumbnail in whole columns of 144 pixels, centred across the
// block and, when lower than the block, down it. A click goes to the image and leaves the album with a
// 500 ms fade (state "hideGridView").
GridView {
    id: galleryGridView

    readonly property real cellSide: 144
    readonly property int columns: Math.max(1, Math.floor((parent ? parent.width : cellSide) / cellSide))
    property int clickedIndex: -1

    signal hidden()

    function clickOnImage(index) {
        clickedIndex = index
        if (galleryDelegate && galleryDelegate.scriptAdaptor)
            galleryDelegate.scriptAdaptor.actionItemIndex(index)
        state = "hideGridView"
    }

    objectName: "galleryListView"
    cacheBuffer: 100
    clip: true
    cellWidth: cellSide
    cellHeight: cellSide
    width: Math.min(count, columns) * cellSide
    height: parent ? Math.min(parent.height, Math.ceil(count / columns) * cellSide) : 0
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? Math.max(0, (parent.height - height) / 2) : 0
    model: imgRepeater.count

    delegate: Item {
        width: galleryGridView.cellSide
        height: galleryGridView.cellSide

        SmartImage {
            anchors.fill: parent
            anchors.margins: 2
            source: getImageAt(index)
            fillMode: Image.PreserveAspectCrop
            radius: mRadius * Math.min(width, height) / 2
        }

        MouseArea {
            anchors.fill: parent
            onClicked: galleryGridView.clickOnImage(index)
        }
    }

    states: State {
        name: "hideGridView"
        PropertyChanges { target: galleryGridView; opacity: 0 }
    }

    transitions: Transition {
        to: "hideGridView"
        SequentialAnimation {
            NumberAnimation { property: "opacity"; duration: 500 }
            ScriptAction { script: galleryGridView.hidden() }
        }
    }
}

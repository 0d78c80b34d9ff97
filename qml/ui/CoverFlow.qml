import QtQuick 2.12

// The gallery's images on a path through the middle of the block, horizontal or vertical by the gallery's
// orientation: the current image in front at full size, the others smaller, turned, further back and
// fading towards the ends. A click on the current image turns it over to show its back (its label) and
// holds the flow still until it is turned back. Left and right keys step through the images.
Item {
    id: coverFlow

    readonly property bool horizontal: mOrientation !== Qt.Vertical
    property real itemWidth: horizontal ? width / 2.5 : width * 0.8
    property real itemHeight: horizontal ? height * 0.8 : height / 2.5
    property alias currentIndex: pathView.currentIndex
    readonly property int carousel: galleryDelegate.carousel > 0 ? galleryDelegate.carousel : 5
    property bool flipped: false

    function incrementCurrentIndex() {
        if (!flipped)
            pathView.incrementCurrentIndex()
    }

    function decrementCurrentIndex() {
        if (!flipped)
            pathView.decrementCurrentIndex()
    }

    // An index beyond the last image goes to the first, a negative one to the last.
    function goToImage(index) {
        if (pathView.count === 0)
            return
        var target = index >= pathView.count ? 0 : (index < 0 ? pathView.count - 1 : index)
        if (target !== pathView.currentIndex) {
            flipped = false
            pathView.currentIndex = target
        }
    }

    function itemClicked() {
        flipped = !flipped
    }

    PathView {
        id: pathView

        objectName: "pathView"
        anchors.fill: parent
        model: imgRepeater.count
        pathItemCount: Math.max(1, Math.min(count, coverFlow.carousel))
        cacheItemCount: Math.ceil(coverFlow.carousel / 2)
        preferredHighlightBegin: 0.5
        preferredHighlightEnd: 0.5
        highlightRangeMode: PathView.StrictlyEnforceRange
        highlightMoveDuration: 250
        snapMode: mSnapOneItem ? PathView.SnapOneItem : PathView.SnapToItem
        interactive: !coverFlow.flipped
        focus: true
        Keys.onLeftPressed: {
            if (!moving)
                coverFlow.decrementCurrentIndex()
        }
        Keys.onRightPressed: {
            if (!moving)
                coverFlow.incrementCurrentIndex()
        }

        // Near the middle the covers turn by up to 60 degrees; only in the short stretches at the ends, where
        // they fade out, do they turn on to 180.
        path: Path {
            startX: coverFlow.horizontal ? 0 : coverFlow.width / 2
            startY: coverFlow.horizontal ? coverFlow.height / 2 : 0
            PathAttribute { name: "itemScale"; value: 0.5 }
            PathAttribute { name: "itemAngle"; value: 180 }
            PathAttribute { name: "itemZ"; value: 0 }
            PathAttribute { name: "itemOpacity"; value: 0 }
            PathLine {
                x: coverFlow.horizontal ? coverFlow.width * 0.12 : coverFlow.width / 2
                y: coverFlow.horizontal ? coverFlow.height / 2 : coverFlow.height * 0.12
            }
            PathPercent { value: 0.1 }
            PathAttribute { name: "itemScale"; value: 0.6 }
            PathAttribute { name: "itemAngle"; value: 60 }
            PathAttribute { name: "itemZ"; value: 50 }
            PathAttribute { name: "itemOpacity"; value: 1 }
            PathLine { x: coverFlow.width / 2; y: coverFlow.height / 2 }
            PathPercent { value: 0.5 }
            PathAttribute { name: "itemScale"; value: 1 }
            PathAttribute { name: "itemAngle"; value: 0 }
            PathAttribute { name: "itemZ"; value: 100 }
            PathAttribute { name: "itemOpacity"; value: 1 }
            PathLine {
                x: coverFlow.horizontal ? coverFlow.width * 0.88 : coverFlow.width / 2
                y: coverFlow.horizontal ? coverFlow.height / 2 : coverFlow.height * 0.88
            }
            PathPercent { value: 0.9 }
            PathAttribute { name: "itemScale"; value: 0.6 }
            PathAttribute { name: "itemAngle"; value: -60 }
            PathAttribute { name: "itemZ"; value: 50 }
            PathAttribute { name: "itemOpacity"; value: 1 }
            PathLine {
                x: coverFlow.horizontal ? coverFlow.width : coverFlow.width / 2
                y: coverFlow.horizontal ? coverFlow.height / 2 : coverFlow.height
            }
            PathPercent { value: 1 }
            PathAttribute { name: "itemScale"; value: 0.5 }
            PathAttribute { name: "itemAngle"; value: -180 }
            PathAttribute { name: "itemZ"; value: 0 }
            PathAttribute { name: "itemOpacity"; value: 0 }
        }

        delegate: Flipable {
            id: cover

            readonly property bool turned: coverFlow.flipped && PathView.isCurrentItem
            readonly property string label: getLabelAt(index)

            width: coverFlow.itemWidth
            height: coverFlow.itemHeight
            scale: PathView.itemScale !== undefined ? PathView.itemScale : 1
            z: PathView.itemZ !== undefined ? PathView.itemZ : 0
            opacity: PathView.itemOpacity !== undefined ? PathView.itemOpacity : 1
            transform: [
                Rotation {
                    origin.x: cover.width / 2
                    origin.y: cover.height / 2
                    axis { x: coverFlow.horizontal ? 0 : 1; y: coverFlow.horizontal ? 1 : 0; z: 0 }
                    angle: cover.PathView.itemAngle !== undefined ? cover.PathView.itemAngle : 0
                },
                Rotation {
                    id: turnRotation
                    origin.x: cover.width / 2
                    origin.y: cover.height / 2
                    axis { x: 0; y: 1; z: 0 }
                    angle: cover.turned ? 180 : 0
                    Behavior on angle { NumberAnimation { duration: 250 } }
                }
            ]

            front: Item {
                anchors.fill: parent

                SmartImage {
                    anchors.fill: parent
                    source: getImageAt(index)
                    fillMode: galleryDelegate.fillMode
                    radius: mRadius * Math.min(width, height) / 2
                }

                GalleryLabelText { text: mShowLabels ? cover.label : "" }
            }

            back: Rectangle {
                anchors.fill: parent
                color: controller.systemColor(galleryDelegate.bookPageColor)
                radius: mRadius * Math.min(width, height) / 2

                Text {
                    anchors.fill: parent
                    anchors.margins: 12
                    text: cover.label
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
            }

            MouseArea {
                anchors.fill: parent
                enabled: cover.PathView.isCurrentItem
                onClicked: coverFlow.itemClicked()
            }
        }
    }
}

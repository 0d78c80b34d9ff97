import QtQuick 2.12

// The thumbnail strip of a video list: the gallery's strip over the video view's previews (its
// imgRepeater, getImageAt(index) and activeIndex); the view goes to a clicked video on iconClicked.
GalleryIconsListView {
    objectName: "videoListView"
}

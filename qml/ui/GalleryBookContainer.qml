import QtQuick 2.12

// Stand-in for the gallery's book layout: the page of the current index, turned by goToImage and swipes.
Item {
    id: bookContainer

    property int currentIndex: 0
    property real startMouseX: 0
    property real diffMouseX: 0

    function goToImage(index) { currentIndex = index }
    function bookPressed(touchX) { startMouseX = touchX }
    function bookTouchUpdated(touchX) { diffMouseX = touchX - startMouseX }
    function bookTouchRelease() { diffMouseX = 0 }

    Image {
        anchors.fill: parent
        fillMode: mFillMode
        source: getImageAt(bookContainer.currentIndex)
    }
}

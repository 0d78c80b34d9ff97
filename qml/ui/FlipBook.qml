import QtQuick 2.12

// Stand-in for the flip book: pages in pairs (page n shows images 2n - 2 and 2n - 1); index(image) tells the
// gallery which image the current page starts with.
Item {
    id: flipBook

    property int count: imgRepeater.count
    property int currentIndex: 1
    signal index(int index)

    function gotoPage(num) {
        currentIndex = Math.max(1, num)
        flipBook.index(2 * currentIndex - 2)
    }

    Row {
        anchors.fill: parent
        Repeater {
            model: 2
            Image {
                width: flipBook.width / 2
                height: flipBook.height
                fillMode: mFillMode
                source: getImageAt(2 * flipBook.currentIndex - 2 + index)
            }
        }
    }
}

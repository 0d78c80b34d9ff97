import QtQuick 2.12
import QtGraphicalEffects 1.12
import CMagazineStyle 1.0

// Shading of the trailing part of the page leaving a swipe (its right part, or its bottom for vertical
// swipes).
LinearGradient {
    readonly property bool alongX: direction === CMagazineStyle.SwipeLeftToRight
                                   || direction === CMagazineStyle.SwipeRightToLeft

    anchors.fill: parent
    cached: true
    start: alongX ? Qt.point(width, 0) : Qt.point(0, height)
    end: alongX ? Qt.point(width / 2, 0) : Qt.point(0, height / 2)
    gradient: Gradient {
        GradientStop { position: 0; color: "#30000000" }
        GradientStop { position: 1; color: "#00000000" }
    }
}

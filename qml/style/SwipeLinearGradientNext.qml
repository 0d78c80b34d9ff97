import QtQuick 2.12
import QtGraphicalEffects 1.12
import CMagazineStyle 1.0

// Shading over the page coming in on a swipe, darkest at the edge it shares with the page leaving.
LinearGradient {
    readonly property bool alongX: direction === CMagazineStyle.SwipeLeftToRight
                                   || direction === CMagazineStyle.SwipeRightToLeft
    // The shared edge is at the start of the axis when the incoming page comes from the far side.
    readonly property bool edgeAtStart: (direction === CMagazineStyle.SwipeLeftToRight
                                         || direction === CMagazineStyle.SwipeTopToBottom) === turnForward
    readonly property real size: alongX ? width : height

    anchors.fill: parent
    cached: true
    start: alongX ? Qt.point(edgeAtStart ? 0 : width, 0) : Qt.point(0, edgeAtStart ? 0 : height)
    end: alongX ? Qt.point(edgeAtStart ? width : 0, 0) : Qt.point(0, edgeAtStart ? height : 0)
    gradient: Gradient {
        GradientStop { position: 0; color: "#50000000" }
        GradientStop { position: 0.1; color: "#28000000" }
        GradientStop { position: 0.4; color: "#08000000" }
        GradientStop { position: 1; color: "#00000000" }
    }
}

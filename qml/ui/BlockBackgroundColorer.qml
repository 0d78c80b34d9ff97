import QtQuick 2.12
import QtGraphicalEffects 1.12

// The page item's background: its colour, or with a gradient type a linear gradient from the colour
// through the mix of both to the gradient end colour. The gradient angle turns the direction by a quarter
// turn per 1 (0 runs from top to bottom, 1 from right to left).
Rectangle {
    id: backgroundColorer

    readonly property color startColor: pageItem.backgroundColor
    readonly property color endColor: pageItem.mGradientColorEnd
    readonly property bool gradientOn: pageItem.mGradientType !== 0
    readonly property var ends: gradientEnds(pageItem.mGradientAngle, width, height)

    // The start and end points of the gradient across a w x h rectangle, through its centre, so that
    // the end colours reach the corners that lie farthest along the direction.
    function gradientEnds(angle, w, h) {
        var radians = angle * Math.PI / 2
        var dx = Math.sin(radians)
        var dy = Math.cos(radians)
        var half = (Math.abs(dx) * w + Math.abs(dy) * h) / 2
        return [Qt.point(w / 2 - dx * half, h / 2 - dy * half),
                Qt.point(w / 2 + dx * half, h / 2 + dy * half)]
    }

    anchors.fill: parent
    color: gradientOn ? "transparent" : startColor

    Loader {
        anchors.fill: parent
        active: backgroundColorer.gradientOn
        sourceComponent: Component {
            LinearGradient {
                start: backgroundColorer.ends[0]
                end: backgroundColorer.ends[1]
                gradient: Gradient {
                    GradientStop { position: 0; color: backgroundColorer.startColor }
                    GradientStop {
                        position: 0.5
                        color: Qt.rgba((backgroundColorer.startColor.r + backgroundColorer.endColor.r) / 2,
                                       (backgroundColorer.startColor.g + backgroundColorer.endColor.g) / 2,
                                       (backgroundColorer.startColor.b + backgroundColorer.endColor.b) / 2,
                                       (backgroundColorer.startColor.a + backgroundColorer.endColor.a) / 2)
                    }
                    GradientStop { position: 1; color: backgroundColorer.endColor }
                }
            }
        }
    }
}

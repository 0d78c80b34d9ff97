import QtQuick 2.12

// The lens of a diorama: shows src (the mask image, taken as covering the whole shown background of
// sourceWidth x sourceHeight) at the place of the background it lies over, so that it reveals the second
// image over the first. contentX and contentY are the lens's place plus the scroll position in fractions
// of the shown background, ratioX and ratioY its size in those fractions. Corners are rounded by radius
// pixels; opacity falls from 1 at the centre to opacityOnBorders at the corners; monochrome draws grey.
// The lens follows the finger or the mouse and stays inside its parent.
ShaderEffect {
    id: magnifier

    property Item src: null
    property real radius: 0
    property real sourceWidth: 1
    property real sourceHeight: 1
    property real scrollX: 0
    property real scrollY: 0
    readonly property real ratioX: width / Math.max(1, sourceWidth)
    readonly property real ratioY: height / Math.max(1, sourceHeight)
    readonly property real contentX: (x + scrollX) / Math.max(1, sourceWidth)
    readonly property real contentY: (y + scrollY) / Math.max(1, sourceHeight)
    readonly property real lensWidth: width
    readonly property real lensHeight: height
    property bool monochrome: false
    property real opacityOnBorders: 0.7

    // Moves the lens's centre to the point of its parent, keeping the lens inside.
    function moveTo(pointX, pointY) {
        if (!parent)
            return
        x = Math.max(0, Math.min(parent.width - width, pointX - width / 2))
        y = Math.max(0, Math.min(parent.height - height, pointY - height / 2))
    }

    fragmentShader: "
        varying highp vec2 qt_TexCoord0;
        uniform sampler2D src;
        uniform lowp float qt_Opacity;
        uniform highp float radius;
        uniform highp float ratioX;
        uniform highp float ratioY;
        uniform highp float contentX;
        uniform highp float contentY;
        uniform highp float lensWidth;
        uniform highp float lensHeight;
        uniform bool monochrome;
        uniform highp float opacityOnBorders;
        void main() {
            lowp vec4 color = texture2D(src, vec2(contentX + qt_TexCoord0.x * ratioX,
                                                  contentY + qt_TexCoord0.y * ratioY));
            if (monochrome) {
                lowp float grey = dot(color.rgb, vec3(0.299, 0.587, 0.114));
                color.rgb = vec3(grey) * color.a;
            }
            highp vec2 point = qt_TexCoord0 * vec2(lensWidth, lensHeight);
            highp vec2 nearest = clamp(point, vec2(radius), vec2(lensWidth, lensHeight) - vec2(radius));
            lowp float inside = radius > 0.0 && distance(point, nearest) > radius ? 0.0 : 1.0;
            highp vec2 offset = qt_TexCoord0 - vec2(0.5);
            lowp float fade = opacityOnBorders + (1.0 - dot(offset, offset) / 0.5) * (1.0 - opacityOnBorders);
            gl_FragColor = color * fade * inside * qt_Opacity;
        }"

    MouseArea {
        anchors.fill: parent
        drag.target: magnifier
        drag.minimumX: 0
        drag.minimumY: 0
        drag.maximumX: magnifier.parent ? magnifier.parent.width - magnifier.width : 0
        drag.maximumY: magnifier.parent ? magnifier.parent.height - magnifier.height : 0
    }
}

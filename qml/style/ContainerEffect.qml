import QtQuick 2.12

// The item's content cut by the style's mask, with the scale, opacity and flip behaviours of a geometry
// change. A scale or opacity that falls to its minimum snaps back to 1.
ShaderEffect {
    id: containerEffect

    property variant target: shaderSource
    property variant mask: containerBlurMaskItem
    property real minScale: 0.5
    property real minOpacity: 0.5
    property int scaleDuration: pageItem.resizeDuration
    property int scaleEasing: pageItem.resizeAnimation
    property int opacityDuration: pageItem.resizeDuration
    property int opacityEasing: pageItem.resizeAnimation
    property int flipDuration: pageItem.resizeDuration
    property int flipEasing: pageItem.resizeAnimation
    property real angleX: 0
    property real angleY: 0

    anchors.fill: parent
    fragmentShader: alphaMaskFS
    onScaleChanged: {
        if (scale <= minScale)
            scale = 1
    }
    onOpacityChanged: {
        if (opacity <= minOpacity)
            opacity = 1
    }
    transform: [
        Rotation {
            axis { x: 1; y: 0; z: 0 }
            origin.y: containerEffect.height / 2
            angle: containerEffect.angleX
        },
        Rotation {
            axis { x: 0; y: 1; z: 0 }
            origin.x: containerEffect.width / 2
            angle: containerEffect.angleY
        }
    ]
}

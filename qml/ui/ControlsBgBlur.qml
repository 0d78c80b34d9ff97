import QtQuick 2.12
import QtGraphicalEffects 1.12

// Background of a media control bar made of a blurred copy of the content under it (blurSource, the item
// the bar lies over), darkened a little so the controls stay readable.
Item {
    id: controlsBgBlur

    property Item blurSource: null
    property real blurRadius: 32

    ShaderEffectSource {
        id: underBar

        anchors.fill: parent
        sourceItem: controlsBgBlur.blurSource
        sourceRect: controlsBgBlur.blurSource ? controlsBgBlur.mapToItem(controlsBgBlur.blurSource, 0, 0,
                                                                         width, height) : Qt.rect(0, 0, 0, 0)
        visible: false
    }

    FastBlur {
        anchors.fill: parent
        source: underBar
        radius: controlsBgBlur.blurRadius
        visible: controlsBgBlur.blurSource !== null
    }

    Rectangle {
        anchors.fill: parent
        color: controlsBgBlur.blurSource ? "#44000000" : "#88000000"
    }
}

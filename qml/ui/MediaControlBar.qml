import QtQuick 2.12
import QtMultimedia 5.12

// The control bar of the audio and video views: a play or pause button (0.8 times the bar's height) and a
// position slider (0.3 times the bar's width, 0.4 times its height, 0.05 times the width from the left)
// whose drag seeks the player; with showPrevious or showNext, turn buttons beside the pause button that
// emit previousClicked and nextClicked.
Item {
    id: bar

    // A MediaPlayer, Audio or Video item.
    property var player: null
    property color buttonColor: "white"
    property bool blurred: false
    property bool showPrevious: false
    property bool showNext: false
    readonly property bool playing: player !== null && player.playbackState === MediaPlayer.PlayingState

    signal previousClicked()
    signal nextClicked()

    Loader {
        anchors.fill: parent
        source: bar.blurred ? "ControlsBgBlur.qml" : "ControlsBg.qml"
    }

    DelegateSlider {
        id: slider

        x: bar.width * 0.05
        anchors.verticalCenter: parent.verticalCenter
        width: bar.width * 0.3
        height: bar.height * 0.4
        to: bar.player ? Math.max(1, bar.player.duration) : 1
        value: bar.player && !pressed ? bar.player.position : value
        onSliderValue: {
            if (bar.player)
                bar.player.seek(value)
        }
    }

    TurningButton {
        id: previousButton

        anchors.right: playButton.left
        anchors.verticalCenter: parent.verticalCenter
        height: bar.height * 0.8
        width: height
        visible: bar.showPrevious
        imageSource: appPaths.urlForResource("viewer/playback/arrow_next.svg")
        imageRotation: 180
        imageColor: bar.buttonColor
        onClicked: bar.previousClicked()
    }

    TurningButton {
        id: playButton

        objectName: "playButton"
        anchors.centerIn: parent
        height: bar.height * 0.8
        width: height
        imageSource: appPaths.urlForResource(bar.playing ? "viewer/playback/pause.svg"
                                                         : "viewer/playback/play.svg")
        imageColor: bar.buttonColor
        onClicked: {
            if (!bar.player)
                return
            if (bar.playing)
                bar.player.pause()
            else
                bar.player.play()
        }
    }

    TurningButton {
        anchors.left: playButton.right
        anchors.verticalCenter: parent.verticalCenter
        height: bar.height * 0.8
        width: height
        visible: bar.showNext
        imageSource: appPaths.urlForResource("viewer/playback/arrow_next.svg")
        imageColor: bar.buttonColor
        onClicked: bar.nextClicked()
    }
}

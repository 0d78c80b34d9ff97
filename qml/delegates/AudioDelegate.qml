import QtQuick 2.12
import QtMultimedia 5.12
import CContentController 1.0
import "../ui"
import "defaults"

// The view of an audio block: plays the delegate's file at the project's volume, repeating with loop and
// starting by itself with autoplay while the page is active; playback reports, actions and events through
// MediaPlayback; the equalizer bars and a control bar with play or pause and a position slider.
Item {
    id: audioView

    readonly property var audioDelegate: blockData && blockData.processor ? blockData.processor.audioDelegate
                                                                          : null
    // The delegate's values, or its table's defaults (written by the build) while the view has none.
    readonly property QtObject kindValues: audioDelegate ? audioDelegate : kindDefaults
    AudioDefaults { id: kindDefaults }
    readonly property string mAudioFile: kindValues.audioFile
    readonly property bool mAutoplay: kindValues.autoplay
    readonly property bool mLoop: kindValues.loop
    readonly property bool mShowEqualizer: kindValues.showEqualizer
    readonly property color mStyleColor: controller.systemColor(kindValues.styleColor)
    readonly property int mStyleRows: kindValues.styleRows
    readonly property bool mStyleSymmetric: kindValues.styleSymmetric
    readonly property bool mStyleDots: kindValues.styleDots
    readonly property bool pageActive: typeof pageUi === "undefined" || !pageUi || pageUi.isActive
    readonly property bool showsControls: typeof block.isControls === "undefined" || block.isControls
    readonly property real projectVolume: typeof magazineData !== "undefined" && magazineData
                                          ? magazineData.volume : 100
    readonly property url source: mAudioFile !== "" ? appPaths.urlForData(mAudioFile) : ""
    readonly property alias player: player

    onSourceChanged: player.stop()
    onPageActiveChanged: {
        if (pageActive && mAutoplay)
            player.play()
        else if (!pageActive)
            player.pause()
    }

    Audio {
        id: player

        source: audioView.source
        autoPlay: audioView.mAutoplay && audioView.pageActive
        loops: audioView.mLoop ? Audio.Infinite : 1
        volume: Math.max(0, Math.min(1, audioView.projectVolume / 100))
    }

    MediaPlayback {
        player: player
        mediaDelegate: audioView.audioDelegate
        projectAdaptor: typeof magazineData !== "undefined" && magazineData ? magazineData.scriptAdaptor
                                                                            : null
    }

    // A quarter of the height stays free above and below the bars.
    AudioEqualizer {
        anchors.fill: parent
        anchors.topMargin: parent.height / 4
        anchors.bottomMargin: parent.height / 4
        symmetric: audioView.mStyleSymmetric
        dots: audioView.mStyleDots
        visible: audioView.mShowEqualizer && audioView.mAudioFile !== ""
        columnCount: audioView.mStyleRows
        barColor: audioView.mStyleColor
        barSpacing: 0
        playing: player.playbackState === Audio.PlayingState
    }

    MediaControlBar {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: Math.max(24, audioView.height * 0.2)
        visible: audioView.showsControls && audioView.mAudioFile !== "" && !block.sizeChanging
        player: player
        buttonColor: controller.systemColor(block.pageItemStyle
                                            && block.pageItemStyle.pageItemToolbarButtonColor !== undefined
                                            ? block.pageItemStyle.pageItemToolbarButtonColor : "white")
        blurred: !!(block.pageItemStyle && block.pageItemStyle.pageItemToolbarBlurred)
    }
}

import QtQuick 2.12
import QtMultimedia 5.12

// Ties the media player of an audio or video view to the block's delegate and script adaptor: each change
// of position and duration is written into the delegate (whole seconds and "hh:mm:ss" texts, limited to 0
// and the duration), the player's playing, paused and stopped states raise eventPlay, eventPause and
// eventStop, the adaptor's actionPlay, actionPause and actionStop play, pause and stop, and the project's
// eventStopAll emits the adaptor's actionStop.
QtObject {
    id: playback

    // A MediaPlayer, Audio or Video item.
    property var player: null
    // The block's CVideoDelegate or CAudioDelegate.
    property var mediaDelegate: null
    readonly property var adaptor: mediaDelegate ? mediaDelegate.scriptAdaptor : null
    property var projectAdaptor: null

    function report() {
        if (!player || !mediaDelegate)
            return
        var duration = Math.floor(player.duration / 1000)
        var position = Math.floor(player.position / 1000)
        mediaDelegate.setPosition(position)
        mediaDelegate.setDuration(duration)
        mediaDelegate.setPositionTime(mediaDelegate.timeText(position, duration))
        mediaDelegate.setDurationTime(mediaDelegate.timeText(duration, duration))
    }

    function announceState() {
        if (!player || !adaptor)
            return
        if (player.playbackState === MediaPlayer.PlayingState)
            adaptor.eventPlay()
        else if (player.playbackState === MediaPlayer.PausedState)
            adaptor.eventPause()
        else
            adaptor.eventStop()
    }

    property list<QtObject> connections: [
        Connections {
            target: playback.player
            ignoreUnknownSignals: true
            function onPositionChanged() { playback.report() }
            function onDurationChanged() { playback.report() }
            function onPlaybackStateChanged() { playback.announceState() }
        },
        Connections {
            target: playback.adaptor
            ignoreUnknownSignals: true
            function onActionPlay() { playback.player.play() }
            function onActionPause() { playback.player.pause() }
            function onActionStop() { playback.player.stop() }
        },
        Connections {
            target: playback.projectAdaptor
            ignoreUnknownSignals: true
            function onEventStopAll() {
                if (playback.adaptor)
                    playback.adaptor.actionStop()
            }
        }
    ]
}

import QtQuick 2.12
import CContentController 1.0
import "../ui"
import "defaults"

// The view of a video-service block: the player page of the engine's resources folder (the block scene's
// resourcesPath) in the web view component, opened with the address as its encoded query. Once the page
// reports stateLOADED the view hands it the settings as data and creates the player, then follows the
// player's state; the adaptor's actions call the player and raise the events; the project's eventStopAll
// emits actionStop. A control bar plays or pauses and, for lists, channels and users, moves between videos.
Item {
    id: youTubeView

    // The mobile view sets it: the page for mobile platforms.
    property bool mobilePage: false
    readonly property var youTubeDelegate: blockData && blockData.processor
                                           ? blockData.processor.youTubeDelegate : null
    // The delegate's values, or its table's defaults (written by the build) while the view has none.
    readonly property QtObject kindValues: youTubeDelegate ? youTubeDelegate : kindDefaults
    YouTubeDefaults { id: kindDefaults }
    readonly property var adaptor: youTubeDelegate ? youTubeDelegate.scriptAdaptor : null
    readonly property string mWebVideoUrl: kindValues.webVideoUrl
    readonly property bool mLoop: kindValues.loop
    readonly property bool showsControls: typeof block.isControls === "undefined" || block.isControls
    readonly property url pageUrl: youTubeDelegate ? youTubeDelegate.pageUrl(block.resourcesPath, mobilePage)
                                                   : ""
    readonly property bool isList: /list|channel|user/.test(mWebVideoUrl)
    readonly property bool playing: playerState === 1 || playerState === 3
    property int playerState: -2
    property bool playerCreated: false
    readonly property alias webView: webView

    function run(script) {
        webView.runJavascript(script)
    }

    function createPlayer() {
        if (!youTubeDelegate)
            return
        run(youTubeDelegate.playerScript(showsControls))
        playerCreated = true
        statePoll.start()
    }

    function play() {
        run("window.player.playVideo()")
        adaptor.eventPlay()
    }

    function pause() {
        run("window.player.pauseVideo()")
        adaptor.eventPause()
    }

    onShowsControlsChanged: {
        if (playerCreated && controller.appMode === CContentController.Editor)
            createPlayer()
    }
    onMLoopChanged: {
        if (playerCreated)
            run("window.videoVars.loop = " + (mLoop ? 1 : 0) + ";")
    }

    WebView {
        id: webView

        anchors.fill: parent
        anchors.bottomMargin: youTubeView.mobilePage && youTubeView.showsControls ? controlBar.height : 0
        url: youTubeView.pageUrl
    }

    Timer {
        id: loadPoll

        interval: 25
        repeat: true
        running: !youTubeView.playerCreated
        onTriggered: webView.proxyRunJs("window.stateLOADED === true", function (loaded) {
            if (loaded && !youTubeView.playerCreated) {
                loadPoll.stop()
                youTubeView.createPlayer()
            }
        })
    }

    Timer {
        id: statePoll

        interval: 250
        repeat: true
        onTriggered: webView.proxyRunJs("window.STATE", function (state) {
            if (typeof state === "number")
                youTubeView.playerState = state
        })
    }

    // Once the user has pressed in the page, the page drives the player itself and this poll ends.
    Timer {
        id: pressPoll

        interval: 250
        repeat: true
        running: statePoll.running
        onTriggered: webView.proxyRunJs("window.userPRESSED === true", function (pressed) {
            if (pressed)
                pressPoll.stop()
        })
    }

    Connections {
        target: youTubeView.adaptor
        ignoreUnknownSignals: true
        function onActionPlay() { youTubeView.play() }
        function onActionPause() { youTubeView.pause() }
        function onActionStop() {
            youTubeView.run("window.player.stopVideo()")
            youTubeView.adaptor.eventStop()
        }
        function onActionNext() {
            youTubeView.run("window.player.nextVideo()")
            youTubeView.adaptor.eventVideoChanged()
        }
        function onActionPrev() {
            youTubeView.run("window.player.previousVideo()")
            youTubeView.adaptor.eventVideoChanged()
        }
        function onActionPlayAt(index) {
            youTubeView.run("window.player.playVideoAt(" + Math.floor(Number(index)) + ")")
            youTubeView.adaptor.eventVideoChanged()
        }
    }

    Connections {
        target: typeof magazineData !== "undefined" && magazineData ? magazineData.scriptAdaptor : null
        ignoreUnknownSignals: true
        function onEventStopAll() {
            if (youTubeView.adaptor)
                youTubeView.adaptor.actionStop()
        }
    }

    Item {
        id: controlBar

        readonly property color buttonColor: controller.systemColor(
            block.pageItemStyle && block.pageItemStyle.pageItemToolbarButtonColor !== undefined
            ? block.pageItemStyle.pageItemToolbarButtonColor : "white")

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: Math.max(24, youTubeView.height * 0.12)
        visible: youTubeView.showsControls && !block.sizeChanging

        ControlsBg {
            anchors.fill: parent
        }

        Row {
            anchors.centerIn: parent
            height: controlBar.height * 0.8

            TurningButton {
                height: parent.height
                width: controlBar.height * 1.6
                visible: youTubeView.isList
                imageSource: appPaths.urlForResource("viewer/playback/arrow_next.svg")
                imageRotation: 180
                imageColor: controlBar.buttonColor
                onClicked: youTubeView.adaptor.actionPrev()
            }

            TurningButton {
                height: parent.height
                width: height
                imageSource: appPaths.urlForResource(youTubeView.playing ? "viewer/playback/pause.svg"
                                                                         : "viewer/playback/play.svg")
                imageColor: controlBar.buttonColor
                onClicked: youTubeView.playing ? youTubeView.pause() : youTubeView.play()
            }

            TurningButton {
                height: parent.height
                width: controlBar.height * 1.6
                visible: youTubeView.isList
                imageSource: appPaths.urlForResource("viewer/playback/arrow_next.svg")
                imageColor: controlBar.buttonColor
                onClicked: youTubeView.adaptor.actionNext()
            }
        }
    }
}

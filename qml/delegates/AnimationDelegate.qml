import QtQuick 2.12
import CContentController 1.0
import Kestrova.Lottie 1.0
import "../ui"
import "defaults"

// The view of an animation block: the frames of imagesList played frame by frame on a timer at the view's
// frame rate (the delegate's, until SetFrameRate replaces it), forward or, inverted, backward; each round
// ends on the first frame and, while loop is 0 or fewer than loop rounds were played, the next starts
// after 10 ms. Script actions play, stop and step a frame; dragging across the block scrubs the frames;
// a control bar plays forward or backward, pauses and shows the position. A rate of 0 or below starts no
// timer. Each frame change sets the block's content path to the frame's file.
// A list ending in ".json" is one Lottie animation, played by the Lottie item at frameRate (the file's own
// rate at 0) one round at a time: a round ends back on its first frame, play starts from the first frame
// of the direction (the last one inverted), and a file the item refuses shows nothing.
Item {
    id: animationView

    readonly property var animationDelegate: blockData && blockData.processor
                                             ? blockData.processor.animationDelegate : null
    // The delegate's values, or its table's defaults (written by the build) while the view has none.
    readonly property QtObject kindValues: animationDelegate ? animationDelegate : kindDefaults
    AnimationDefaults { id: kindDefaults }
    readonly property var adaptor: animationDelegate ? animationDelegate.scriptAdaptor : null
    readonly property int mFillMode: kindValues.fillMode
    readonly property real mFrameRate: kindValues.frameRate
    readonly property bool mAutoplay: kindValues.autoplay
    readonly property int mLoop: kindValues.loop
    readonly property bool mInverted: kindValues.inverted
    readonly property string mImagesList: kindValues.imagesList
    readonly property var frames: mImagesList.split("\n")
    readonly property bool isLottie: mImagesList.endsWith(".json")
    readonly property bool lottieReady: isLottie && lottie.status === LottieAnimation.Ready
    readonly property int frameCount: isLottie ? lottie.frameCount : frames.length
    readonly property int lastFrame: Math.max(0, frameCount - 1)
    readonly property bool showsControls: typeof block.isControls === "undefined" || block.isControls
    // The rate the timer runs at: the delegate's, until actionSetFrameRate replaces it.
    property real viewFrameRate: mFrameRate
    // The direction of the running round: the delegate's, until a control button chooses one.
    property bool backward: mInverted
    property int currentFrame: 0
    property int previousFrame: 0
    property int rounds: 0
    readonly property bool playing: frameTimer.running || restartTimer.running || lottie.running
    property bool autoplayDone: false

    function frameUrl(index) {
        var file = index >= 0 && index < frames.length ? frames[index] : ""
        return file !== "" ? appPaths.urlForData(file) : ""
    }

    // Starts a round from the current frame: for images nothing at a rate of 0 or below, for a Lottie
    // animation nothing before it has loaded.
    function startTimer() {
        if (isLottie) {
            if (!lottieReady || lottie.running)
                return
            lottie.direction = backward ? LottieAnimation.Reverse : LottieAnimation.Forward
            lottie.gotoAndPlay(currentFrame)
        } else {
            if (viewFrameRate <= 0 || frameTimer.running)
                return
            frameTimer.start()
        }
        if (adaptor)
            adaptor.eventPlay()
    }

    function play(reverse) {
        rounds = 0
        backward = reverse
        if (isLottie && lottieReady && !lottie.running)
            showFrame(reverse ? lastFrame : 0)
        startTimer()
    }

    // Moves to a frame: the image's index, or the Lottie item's frame, which keeps playing if it played.
    function showFrame(frame) {
        if (!isLottie)
            currentFrame = frame
        else if (lottie.running)
            lottie.gotoAndPlay(frame)
        else
            lottie.gotoAndStop(frame)
    }

    // Stops playing and returns to the first frame.
    function stop() {
        var wasPlaying = playing
        frameTimer.stop()
        restartTimer.stop()
        resumeTimer.stop()
        lottie.stop()
        currentFrame = 0
        if (wasPlaying && adaptor)
            adaptor.eventStop()
    }

    function pause() {
        frameTimer.stop()
        restartTimer.stop()
        lottie.pause()
    }

    // The round ends: back to its start, the timer stops by itself and the next round may follow.
    function finishRound() {
        frameTimer.stop()
        showFrame(backward ? lastFrame : 0)
        rounds += 1
        if (adaptor)
            adaptor.eventStop()
        if (mLoop === 0 || rounds < mLoop)
            restartTimer.start()
    }

    function tick() {
        if (backward) {
            if (currentFrame <= 0)
                finishRound()
            else
                currentFrame -= 1
        } else if (currentFrame >= lastFrame) {
            finishRound()
        } else {
            currentFrame += 1
        }
    }

    function frameUp() {
        if (currentFrame < lastFrame)
            showFrame(currentFrame + 1)
        else if (mLoop !== 0)
            showFrame(0)
    }

    function frameDown() {
        if (currentFrame > 0)
            showFrame(currentFrame - 1)
        else if (mLoop !== 0)
            showFrame(lastFrame)
    }

    onCurrentFrameChanged: {
        if (blockData && typeof blockData.setContentFullPath === "function")
            blockData.setContentFullPath(frameUrl(isLottie ? 0 : currentFrame).toString())
        if (adaptor) {
            if (currentFrame > previousFrame)
                adaptor.eventFrameUp()
            else
                adaptor.eventFrameDown()
        }
        previousFrame = currentFrame
    }
    onMFrameRateChanged: viewFrameRate = mFrameRate
    onMInvertedChanged: backward = mInverted

    Timer {
        id: frameTimer

        interval: animationView.viewFrameRate > 0 ? 1000 / animationView.viewFrameRate : 1000
        repeat: true
        onTriggered: animationView.tick()
    }

    Timer {
        id: restartTimer

        interval: 10
        onTriggered: animationView.startTimer()
    }

    // Playing resumes a minute after the last scrub.
    Timer {
        id: resumeTimer

        interval: 60000
        onTriggered: animationView.startTimer()
    }

    Repeater {
        id: frameRepeater

        model: animationView.isLottie ? 0 : animationView.frames.length
        delegate: Image {
            anchors.fill: parent
            source: animationView.frameUrl(index)
            fillMode: animationView.mFillMode
            visible: index === animationView.currentFrame
            onStatusChanged: {
                if (index === 0 && status === Image.Ready && animationView.mAutoplay
                    && !animationView.autoplayDone) {
                    animationView.autoplayDone = true
                    animationView.play(animationView.mInverted)
                }
            }
        }
    }

    LottieAnimation {
        id: lottie

        anchors.fill: parent
        visible: animationView.isLottie
        source: animationView.isLottie ? animationView.frameUrl(0) : ""
        fillMode: animationView.mFillMode
        frameRate: animationView.viewFrameRate > 0 ? animationView.viewFrameRate : 0
        loops: 1
        onStatusChanged: {
            if (status === LottieAnimation.Ready && animationView.mAutoplay && !animationView.autoplayDone) {
                animationView.autoplayDone = true
                animationView.play(animationView.mInverted)
            }
        }
        onCurrentFrameChanged: animationView.currentFrame = currentFrame
        onFinished: animationView.finishRound()
    }

    MouseArea {
        id: scrubArea

        property real pressX: 0
        property bool moved: false

        anchors.fill: parent
        enabled: animationView.frameCount > 1
        propagateComposedEvents: true
        onPressed: {
            pressX = mouse.x
            moved = false
        }
        onPositionChanged: {
            if (Math.abs(mouse.x - pressX) > 5)
                moved = true
            if (!moved)
                return
            animationView.pause()
            resumeTimer.restart()
            var frame = Math.floor(mouse.x / (width / animationView.frameCount))
            animationView.showFrame(Math.max(0, Math.min(animationView.lastFrame, frame)))
        }
        onReleased: mouse.accepted = moved
        onClicked: mouse.accepted = false
    }

    Connections {
        target: animationView.adaptor
        ignoreUnknownSignals: true
        function onActionPlay() { animationView.play(animationView.mInverted) }
        function onActionStop() { animationView.stop() }
        function onActionFrameUp() { animationView.frameUp() }
        function onActionFrameDown() { animationView.frameDown() }
        // A Lottie animation at a rate of 0 or below plays at its file's rate.
        function onActionSetFrameRate(fps) {
            animationView.viewFrameRate = fps
            if (fps <= 0)
                frameTimer.stop()
        }
    }

    Connections {
        target: typeof magazineData !== "undefined" && magazineData ? magazineData.scriptAdaptor : null
        ignoreUnknownSignals: true
        function onEventStopAll() {
            if (animationView.adaptor)
                animationView.adaptor.actionStop()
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
        height: Math.max(24, animationView.height * 0.12)
        visible: animationView.showsControls && !block.sizeChanging
                 && (!animationView.isLottie || animationView.lottieReady)

        ControlsBg {
            anchors.fill: parent
        }

        DelegateSlider {
            x: controlBar.width * 0.05
            anchors.verticalCenter: parent.verticalCenter
            width: controlBar.width * 0.3
            height: controlBar.height * 0.4
            to: Math.max(1, animationView.lastFrame)
            value: animationView.currentFrame
            onSliderValue: animationView.showFrame(Math.round(value))
        }

        Row {
            anchors.centerIn: parent
            height: controlBar.height * 0.8

            TurningButton {
                height: parent.height
                width: height
                imageSource: appPaths.urlForResource("viewer/playback/play.svg")
                imageRotation: 180
                imageColor: controlBar.buttonColor
                onClicked: animationView.play(true)
            }

            TurningButton {
                height: parent.height
                width: height
                imageSource: appPaths.urlForResource("viewer/playback/pause.svg")
                imageColor: controlBar.buttonColor
                onClicked: animationView.pause()
            }

            TurningButton {
                height: parent.height
                width: height
                imageSource: appPaths.urlForResource("viewer/playback/play.svg")
                imageColor: controlBar.buttonColor
                onClicked: animationView.play(false)
            }
        }
    }
}

import QtQuick 2.12

// Hands a control's touch signals (press, press and hold, release, a cancelled press) to the form view,
// which raises the block's item events for them.
Connections {
    ignoreUnknownSignals: true

    function onPressed() { controlsView.reportPress() }
    function onPressAndHold() { controlsView.reportHold() }
    function onReleased() { controlsView.reportRelease() }
    function onCanceled() { controlsView.reportRelease() }
}

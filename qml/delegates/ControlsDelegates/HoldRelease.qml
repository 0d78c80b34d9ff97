import QtQuick 2.12

// The text controls send no release after a press and hold: this passive handler, declared inside such a
// control, reports the release that ends a hold to the form view (the other releases come through
// TouchReports). The control sets held when it reports the hold.
PointHandler {
    property bool held: false

    onActiveChanged: {
        if (active) {
            held = false
        } else if (held) {
            held = false
            controlsView.reportRelease()
        }
    }
}

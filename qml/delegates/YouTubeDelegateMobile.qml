import QtQuick 2.12

// The video-service view of mobile platforms outside the editor: the same view on the mobile player page,
// with room left at the bottom for the control bar while the block shows its controls.
YouTubeDelegate {
    mobilePage: true
}

// Stand-ins for the objects the player root gives the start screen: every download it asks for is
// recorded, and the live-preview receiver's signals are emitted by the test.
import QtQml 2.12
QtObject {
    property QtObject viewer: QtObject {
        property int viewerState: 0
        property int viewerProgress: 0
        property var downloads: []
        property int aborts: 0
        function downloadFile(file, date) { downloads = downloads.concat([file + " " + date]) }
        function downloadAbort() { aborts = aborts + 1; viewerState = 4 }
        function resetViewerState() { viewerState = 0 }
        function whenPreLoaded() {}
        function loadFile(file, force) {}
    }
    property QtObject downloadManager: QtObject {
        property var previewList: [["http://127.0.0.1:9/live/one.oka", "/tmp/one.oka", "10", "1700000000"]]
        property var cloudList: []
        function okaUsedMb() { return 0 }
        function doClearDownloads() {}
    }
    property QtObject importer: QtObject {
        property var trusted: []
        property int resets: 0
        signal readyToGetFile(string fileUrl, string deviceID, bool isDeviceTrusted)
        signal connectionEstablished(string ip)
        signal connectionAborted(string ip)
        function addTrustedDevice(id) { trusted = trusted.concat([id]) }
        function countTrustedDevices() { return trusted.length }
        function clearTrustedDevice() { trusted = [] }
        function resetTimeStamp() { resets = resets + 1 }
        function getDeviceName() { return "device" }
    }
    property QtObject controller: QtObject {
        function clearCompanionData() {}
        function displayFont() { return "Sans" }
    }
}

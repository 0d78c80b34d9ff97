import QtQml 2.12

// File storage. This system stores nothing: uploads and downloads do nothing and no result follows.
QtObject {
    property bool running: false

    signal completed(bool success, string url)
    signal error(int code, string message)

    function upload(localFile, remotePath) {
    }

    function download(remotePath, localFile) {
    }
}

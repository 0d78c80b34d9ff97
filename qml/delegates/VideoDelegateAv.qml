import QtQuick 2.12

// The video view under the name the engine gives the second media back-end (chosen for the "DXVA" and
// "D3D11" renderers on Windows): the same view, as this system plays every video through one back-end.
VideoDelegate {
}

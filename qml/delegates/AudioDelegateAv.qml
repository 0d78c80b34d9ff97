import QtQuick 2.12

// The audio view under the name the engine gives the second media back-end (chosen for the "DXVA" and
// "D3D11" renderers on Windows): the same view, as this system plays all media through one back-end.
AudioDelegate {
}

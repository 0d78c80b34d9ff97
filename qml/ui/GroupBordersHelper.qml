import QtQuick 2.12

// The group's part in moving and resizing by its bounding box: always allowed, nothing to prepare.
QtObject {
    id: groupBordersHelper

    function moveResizeEnabled() {
        return true
    }

    function initMoveHandler() {
    }
}

import QtQuick 2.12

// Stand-in for the group scene: places the group from its geometry and fills its background colour;
// the blocks inside are not shown yet. The full scene (frame, scrolling, card layout) replaces it.
PageItemStandIn {
    id: blockGroup
}

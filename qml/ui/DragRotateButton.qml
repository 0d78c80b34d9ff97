import QtQuick 2.12

// Stand-in for an editor handle of a selected page item: the frame places it; it does nothing yet.
Item {
    property string handle: ""

    width: 10
    height: 10
}

import QtQuick 2.12

// The widget view of a block whose kind has no view: an empty item of the block's size.
Item {
}

import QtQuick 2.12

// Stand-in: the page-item frame loads this part; it does nothing yet.
Item {
}

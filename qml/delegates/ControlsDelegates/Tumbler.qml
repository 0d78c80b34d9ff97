import QtQuick 2.12
import QtQuick.Controls 2.12

// A tumbler over the items; where it stops becomes the current index, then the item's text and a click
// are reported.
Tumbler {
    id: control

    model: controlsView.shownItems
    visibleItemCount: controlsView.mTumblerVisible
    currentIndex: Math.max(0, Math.floor(controlsView.shownIndex))
    font: controlsView.mFont
    onMovingChanged: {
        if (moving || !controlsView.adaptor)
            return
        controlsView.chooseIndex(currentIndex)
        controlsView.adaptor.eventToggled()
    }

    delegate: Text {
        text: modelData
        font: control.font
        color: index === control.currentIndex ? controlsView.mSelectedFontColor : controlsView.mFontColor
        opacity: 1.0 - Math.abs(Tumbler.displacement) / (control.visibleItemCount / 2)
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}

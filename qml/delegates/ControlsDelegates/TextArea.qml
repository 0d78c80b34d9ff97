import QtQuick 2.12
import QtQuick.Controls 2.12

// A multi-line text area in a scrolling view: input hints by the input hint; the typed text goes to the
// adaptor, focus and editing are reported.
ScrollView {
    id: view

    function forceActiveFocus() { area.forceActiveFocus() }

    TextArea {
        id: area

        property string textAtStart: ""

        text: controlsView.shownText
        font: controlsView.mFont
        color: controlsView.mFontColor
        placeholderText: controlsView.mPlaceholder
        readOnly: controlsView.mReadOnly
        selectByMouse: controlsView.mSelectByMouse
        inputMethodHints: controlsView.inputHints
        wrapMode: TextEdit.Wrap
        horizontalAlignment: controlsView.mHorizontalAlignment
        onTextChanged: {
            if (length > controlsView.mMaxTextLength)
                remove(controlsView.mMaxTextLength, length)
            else if (activeFocus)
                controlsView.typed(text)
        }
        onActiveFocusChanged: {
            if (activeFocus)
                textAtStart = text
            controlsView.focusChanged(activeFocus, text)
        }
        onEditingFinished: controlsView.editingFinished(textAtStart, text)
        Keys.onReturnPressed: {
            if (controlsView.adaptor)
                controlsView.adaptor.eventReturnPressed()
            event.accepted = false
        }

        background: ControlBackground {
            on: area.activeFocus
        }

        onPressAndHold: holdRelease.held = true

        TouchReports { target: area }
        HoldRelease { id: holdRelease }
    }
}

import QtQuick 2.12
import CContentController 1.0
import Enums 1.0
import "defaults"

// The view of a form-control block: it mirrors the delegate (or, while the block shows a table row, the
// row's value), resolves the block style's control colours and the body font, and loads the control view
// of ControlsDelegates/ that controlType names (check box, combo box, radio button and spin box have
// none). The control views read what they need by name from this item and hand the user's changes to the
// adaptor's action slots through its functions, so a user's change is a script value like a script's.
Item {
    id: controlsView

    readonly property var controlsDelegate: blockData && blockData.processor
                                            ? blockData.processor.controlsDelegate : null
    // The delegate's values, or its table's defaults (written by the build) while the view has none.
    readonly property QtObject kindValues: controlsDelegate ? controlsDelegate : kindDefaults
    ControlsDefaults { id: kindDefaults }
    readonly property var adaptor: controlsDelegate ? controlsDelegate.scriptAdaptor : null
    readonly property var blockStyle: block.pageItemStyle
    readonly property var bodyFont: blockStyle ? blockStyle.font : null
    readonly property real pixelRatio: block.pixelRatio
    readonly property bool interactive: block.mInteractive
    // Without a delegate the view shows no control and no label, not the table's new button.
    readonly property int controlType: controlsDelegate ? controlsDelegate.controlType : -1
    readonly property string controlFile: fileOf(controlType)
    readonly property alias control: controlLoader.item
    // A click or release reported and not yet raised.
    property bool clickPending: false
    property bool releasePending: false

    // What the control shows: the table value while the block shows a table row.
    readonly property bool tableConnect: block.tableConnect
    readonly property string shownText: tableConnect ? block.tableValue
                                                     : kindValues.text
    readonly property string shownLabel: tableConnect ? block.tableValue
                                                      : (controlsDelegate ? controlsDelegate.label : "")
    readonly property real shownIndex: tableConnect
                                       ? parseFloat(block.tableValue)
                                       : kindValues.controlCurrentIndex
    readonly property var shownItems: tableConnect ? block.tableValue.split("\n")
                                                   : (controlsDelegate && controlsDelegate.model !== ""
                                                      ? controlsDelegate.model.split("\n") : [])
    readonly property bool shownChecked: tableConnect
                                         ? block.tableValue === "true" || block.tableValue === "1"
                                         : kindValues.checked

    readonly property bool mCheckable: kindValues.buttonCheckable
    readonly property bool mExclusive: kindValues.exclusive
    readonly property real mMinimum: kindValues.minimumValue
    readonly property real mMaximum: kindValues.maximumValue
    readonly property real mStep: kindValues.stepSize
    readonly property int mOrientation: kindValues.controlOrientation
    readonly property url mButtonImage: imageUrl(kindValues.buttonImage)
    readonly property url mButtonSelectedImage: imageUrl(kindValues.buttonSelectedImage)
    readonly property bool mReadOnly: kindValues.readOnly
    readonly property bool mSelectByMouse: kindValues.selectByMouse
    readonly property bool mOkButton: kindValues.okButton
    readonly property bool mCancelButton: kindValues.cancelButton
    readonly property string mPlaceholder: kindValues.placeholderText
    readonly property int mInputMask: kindValues.inputMask
    readonly property string mInputValidator: kindValues.inputValidator
    readonly property int mMaxTextLength: kindValues.maxTextLength
    readonly property int inputHints: inputHintsOf(mInputMask)

    // The look of the block's style.
    readonly property color mColor: fillColor("controlColor")
    readonly property color mSelectedColor: fillColor("controlSelectedColor")
    readonly property color mSelectedFontColor: lineColor("controlSelectedFontColor")
    readonly property color mBorderColor: lineColor("controlBorderColor")
    readonly property color mBorderSelectedColor: lineColor("controlBorderSelectedColor")
    readonly property color mSliderColor: fillColor("controlSliderColor")
    readonly property color mSliderSelectedColor: fillColor("controlSliderSelectedColor")
    readonly property color mOverColor: fillColor("controlOverColor")
    readonly property color mOverFontColor: lineColor("controlOverFontColor")
    readonly property color mOverBorderColor: lineColor("controlOverBorderColor")
    readonly property color mOverSliderColor: fillColor("controlOverSliderColor")
    readonly property color mOverColorize: fillColor("controlOverColorize")
    readonly property color mColorize: fillColor("controlColorize")
    readonly property color mColorizeSelected: fillColor("controlColorizeSelected")
    readonly property color mFontColor: lineColor("", bodyFont ? bodyFont.color : "label")
    readonly property real mBorderSize: styleValue("controlBorderSize", 0)
                                        * (block.magazineItem ? block.magazineItem.pixelDensity : 1)
    readonly property real mRadius: styleValue("controlRadius", 0)
    readonly property int mButtonImagePlace: styleValue("controlButtonImagePlace", Qt.AlignLeft)
    readonly property int mButtonImageAlign: styleValue("controlButtonImageAlign", Qt.AlignLeft)
    readonly property real mButtonImageSize: styleValue("controlButtonImageSize", 1)
    readonly property real mButtonImagePadding: styleValue("controlButtonImagePadding", 0)
    readonly property real mSliderSize: styleValue("controlSliderSize", 0.05)
    readonly property int mTumblerVisible: styleValue("controlTumblerVisible", 3)
    readonly property bool mSeparator: styleValue("controlSeparator", true)
    readonly property real mInnerPadding: styleValue("controlInnerPadding", 0) * Math.min(width, height)
    readonly property font mFont: Qt.font({
        "family": bodyFont ? bodyFont.family : "",
        "pointSize": Math.max(1, (bodyFont ? bodyFont.size : 12) * pixelRatio),
        "weight": bodyFont ? bodyFont.weight : Font.Normal,
        "letterSpacing": bodyFont ? bodyFont.letterspacing : 0,
        "capitalization": bodyFont ? bodyFont.capitalization : Font.MixedCase,
        "underline": bodyFont ? bodyFont.underline : false,
        "italic": bodyFont ? bodyFont.italic : false
    })
    readonly property int mHorizontalAlignment: bodyFont ? bodyFont.horizontalAlignment & 0x0f
                                                         : Text.AlignLeft
    readonly property int mVerticalAlignment: bodyFont ? bodyFont.verticalAlignment & 0xf0 : Text.AlignVCenter
    readonly property int mWrapMode: bodyFont ? bodyFont.wrapMode : Text.WordWrap

    function fileOf(type) {
        switch (type) {
        case Enums.Button: return "Button.qml"
        case Enums.Dial: return "Dial.qml"
        case Enums.Slider: return "Slider.qml"
        case Enums.TextArea: return "TextArea.qml"
        case Enums.TextField: return "TextField.qml"
        case Enums.Tumbler: return "Tumbler.qml"
        case Enums.ListView: return "List.qml"
        case Enums.ImageButton: return "ImageButton.qml"
        case Enums.Switch: return "Switch.qml"
        case Enums.MsgBox: return "MessageBox.qml"
        default: return ""
        }
    }

    function imageUrl(file) { return file !== "" ? appPaths.urlForData(file) : "" }

    function styleValue(name, fallback) {
        return blockStyle && blockStyle[name] !== undefined ? blockStyle[name] : fallback
    }

    // A colour text (a colour or a system colour name) as a colour; black when it names none.
    function colourOf(text) {
        return Qt.lighter(controller.systemColor(String(text)), 1.0) || Qt.rgba(0, 0, 0, 1)
    }

    // A font or border colour of the style; drawn at a quarter while the block is not interactive.
    function lineColor(name, value) {
        var c = colourOf(name !== "" ? styleValue(name, "transparent") : value)
        return interactive ? c : Qt.rgba(c.r, c.g, c.b, 0.25)
    }

    // A fill colour of the style; a visible one is tinted while the block is not interactive.
    function fillColor(name) {
        var c = colourOf(styleValue(name, "transparent"))
        return interactive || c.a === 0 ? c : Qt.tint(c, "#66888888")
    }

    // The input-method hints of the text controls: never an automatic capital, plus the kind of input.
    function inputHintsOf(mask) {
        console.log("getInputMask", mask)
        var hints = Qt.ImhNoAutoUppercase
        switch (mask) {
        case Enums.Numbers: return hints | Qt.ImhDigitsOnly
        case Enums.Email: return hints | Qt.ImhEmailCharactersOnly
        case Enums.URL: return hints | Qt.ImhUrlCharactersOnly
        case Enums.Phone: return hints | Qt.ImhDialableCharactersOnly
        case Enums.Date: return hints | Qt.ImhDate
        case Enums.Time: return hints | Qt.ImhTime
        default: return hints
        }
    }

    // The block's item events of the user's touches, raised later in the event loop: a press, a hold, and
    // a release, which a click (when there is one) comes just before.
    function reportPress() { Qt.callLater(raisePress) }
    function reportHold() { Qt.callLater(raiseHold) }
    function reportRelease() {
        releasePending = true
        Qt.callLater(raiseRelease)
    }
    function reportClick() {
        clickPending = true
        reportRelease()
    }

    function raisePress() { block.eventItemPressedSignal() }
    function raiseHold() {
        if (block.scriptAdaptor)
            block.scriptAdaptor.eventItemHold()
    }
    function raiseRelease() {
        if (clickPending)
            block.eventItemClickedSignal()
        if (releasePending) {
            // The page releases its pressed blocks with their events; a block that took no press
            // (without action) raises its release here.
            var pressed = block.pageItemData && block.pageItemData.pressed
            block.eventItemReleasedSignal()
            if (!pressed && block.scriptAdaptor)
                block.scriptAdaptor.eventItemReleased()
        }
        clickPending = false
        releasePending = false
    }

    // A click on a button, image button or switch: checkable ones check or uncheck through the adaptor.
    function buttonClicked() {
        if (adaptor && mCheckable) {
            if (shownChecked)
                adaptor.doActionUnCheck()
            else
                adaptor.doActionCheck()
        }
        reportClick()
    }

    function chooseIndex(index) {
        if (adaptor && index !== shownIndex) {
            adaptor.doActionSetIndex(index)
            reportClick()
        }
    }

    // A value of a slider or dial, with two decimals, when it differs from the current index.
    function chooseValue(value) {
        var rounded = Number(value.toFixed(2))
        if (adaptor && rounded !== shownIndex)
            adaptor.doActionSetIndex(rounded)
    }

    // A text the user typed that differs from the shown one.
    function typed(text) {
        if (!adaptor || text === shownText)
            return
        adaptor.doActionSetText(text)
        adaptor.eventToggled()
    }

    function focusChanged(hasFocus, text) {
        if (!controlsDelegate || !adaptor)
            return
        controlsDelegate.setActiveFocus(hasFocus)
        if (hasFocus) {
            controlsDelegate.setText(text)
            adaptor.eventFocusIn()
        } else {
            adaptor.eventFocusOut()
        }
    }

    function editingFinished(textAtStart, text) {
        if (!controlsDelegate || !adaptor)
            return
        controlsDelegate.setText(text)
        if (text !== textAtStart)
            adaptor.eventEditingFinishedChanged()
        adaptor.eventEditingFinished()
    }

    function acceptableChanged(acceptable) {
        if (!controlsDelegate || !adaptor)
            return
        controlsDelegate.setAcceptableInput(acceptable)
        adaptor.eventAcceptableChanged()
    }

    // The message box's answer, then the block hides itself.
    function answered(accepted) {
        if (adaptor) {
            if (accepted)
                adaptor.eventAccepted()
            else
                adaptor.eventRejected()
        }
        if (block.scriptAdaptor)
            block.scriptAdaptor.actionHide()
    }

    enabled: block.mScale > 0

    // A checked button, image button or switch of the exclusive group unchecks the rest of the group.
    onShownCheckedChanged: {
        if (shownChecked && mExclusive && blockData && (controlType === Enums.Button
                                                        || controlType === Enums.ImageButton
                                                        || controlType === Enums.Switch))
            blockData.setControlsExlusive()
    }

    Loader {
        id: controlLoader
        anchors.fill: parent
        anchors.margins: controlsView.mInnerPadding
        source: controlsView.controlFile !== "" ? "ControlsDelegates/" + controlsView.controlFile : ""
    }

    Connections {
        target: controlsView.adaptor
        ignoreUnknownSignals: true
        function onActionForceActiveFocus() {
            if (controlLoader.item)
                controlLoader.item.forceActiveFocus()
        }
    }
}

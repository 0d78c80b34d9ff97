import QtQuick 2.12
import "defaults"

// The view of a component block: the component's keyed rows are the block's item list. It offers the row
// functions over that list and applies the adaptor's row actions to it; the component's title stands in
// the block.
Item {
    id: componentView

    readonly property var componentDelegate: blockData && blockData.processor
                                             ? blockData.processor.componentDelegate : null
    // The delegate's values, or its table's defaults (written by the build) while the view has none.
    readonly property QtObject kindValues: componentDelegate ? componentDelegate : kindDefaults
    ComponentDefaults { id: kindDefaults }
    readonly property var adaptor: componentDelegate ? componentDelegate.scriptAdaptor : null
    readonly property var dataModel: blockData && blockData.processor ? blockData.processor.mapModel : null
    readonly property string mComponentName: kindValues.componentName
    readonly property string mComponentTitle: kindValues.componentTitle
    readonly property bool mComponentEditable: kindValues.componentEditable
    readonly property int mStatus: kindValues.status
    readonly property int mError: kindValues.error
    readonly property string mStatusMsg: kindValues.statusMsg
    readonly property string mErrorMsg: kindValues.errorMsg

    function getValueByKey(key) { return dataModel ? dataModel.getValueByKey(key) : "" }
    function setValueByKey(key, value) {
        if (dataModel)
            dataModel.setValueByKey(key, value)
    }
    function getFileByKey(key) { return dataModel ? dataModel.getFileByKey(key) : "" }
    // Adds a row only while no row has the key.
    function addRow(key, value) {
        if (dataModel)
            dataModel.addRow(key, value)
    }
    function removeRow(key) {
        if (dataModel)
            dataModel.removeRow(key)
    }
    function clearModel() {
        if (dataModel)
            dataModel.clearModel()
    }

    Text {
        anchors.centerIn: parent
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        text: componentView.mComponentTitle
    }

    Connections {
        target: componentView.adaptor
        ignoreUnknownSignals: true
        function onActionSetValueByKey(key, value) { componentView.setValueByKey(key, value) }
        function onActionAddRow(key, value) { componentView.addRow(key, value) }
        function onActionRemoveRow(key) { componentView.removeRow(key) }
    }
}

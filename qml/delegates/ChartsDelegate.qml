import QtQuick 2.12
import "ChartsDelegates"
import "defaults"

// The view of a chart block: mirrors the chart settings, the block's body font and the chart model, and
// loads the scene of the chart type from ChartsDelegates/ (over the default table while the block has no
// data source). The scenes read the m... properties, chartModel,
// qmlModel and seriesNames by name from this view.
Item {
    id: chartsView

    readonly property var processor: blockData && blockData.processor ? blockData.processor : null
    readonly property var chartsDelegate: processor ? processor.chartsDelegate : null
    // The delegate's values, or its table's defaults (written by the build) while the view has none.
    readonly property QtObject kindValues: chartsDelegate ? chartsDelegate : kindDefaults
    ChartsDefaults { id: kindDefaults }
    readonly property var chartModel: processor ? processor.chartModel : null
    // Without a data source the chart shows the default table: its axes and the default series.
    readonly property bool hasDataSource: !!(blockData && (blockData.database || blockData.parseQueryId))
    readonly property var qmlModel: !hasDataSource ? defaultTable : processor ? processor.qmlModel : null

    readonly property int mChartType: kindValues.chartType
    readonly property int mLegendAlignment: kindValues.legendAlignment
    readonly property bool mLegendVisible: kindValues.legendVisible
    readonly property int mLineWidth: kindValues.lineWidth
    readonly property real mHoleSize: kindValues.holeSize
    readonly property int mAngle: kindValues.angle
    readonly property bool mYAxis: kindValues.yAxis
    readonly property bool mXAxis: kindValues.xAxis
    readonly property bool mYLabelVisible: kindValues.yLabelVisible
    readonly property bool mXLabelVisible: kindValues.xLabelVisible
    readonly property bool mYGridVisible: kindValues.yGridVisible
    readonly property bool mXGridVisible: kindValues.xGridVisible
    readonly property int mLabelSize: kindValues.labelSize

    readonly property var bodyFont: block.pageItemStyle ? block.pageItemStyle.font : null
    readonly property color mFontColor: bodyFont ? controller.systemColor(bodyFont.color) : "black"
    readonly property string mFontFamily: bodyFont ? bodyFont.family : ""
    readonly property real mFontSize: Math.max(1, (bodyFont ? bodyFont.size : 12) * block.pixelRatio)
    readonly property int mFontWeight: bodyFont ? bodyFont.weight : Font.Normal
    readonly property int mFontCapitalization: bodyFont ? bodyFont.capitalization : Font.MixedCase

    // The scene file of each chart type, in the order of CChartModel::ChartType.
    readonly property var sceneFiles: ["LineChart.qml", "ScatterChart.qml", "SplineChart.qml", "PieChart.qml",
        "HBarChart.qml", "VBarChart.qml", "HPercentBarChart.qml", "VPercentBarChart.qml", "HStackedBar.qml",
        "VStackedBar.qml"]
    readonly property string sceneFile: mChartType >= 0 && mChartType < sceneFiles.length
                                        ? "ChartsDelegates/" + sceneFiles[mChartType] : ""
    readonly property bool ready: chartLoader.status === Loader.Ready
    readonly property bool loaded: true
    readonly property bool resizingByHand: block.isResizing === true
    // Set while the size changes in the editor; the scene follows 500 ms after the last change.
    property bool sizeChanging: false

    function whenSizeChanges() {
        if (block.inPlayMode === true || !block.inEditor)
            return
        sizeTimer.restart()
        if (!resizingByHand)
            sizeChanging = true
    }

    objectName: "chartsDelegate"
    onWidthChanged: whenSizeChanges()
    onHeightChanged: whenSizeChanges()
    onResizingByHandChanged: {
        if (resizingByHand)
            sizeTimer.stop()
    }

    DefaultChartTable {
        id: defaultTable
    }

    Timer {
        id: sizeTimer
        interval: 500
        onTriggered: chartsView.sizeChanging = false
    }

    Loader {
        id: chartLoader
        objectName: "chartLoader"

        readonly property bool follows: !chartsView.resizingByHand && !chartsView.sizeChanging
        x: follows ? -anchorsMargin : x
        y: follows ? -anchorsMargin : y
        width: follows ? chartsView.width + 2 * anchorsMargin : width
        height: follows ? chartsView.height + 2 * anchorsMargin : height
        readonly property real anchorsMargin: status === Loader.Ready && item && item.margins ? item.margins.left
                                                                                               : 0
        asynchronous: block.enableAsync === true
        source: chartsView.sceneFile
    }
}

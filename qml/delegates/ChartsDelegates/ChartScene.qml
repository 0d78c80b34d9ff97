import QtQuick 2.12
import QtCharts 2.3

// The part every chart scene shares: a chart view without animation, its legend as the chart view's
// settings say, and the series names and colours of the chart model (ten entries: entry i holds the chart
// model's value at row i, column 0, and its colour i). Reads the m... properties, chartModel and qmlModel
// of ChartsDelegate by name; a scene fills its series in refresh().
ChartView {
    id: chartScene

    property var seriesNames: []
    readonly property var tableModel: qmlModel

    // Whether the text holds a digit: only such values count as numbers.
    function hasDigit(value) {
        return /[0-9]/.test(String(value))
    }

    function cell(row, column) {
        return tableModel ? tableModel.get(row, column) : undefined
    }

    function rowCount() {
        return tableModel ? tableModel.rowCount() : 0
    }

    function columnCount() {
        return tableModel ? tableModel.columnCount() : 0
    }

    function updateNames() {
        var names = []
        for (var i = 0; i < 10; ++i) {
            names.push({
                name: chartModel ? String(chartModel.data(i, 0) === undefined ? "" : chartModel.data(i, 0)) : "",
                color: chartModel && i < chartModel.colors.length ? chartModel.colors[i] : ""
            })
        }
        seriesNames = names
    }

    function refresh() {
    }

    antialiasing: true
    animationOptions: ChartView.NoAnimation
    backgroundColor: "transparent"
    legend.alignment: mLegendAlignment
    legend.visible: mLegendVisible
    legend.labelColor: mFontColor
    legend.font.family: mFontFamily
    legend.font.pointSize: mFontSize
    legend.font.weight: mFontWeight
    legend.font.capitalization: mFontCapitalization

    onSeriesNamesChanged: refresh()
    Component.onCompleted: updateNames()

    Connections {
        target: chartModel
        ignoreUnknownSignals: true
        function onDataChanged() { chartScene.updateNames() }
        function onModelReset() { chartScene.updateNames() }
        function onColorsChanged() { chartScene.updateNames() }
        function onRowCountChanged() { chartScene.updateNames() }
    }

    Connections {
        target: chartScene.tableModel
        ignoreUnknownSignals: true
        function onModelReset() { chartScene.refresh() }
    }
}

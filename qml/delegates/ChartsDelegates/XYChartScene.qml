import QtQuick 2.12
import QtCharts 2.3

// The line, spline and scatter scenes: one series of seriesType per table column from the third to the
// third from last, x from column 1; a series shows only when every value of its column holds a digit.
ChartScene {
    id: xyScene

    property int seriesType: ChartView.SeriesTypeLine
    readonly property bool hasWidth: seriesType !== ChartView.SeriesTypeScatter
    // The view's line width, held here so that the scene can follow its changes.
    readonly property int lineWidth: mLineWidth

    function refresh() {
        removeAllSeries()
        var rows = rowCount()
        if (!tableModel || tableModel.emptyColumn(1))
            return
        var anyVisible = false
        var index = 0
        for (var column = 2; column <= columnCount() - 3; ++column, ++index) {
            var entry = seriesNames.length > index ? seriesNames[index] : {name: "", color: ""}
            var series = createSeries(seriesType, entry.name, xAxis, yAxis)
            var complete = true
            for (var row = 0; row < rows; ++row) {
                var y = cell(row, column)
                complete = complete && hasDigit(y)
                series.append(Number(cell(row, 1)) || 0, Number(y) || 0)
            }
            if (entry.color !== "")
                series.color = entry.color
            if (hasWidth)
                series.width = lineWidth
            series.visible = complete
            anyVisible = anyVisible || complete
        }
        if (anyVisible && rows !== 1) {
            xAxis.min = tableModel.getMinX()
            xAxis.max = tableModel.getMaxX()
            yAxis.min = tableModel.getMinY()
            yAxis.max = tableModel.getMaxY()
        }
    }

    onLineWidthChanged: {
        if (!hasWidth)
            return
        for (var i = 0; i < count; ++i)
            series(i).width = lineWidth
    }

    ValueAxis {
        id: xAxis
        visible: mXAxis
        labelsVisible: mXLabelVisible
        gridVisible: mXGridVisible
        labelsColor: mFontColor
        labelsFont.family: mFontFamily
        labelsFont.weight: mFontWeight
        labelsFont.capitalization: mFontCapitalization
        labelsFont.pointSize: Math.max(1, mLabelSize)
    }

    ValueAxis {
        id: yAxis
        visible: mYAxis
        labelsVisible: mYLabelVisible
        gridVisible: mYGridVisible
        labelsColor: mFontColor
        labelsFont.family: mFontFamily
        labelsFont.weight: mFontWeight
        labelsFont.capitalization: mFontCapitalization
        labelsFont.pointSize: Math.max(1, mLabelSize)
    }
}

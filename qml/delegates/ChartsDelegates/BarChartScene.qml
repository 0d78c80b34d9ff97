import QtQuick 2.12
import QtCharts 2.3

// The bar scenes: the categories are the values of column 1; one bar set per column from the third on,
// named by its column number and filled with the table model's values for bars, up to the first column
// without one value per row. The value axis ends at 100 (percent), at the stacked maximum (stacked) or at
// the table's maximum (plain).
ChartScene {
    id: barScene

    property int seriesType: ChartView.SeriesTypeBar
    // "plain", "percent" or "stacked".
    property string barKind: "plain"
    readonly property bool horizontal: seriesType === ChartView.SeriesTypeHorizontalBar
                                       || seriesType === ChartView.SeriesTypeHorizontalPercentBar
                                       || seriesType === ChartView.SeriesTypeHorizontalStackedBar

    function refresh() {
        removeAllSeries()
        if (!tableModel || tableModel.emptyColumn(2) || tableModel.emptyColumn(1))
            return
        var rows = rowCount()
        var categories = []
        for (var row = 0; row < rows; ++row)
            categories.push(String(cell(row, 1)))
        categoryAxis.categories = categories
        valueAxis.min = 0
        valueAxis.max = barKind === "percent" ? 100
                      : barKind === "stacked" ? tableModel.getMaxYForStackedBar() : tableModel.getMaxY()
        var series = horizontal ? createSeries(seriesType, "", valueAxis, categoryAxis)
                                : createSeries(seriesType, "", categoryAxis, valueAxis)
        for (var column = 2, index = 0; column < columnCount(); ++column, ++index) {
            var values = tableModel.getValuesToBars(column)
            if (values.length !== rows)
                break
            var entry = seriesNames.length > index ? seriesNames[index] : {name: String(column), color: ""}
            var set = series.append(entry.name !== "" ? entry.name : String(column), values)
            if (entry.color !== "")
                set.color = entry.color
        }
    }

    BarCategoryAxis {
        id: categoryAxis
        visible: horizontal ? mYAxis : mXAxis
        labelsVisible: horizontal ? mYLabelVisible : mXLabelVisible
        gridVisible: horizontal ? mYGridVisible : mXGridVisible
        labelsColor: mFontColor
        labelsFont.family: mFontFamily
        labelsFont.weight: mFontWeight
        labelsFont.capitalization: mFontCapitalization
        labelsFont.pointSize: Math.max(1, mLabelSize)
    }

    ValueAxis {
        id: valueAxis
        visible: horizontal ? mXAxis : mYAxis
        labelsVisible: horizontal ? mXLabelVisible : mYLabelVisible
        gridVisible: horizontal ? mXGridVisible : mYGridVisible
        labelsColor: mFontColor
        labelsFont.family: mFontFamily
        labelsFont.weight: mFontWeight
        labelsFont.capitalization: mFontCapitalization
        labelsFont.pointSize: Math.max(1, mLabelSize)
    }
}

import QtQuick 2.12
import QtCharts 2.3

// The horizontal percent bar chart scene.
BarChartScene {
    seriesType: ChartView.SeriesTypeHorizontalPercentBar
    barKind: "percent"
}

import QtQuick 2.12
import QtCharts 2.3

// The vertical stacked bar chart scene.
BarChartScene {
    seriesType: ChartView.SeriesTypeStackedBar
    barKind: "stacked"
}

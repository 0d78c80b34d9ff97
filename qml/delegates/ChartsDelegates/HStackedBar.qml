import QtQuick 2.12
import QtCharts 2.3

// The horizontal stacked bar chart scene.
BarChartScene {
    seriesType: ChartView.SeriesTypeHorizontalStackedBar
    barKind: "stacked"
}

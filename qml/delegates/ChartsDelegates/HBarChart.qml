import QtQuick 2.12
import QtCharts 2.3

// The horizontal bar chart scene.
BarChartScene {
    seriesType: ChartView.SeriesTypeHorizontalBar
}

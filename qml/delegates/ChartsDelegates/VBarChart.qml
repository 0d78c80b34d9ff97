import QtQuick 2.12
import QtCharts 2.3

// The vertical bar chart scene.
BarChartScene {
    seriesType: ChartView.SeriesTypeBar
}

import QtQuick 2.12
import QtCharts 2.3

// The scatter chart scene.
XYChartScene {
    seriesType: ChartView.SeriesTypeScatter
}

// The chart view on a chart block with a data source, under a display: the scene it loads for each chart
// type; without a data source, the axes and the default series. The scenes themselves need the Qt Charts
// QML module; without it the checks of a loaded scene are skipped.
#include "blockdata/cblockprocessor.h"
#include "cblocksceneharness.h"
#include "blockdata/cchartmodel.h"
#include "kinds/charts/cchartsdelegate.h"
#include "cfaketablesource.h"
#include "blockdata/cqmltablemodel.h"

#include <QDir>
#include <QLibraryInfo>
#include <QQmlExpression>
#include <QQuickItem>

#include <memory>

class TestChartViews : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(CBlockSceneHarness::startEngine()); }
    void cleanup() { m_harness.close(); }

    void sceneOfType_data();
    void sceneOfType();
    void pieSlices_data();
    void pieSlices();
    void withoutDataSource_data();
    void withoutDataSource();

private:
    static bool hasChartsModule()
    {
        return QDir(QLibraryInfo::location(QLibraryInfo::Qml2ImportsPath)).exists(QStringLiteral("QtCharts"));
    }

    // The value of a QML expression evaluated in the loaded chart scene.
    QVariant inScene(const QString &expression)
    {
        auto *scene = m_harness.view()->findChild<QObject *>(QStringLiteral("chartLoader"))
                          ->property("item").value<QObject *>();
        if (!scene)
            return QVariant();
        QQmlExpression evaluated(qmlContext(scene), scene, expression);
        return evaluated.evaluate();
    }

    CBlockSceneHarness m_harness;
};

void TestChartViews::sceneOfType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("scene");
    QTest::newRow("line") << int(CChartModel::LineChart) << "ChartsDelegates/LineChart.qml";
    QTest::newRow("scatter") << int(CChartModel::ScatterChart) << "ChartsDelegates/ScatterChart.qml";
    QTest::newRow("spline") << int(CChartModel::SplineChart) << "ChartsDelegates/SplineChart.qml";
    QTest::newRow("pie") << int(CChartModel::PieChart) << "ChartsDelegates/PieChart.qml";
    QTest::newRow("horizontal bars") << int(CChartModel::HBarChart) << "ChartsDelegates/HBarChart.qml";
    QTest::newRow("vertical bars") << int(CChartModel::VBarChart) << "ChartsDelegates/VBarChart.qml";
    QTest::newRow("horizontal percent") << int(CChartModel::HPercentBarChart)
                                        << "ChartsDelegates/HPercentBarChart.qml";
    QTest::newRow("vertical percent") << int(CChartModel::VPercentBarChart)
                                      << "ChartsDelegates/VPercentBarChart.qml";
    QTest::newRow("horizontal stacked") << int(CChartModel::HStackedBar) << "ChartsDelegates/HStackedBar.qml";
    QTest::newRow("vertical stacked") << int(CChartModel::VStackedBar) << "ChartsDelegates/VStackedBar.qml";
    QTest::newRow("outside the table") << 10 << "";
}

void TestChartViews::sceneOfType()
{
    QFETCH(int, type);
    QFETCH(QString, scene);
    const bool shown = m_harness.show(CBlock::Charts, [type](CBlock *block) {
        block->setDatabase(QStringLiteral("figures"));
        qobject_cast<CChartsDelegate *>(block->delegate())->setChartType(type);
    });
    QVERIFY2(shown, qPrintable(m_harness.errors()));
    QCOMPARE(m_harness.viewFile(), QStringLiteral("ChartsDelegate.qml"));
    QQuickItem *view = m_harness.view();
    QCOMPARE(view->objectName(), QStringLiteral("chartsDelegate"));
    QCOMPARE(view->property("mChartType").toInt(), type);
    QCOMPARE(view->property("sceneFile").toString(), scene);
    if (scene.isEmpty() || !hasChartsModule())
        return;
    QTRY_VERIFY(view->property("ready").toBool());
}

// The pie draws one slice per table row, the value of column 1; a value without a digit counts 0, and a
// table of more than 10 rows draws no slice at all.
void TestChartViews::pieSlices_data()
{
    QTest::addColumn<QVector<QVariantList>>("rows");
    QTest::addColumn<int>("slices");
    QTest::addColumn<QVariantList>("values");
    QTest::newRow("three rows") << QVector<QVariantList>{{"a", "5"}, {"b", "none"}, {"c", "7.5"}} << 3
                                << QVariantList{5.0, 0.0, 7.5};
    QVector<QVariantList> eleven;
    for (int row = 0; row < 11; ++row)
        eleven.append({QString::number(row), "1"});
    QTest::newRow("eleven rows") << eleven << 0 << QVariantList();
}

void TestChartViews::pieSlices()
{
    if (!hasChartsModule())
        QSKIP("The Qt Charts QML module is not installed");
    QFETCH(QVector<QVariantList>, rows);
    QFETCH(int, slices);
    QFETCH(QVariantList, values);
    CFakeTableSource source({"name", "value"}, rows);
    const bool shown = m_harness.show(CBlock::Charts, [&source](CBlock *block) {
        block->setDatabase(QStringLiteral("figures"));
        block->processor()->qmlModel()->setSourceObject(&source);
        qobject_cast<CChartsDelegate *>(block->delegate())->setChartType(CChartModel::PieChart);
    });
    QVERIFY2(shown, qPrintable(m_harness.errors()));
    QTRY_VERIFY(m_harness.view()->property("ready").toBool());
    // The scene draws once its series names are set; a table that changes later draws again.
    source.resetRows(rows);
    QTRY_COMPARE(inScene(QStringLiteral("series(0).count")).toInt(), slices);
    for (int i = 0; i < values.size(); ++i)
        QCOMPARE(inScene(QStringLiteral("series(0).at(%1).value").arg(i)).toDouble(), values.at(i).toDouble());
}

// A chart block without a data source shows its axes and the two default series (x 0 to 9, values up to
// 8) instead of the blank view.
void TestChartViews::withoutDataSource_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("axis");
    QTest::addColumn<double>("axisMax");
    const QString visibleLines = QStringLiteral("(function () { var n = 0; for (var i = 0; i < count; ++i) "
                                                "n += series(i).visible ? 1 : 0; return n })()");
    QTest::newRow("line") << int(CChartModel::LineChart) << visibleLines << "axisX(series(0))" << 9.0;
    QTest::newRow("vertical bars") << int(CChartModel::VBarChart) << "series(0).count" << "axisY(series(0))"
                                   << 8.0;
}

void TestChartViews::withoutDataSource()
{
    QFETCH(int, type);
    QFETCH(QString, shown);
    QFETCH(QString, axis);
    QFETCH(double, axisMax);
    const bool made = m_harness.show(CBlock::Charts, [type](CBlock *block) {
        auto *chart = qobject_cast<CChartsDelegate *>(block->delegate());
        chart->setChartType(type);
    });
    QVERIFY2(made, qPrintable(m_harness.errors()));
    QCOMPARE(m_harness.viewFile(), QStringLiteral("ChartsDelegate.qml"));
    if (!hasChartsModule())
        QSKIP("The Qt Charts QML module is not installed");
    QTRY_VERIFY(m_harness.view()->property("ready").toBool());
    QTRY_COMPARE(inScene(shown).toInt(), 2);
    QVERIFY(inScene(axis + QStringLiteral(".visible")).toBool());
    QCOMPARE(inScene(axis + QStringLiteral(".max")).toDouble(), axisMax);
}

KESTROVA_SCENE_TEST_MAIN(TestChartViews, KestrovaTest::KeepDisplay)
#include "tst_chart_views.moc"

// The chart kind: the processor's chart model follows chartType through its binder (design and script
// values alike), the document's enumeration keys, and the tool's rows. Rows in general are walked by
// tst_generated_tables; the chart scenes are tested by tst_chart_views.
#include "tree/cblock.h"
#include "blockdata/cblockprocessor.h"
#include "blockdata/cchartmodel.h"
#include "kinds/charts/cchartsdelegate.h"
#include "tree/cmagazine.h"
#include "properties/cobjectpropertyselector.h"
#include "tree/cpage.h"
#include "cxmldata.h"
#include "testmain.h"

// Checks that a chart block's processor keeps its chart model on the type held by the charts
// delegate. A case sets the type on the delegate, as a number text or through the typed setter,
// and reads the model straight afterwards, with no event loop in between. The value selector is
// shared by the cases and is returned to design values after each one. The remaining cases look at
// the keys in the written document and at the rows printed by the tool.
class TestCharts : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { CObjectPropertySelector::instance()->setType(CObjectPropertySelector::ActualValue); }

    void typeDrivesModel();
    void sameTypeLeavesModel();
    void designValuesRestoreModel();
    void documentKeys();
    void toolRows();
};

namespace {
CChartsDelegate *chartsOf(CBlock &block)
{
    return qobject_cast<CChartsDelegate *>(block.delegate());
}
}

void TestCharts::typeDrivesModel()
{
    CBlock block(CBlock::Charts, nullptr);
    CChartModel *model = block.processor()->chartModel();
    QVERIFY(model);
    // The processor must publish the block's own delegate under this property name; the pointers
    // are compared, so an equal copy would not do.
    QCOMPARE(block.processor()->property("chartsDelegate").value<CChartsDelegate *>(), chartsOf(block));
    QCOMPARE(model->type(), int(CChartModel::LineChart));
    // Row 0 is chartType, and "3" is the number of PieChart. Setting by row number must reach the
    // model just as the typed setter does.
    QVERIFY(chartsOf(block)->setProperty(0, QStringLiteral("3")));
    QCOMPARE(chartsOf(block)->chartType(), int(CChartModel::PieChart));
    QCOMPARE(model->type(), int(CChartModel::PieChart));
}

void TestCharts::sameTypeLeavesModel()
{
    CBlock block(CBlock::Charts, nullptr);
    CChartModel *model = block.processor()->chartModel();
    chartsOf(block)->setChartType(CChartModel::VBarChart);
    // The row is added after the type is set, so only the repeated type below could remove it.
    model->addDataRow({QStringLiteral("a"), 1});
    QSignalSpy typeChanged(chartsOf(block), &CChartsDelegate::chartTypeChanged);
    QSignalSpy reset(model, &QAbstractItemModel::modelReset);
    // "5" is the number of VBarChart, the type already set. The delegate must stay silent, since a
    // model reset here would cost the user's data.
    QVERIFY(chartsOf(block)->setProperty(0, QStringLiteral("5")));
    QCOMPARE(typeChanged.count(), 0);
    QCOMPARE(reset.count(), 0);
    QCOMPARE(model->rowCount(), 1);
}

void TestCharts::designValuesRestoreModel()
{
    CBlock block(CBlock::Charts, nullptr);
    CChartModel *model = block.processor()->chartModel();
    // The design type is set before the switch. The script type then covers it, and the return
    // must bring it back both in the delegate and in the model.
    chartsOf(block)->setChartType(CChartModel::SplineChart);
    CObjectPropertySelector::instance()->setType(CObjectPropertySelector::ScriptValue);
    chartsOf(block)->setChartType(CChartModel::HStackedBar);
    QCOMPARE(model->type(), int(CChartModel::HStackedBar));
    CObjectPropertySelector::instance()->setType(CObjectPropertySelector::ActualValue);
    QCOMPARE(chartsOf(block)->chartType(), int(CChartModel::SplineChart));
    QCOMPARE(model->type(), int(CChartModel::SplineChart));
}

void TestCharts::documentKeys()
{
    CMagazine magazine;
    magazine.resetMagazine();
    magazine.createPage()->insertChild(new CBlock(CBlock::Charts, nullptr), -1);
    const QByteArray xml = CXmlData::generateXmlContent(&magazine);
    // Both enumerations appear as scoped keys, including the one that belongs to Qt.
    QVERIFY(xml.contains("CChartModel::LineChart"));
    QVERIFY(xml.contains("Qt::AlignBottom"));
}

void TestCharts::toolRows()
{
    if (qEnvironmentVariableIsEmpty("KESTROVA_TOOL"))
        QSKIP("KESTROVA_TOOL names the tool under CTest");
    const KestrovaTest::ToolResult run = KestrovaTest::runTool({QStringLiteral("kinds"), QStringLiteral("charts")});
    QCOMPARE(run.exitCode, 0);
    const QStringList printed = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The rows are numbered 0 to 12, which makes 13 lines; four of them are compared in full.
    QCOMPARE(printed.size(), 13);
    // The tool prints numbers where the document has keys: 64 is the value of Qt::AlignBottom.
    for (const char *line : {"0 chartType 2 \"0\" enum", "1 legendAlignment 2 \"64\" enum", "4 holeSize 6 \"0\"",
                             "12 labelSize 2 \"20\""})
        QVERIFY2(printed.contains(QLatin1String(line)), line);
}

KESTROVA_TEST_MAIN(TestCharts)
#include "tst_charts.moc"

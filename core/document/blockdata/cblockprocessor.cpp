#include "blockdata/cblockprocessor.h"

#include "adaptors/cblockscriptadaptor.h"
#include "kinds/cabstractdelegate.h"
#include "utilities/cappaths.h"
#include "tree/cblock.h"
#include "blockdata/cchartmodel.h"
#include "blockdata/cdatabasesmodel.h"
#include "blockdata/cdatahooks.h"
#include "kinds/cdelegatesinfo.h"
#include "blockdata/cgenericmapmodel.h"
#include "tree/cmagazine.h"
#include "blockdata/cqmlselectionmodel.h"
#include "blockdata/cqmltablemodel.h"
#include "kinds/record/crecorder.h"
#include "rules/cscripthooks.h"

#include <QFileInfo>

namespace {
// The header declares the model classes only, so the meta-object system learns their pointer types
// here, once, for the properties read by QML and by name.
bool registerPropertyTypes()
{
    qRegisterMetaType<CAbstractDelegate *>();
    qRegisterMetaType<CGenericMapModel *>();
    qRegisterMetaType<CChartModel *>();
    qRegisterMetaType<CQmlTableModel *>();
    // The kinds table knows every kind's delegate class.
    CDelegatesInfo::registerPointerTypes();
    return true;
}
}

CBlockProcessor::CBlockProcessor(CBlock *block)
    : QObject(block)
    , m_block(block)
    , m_delegate(CDelegatesInfo::createDelegate(block->delegateType(), this))
    , m_hasChart(m_delegate && m_delegate->extraTable() == CAbstractDelegate::ExtraTable::ChartSeries)
{
    static const bool registered = registerPropertyTypes();
    Q_UNUSED(registered)
    // The recorder kind's factory makes the recorder beside its delegate; no other child is one.
    m_recorder = findChild<CRecorder *>(QString(), Qt::FindDirectChildrenOnly);
    // The kind's row that names the content file, as made for the first kind.
    if (m_delegate)
        m_delegate->connectContentFile(this);
    bindChartType();
    setDataSource(block->dataSourceType());
}

void CBlockProcessor::bindChartType()
{
    if (!m_hasChart || !m_delegate || m_delegate->extraTable() != CAbstractDelegate::ExtraTable::ChartSeries)
        return;
    // A property binder is never inside a run: release deletes it at once.
    CScriptHooks::release(m_chartTypeBinder);
    m_chartTypeBinder = CScriptHooks::bindProperties(m_delegate, QStringLiteral("chartType"), chartModel(),
                                                     QStringLiteral("type"), this);
}

CGenericMapModel *CBlockProcessor::mapModel()
{
    if (!m_mapModel) {
        m_mapModel = new CGenericMapModel(this);
        if (CScriptAdaptor *adaptor = m_block->scriptAdaptor())
            connect(m_mapModel, &QAbstractItemModel::dataChanged, adaptor, &CScriptAdaptor::eventChanged);
        connect(m_mapModel, &QAbstractItemModel::dataChanged, this, &CBlockProcessor::whenItemsChanged);
    }
    return m_mapModel;
}

// The kind is the current delegate's: after a change of kind the list serves the new one.
void CBlockProcessor::whenItemsChanged()
{
    if (m_delegate)
        m_delegate->whenItemsChanged(m_mapModel);
}

CChartModel *CBlockProcessor::chartModel()
{
    if (!m_chartModel && m_hasChart)
        m_chartModel = new CChartModel(this);
    return m_chartModel;
}

CQmlTableModel *CBlockProcessor::qmlModel()
{
    if (m_qmlModel)
        return m_qmlModel;
    m_qmlModel = new CQmlTableModel(this);
    CQmlSelectionModel *selection = m_qmlModel->selectionModel();
    CScriptHooks::bindProperties(m_block, QStringLiteral("dbRowId"), selection, QStringLiteral("qmlRowId"),
                                 this);
    CScriptHooks::bindProperties(m_block, QStringLiteral("dbSelectedRowCount"), selection,
                                 QStringLiteral("qmlRowCount"), this);
    CScriptHooks::bindProperties(m_block, QStringLiteral("dbFieldName"), selection,
                                 QStringLiteral("qmlFieldName"), this);
    // After the bindings, so the selection already follows the block when the content is written.
    connect(m_block, &CBlock::dbRowIdChanged, this, &CBlockProcessor::setRowIdContent);
    connect(m_block, &CBlock::dbFieldNameChanged, this, &CBlockProcessor::setRowIdContent);
    connect(m_qmlModel, &CQmlTableModel::qmlAllRowCountChanged, this, &CBlockProcessor::setRowCount);
    connect(m_qmlModel, &CQmlTableModel::qmlAllRowCountChanged, blockAdaptor(),
            &CBlockScriptAdaptor::eventDatabaseRowsCount);
    return m_qmlModel;
}

// Events only: the adaptor's actions stay unconnected until someone hands the adaptor to a script.
CBlockScriptAdaptor *CBlockProcessor::blockAdaptor() const
{
    return static_cast<CBlockScriptAdaptor *>(m_block->scriptAdaptor());
}

const CBlockProcessor::SourceKind *CBlockProcessor::sourceKind(int dataSourceType)
{
    // By CBlock::DataSourceTypeEnum value, from SqlDataSource on (NoDataSource has no model).
    static const SourceKind kinds[] = {
        {&CBlockProcessor::makeSqlModel, false},
        {&CBlockProcessor::makeParseModel, true},
    };
    const int index = dataSourceType - 1;
    return index >= 0 && index < int(sizeof(kinds) / sizeof(kinds[0])) ? &kinds[index] : nullptr;
}

void CBlockProcessor::setDataSource(int dataSourceType)
{
    const SourceKind *kind = sourceKind(dataSourceType);
    if (!m_qmlModel && !kind)
        return;
    QObject *old = qmlModel()->sourceModel();
    // Any other type leaves no source at once, so the old model is never read again.
    m_qmlModel->setSourceObject(kind ? (this->*kind->make)() : nullptr);
    // Only a model made here is deleted; one attached from elsewhere belongs to its maker.
    if (old && old->parent() == this) {
        old->disconnect();
        old->deleteLater();
    }
}

ITableDataSource *CBlockProcessor::makeSqlModel()
{
    return CDataHooks::sqlModel(m_block, blockAdaptor(), this, [this] { whenSqlDataChanged(); });
}

ITableDataSource *CBlockProcessor::makeParseModel()
{
    // The queries live in the project's Parse client: a block outside a project gets no model (until
    // it enters one).
    CMagazine *magazine = m_block->magazine();
    CParse *parse = magazine ? magazine->parseClient() : nullptr;
    if (!parse)
        return nullptr;
    return CDataHooks::parseModel(parse, m_block, this);
}

void CBlockProcessor::setRowCount(int rowCount)
{
    m_block->setDbRowCount(rowCount);
}

void CBlockProcessor::whenSqlDataChanged()
{
    setRowIdContent(QString());
}

void CBlockProcessor::setRowIdContent(const QString &rowId)
{
    Q_UNUSED(rowId)
    CQmlSelectionModel *selection = qmlModel()->selectionModel();
    if (!selection->currentData().isValid())
        selection->updateCurrentData();
    const bool hasSource = m_block->dataSourceType() != CBlock::NoDataSource;
    const QString content =
        hasSource && selection->currentData().isValid() ? selection->currentData().toString() : QString();
    if (m_qmlModel->qmlAllRowCount() != m_block->dbRowCount())
        m_block->setDbRowCount(m_qmlModel->qmlAllRowCount());
    // Without a data source there is no row to show: the content the user gave the block stays.
    if (hasSource)
        writeContent(content);
}

void CBlockProcessor::writeContent(const QString &content)
{
    // By the delegate's class: a delegate made elsewhere for a kind is left alone.
    if (m_delegate)
        m_delegate->writeDataValue(this, content);
}

void CBlockProcessor::setContentFullPath(const QString &fileName)
{
    const QString full = CAppPaths::urlForData(fileName).toString();
    if (full == m_block->contentFullPath() || (fileName.isEmpty() && m_block->contentFullPath().isEmpty()))
        return;
    if (fileName.isEmpty()) {
        m_block->setContentFullPath(QString());
        m_block->setContentFileName(QString());
        m_block->setContentDirName(QString());
        m_block->setContentFileExtension(QString());
        return;
    }
    const QFileInfo info(full);
    m_block->setContentFullPath(full);
    m_block->setContentFileName(info.fileName());
    m_block->setContentDirName(info.path());
    m_block->setContentFileExtension(info.suffix());
}

void CBlockProcessor::whenDatabaseChanged()
{
    CMagazine *magazine = m_block->magazine();
    if (!magazine)
        return;
    magazine->databasesModel()->registerDatabase(m_block->database(), m_block);
    m_block->setDbRowId(QStringLiteral("-1"));
}

void CBlockProcessor::whenMoved(CMagazine *magazine)
{
    if (!magazine)
        return;
    // An empty name has no earlier use to end in the new project.
    if (!m_block->database().isEmpty())
        magazine->databasesModel()->registerDatabase(m_block->database(), m_block);
    if (!m_qmlModel)
        return;
    // A Parse source needs the project's client: a block that came without one gets its model now.
    const SourceKind *kind = sourceKind(m_block->dataSourceType());
    if (kind && kind->needsProject && !m_qmlModel->sourceModel())
        setDataSource(m_block->dataSourceType());
    m_qmlModel->update(false);
}

void CBlockProcessor::setTransform(int kind)
{
    // A recorder block keeps its delegate and recorder; no other block gains a recorder later.
    if (CDelegatesInfo::madeWithBlockOnly(kind))
        return;
    replaceDelegate(CDelegatesInfo::createDelegate(kind, this));
}

void CBlockProcessor::replaceDelegate(CAbstractDelegate *delegate)
{
    if (!delegate || delegate == m_delegate)
        return;
    delegate->setParent(this);
    if (m_delegate)
        m_delegate->deleteLater();
    m_delegate = delegate;
    bindChartType();
    emit delegateReplaced();
}

void CBlockProcessor::copyData(const CBlockProcessor *other)
{
    if (!other || other == this)
        return;
    if (m_delegate && other->m_delegate)
        m_delegate->copy(other->m_delegate);
    // A model not made yet is empty: copying between two such models changes nothing.
    auto *source = const_cast<CBlockProcessor *>(other);
    if (m_mapModel || other->m_mapModel)
        mapModel()->copyData(source->mapModel());
    if (m_hasChart && other->m_hasChart && (m_chartModel || other->m_chartModel))
        chartModel()->copyData(source->chartModel());
}

QStringList CBlockProcessor::files() const
{
    QStringList result = m_delegate ? m_delegate->files() : QStringList();
    if (m_mapModel)
        result += m_mapModel->files();
    return result;
}

bool CBlockProcessor::haveSpecialData() const
{
    return true;
}

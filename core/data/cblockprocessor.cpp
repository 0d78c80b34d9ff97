#include "cblockprocessor.h"

#include "cabstractdelegate.h"
#include "carticledelegate.h"
#include "caudiorecorder.h"
#include "cblock.h"
#include "cchartmodel.h"
#include "ccomponentdelegate.h"
#include "cdelegatesinfo.h"
#include "cgallerydelegate.h"
#include "cgenericmapmodel.h"
#include "cgooglemapsdelegate.h"
#include "cpdfdelegate.h"
#include "cqmltablemodel.h"
#include "cvarbooleandelegate.h"
#include "cvarstringdelegate.h"
#include "cwebdelegate.h"

namespace {
// The header declares the model classes only, so the meta-object system learns their pointer types
// here, once, for the properties read by QML and by name.
bool registerPropertyTypes()
{
    qRegisterMetaType<CAbstractDelegate *>();
    qRegisterMetaType<CGenericMapModel *>();
    qRegisterMetaType<CChartModel *>();
    qRegisterMetaType<CQmlTableModel *>();
    qRegisterMetaType<CArticleDelegate *>();
    qRegisterMetaType<CGalleryDelegate *>();
    qRegisterMetaType<CPdfDelegate *>();
    qRegisterMetaType<CComponentDelegate *>();
    qRegisterMetaType<CVarBooleanDelegate *>();
    qRegisterMetaType<CVarStringDelegate *>();
    qRegisterMetaType<CWebDelegate *>();
    qRegisterMetaType<CGoogleMapsDelegate *>();
    return true;
}
}

CBlockProcessor::CBlockProcessor(CBlock *block)
    : QObject(block)
    , m_block(block)
    , m_delegate(CDelegatesInfo::createDelegate(block->delegateType(), this))
    , m_hasChart(block->delegateType() == CBlock::Charts)
{
    static const bool registered = registerPropertyTypes();
    Q_UNUSED(registered)
    if (block->delegateType() == CBlock::Record && m_delegate)
        m_recorder = new CAudioRecorder(m_delegate, this);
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
    auto *gallery = qobject_cast<CGalleryDelegate *>(m_delegate);
    if (!gallery)
        return;
    gallery->setItemIndex(0);
    gallery->setCurrentImage(m_mapModel->getData(gallery->itemIndex(), 4).toString());
}

CArticleDelegate *CBlockProcessor::articleDelegate() const
{
    return static_cast<CArticleDelegate *>(m_delegate);
}

CGalleryDelegate *CBlockProcessor::galleryDelegate() const
{
    return static_cast<CGalleryDelegate *>(m_delegate);
}

CPdfDelegate *CBlockProcessor::pdfDelegate() const
{
    return static_cast<CPdfDelegate *>(m_delegate);
}

CComponentDelegate *CBlockProcessor::componentDelegate() const
{
    return static_cast<CComponentDelegate *>(m_delegate);
}

CVarBooleanDelegate *CBlockProcessor::varBooleanDelegate() const
{
    return static_cast<CVarBooleanDelegate *>(m_delegate);
}

CVarStringDelegate *CBlockProcessor::varStringDelegate() const
{
    return static_cast<CVarStringDelegate *>(m_delegate);
}

CWebDelegate *CBlockProcessor::webDelegate() const
{
    return static_cast<CWebDelegate *>(m_delegate);
}

CGoogleMapsDelegate *CBlockProcessor::googleMapsDelegate() const
{
    return static_cast<CGoogleMapsDelegate *>(m_delegate);
}

CChartModel *CBlockProcessor::chartModel()
{
    if (!m_chartModel && m_hasChart)
        m_chartModel = new CChartModel(this);
    return m_chartModel;
}

CQmlTableModel *CBlockProcessor::qmlModel()
{
    if (!m_qmlModel)
        m_qmlModel = new CQmlTableModel(this);
    return m_qmlModel;
}

void CBlockProcessor::setTransform(int kind)
{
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

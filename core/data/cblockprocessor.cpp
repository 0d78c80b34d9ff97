/*
 * Ties a block to the delegate of its kind and to the models that feed its views. The constructor
 * obtains the delegate from CDelegatesInfo; setTransform() and replaceDelegate() later swap it,
 * and delegateReplaced tells QML to read the pointers again. The typed accessors are casts of that
 * one pointer, while the models are made by their getters and stay through each swap. Changes in
 * the item list flow to the script adaptor and to a gallery or video delegate. A chart block also
 * keeps its delegate's chart type bound to its chart model, so each swap has to bind again.
 */
#include "cblockprocessor.h"

#include "cabstractdelegate.h"
#include "canimationdelegate.h"
#include "carticledelegate.h"
#include "caudiodelegate.h"
#include "caudiorecorder.h"
#include "cblock.h"
#include "ccameradelegate.h"
#include "cbinder.h"
#include "ccalendardelegate.h"
#include "cchartmodel.h"
#include "cchartsdelegate.h"
#include "ccomponentdelegate.h"
#include "ccontrolsdelegate.h"
#include "cdelegatesinfo.h"
#include "cdioramadelegate.h"
#include "cgallerydelegate.h"
#include "cgenericmapmodel.h"
#include "cmodel3ddelegate.h"
#include "cgooglemapsdelegate.h"
#include "cpdfdelegate.h"
#include "cpdfviewerdelegate.h"
#include "chttprequestdelegate.h"
#include "cpdfdelegate.h"
#include "cpurchasedelegate.h"
#include "cqmltablemodel.h"
#include "crecorddelegate.h"
#include "ctabledelegate.h"
#include "cvararraydelegate.h"
#include "cvarbooleandelegate.h"
#include "cvardatedelegate.h"
#include "cvarnumberdelegate.h"
#include "cvarstringdelegate.h"
#include "cvartimerdelegate.h"
#include "cvideodelegate.h"
#include "cyoutubedelegate.h"
#include "cwebdelegate.h"

namespace {
// The header declares the model classes only, so the meta-object system learns their pointer types
// here, once, for the properties read by QML and by name.
bool registerPropertyTypes()
{
    // Qt takes a pointer type without a declaration macro only when it can see that the class
    // derives from QObject, so each class here needs its full header included above. A new
    // delegate type needs both the include and a line here.
    qRegisterMetaType<CAbstractDelegate *>();
    qRegisterMetaType<CGenericMapModel *>();
    qRegisterMetaType<CChartModel *>();
    qRegisterMetaType<CQmlTableModel *>();
    qRegisterMetaType<CArticleDelegate *>();
    qRegisterMetaType<CGalleryDelegate *>();
    qRegisterMetaType<CPdfDelegate *>();
    qRegisterMetaType<CControlsDelegate *>();
    qRegisterMetaType<CCalendarDelegate *>();
    qRegisterMetaType<CComponentDelegate *>();
    qRegisterMetaType<CVarArrayDelegate *>();
    qRegisterMetaType<CVarBooleanDelegate *>();
    qRegisterMetaType<CVarDateDelegate *>();
    qRegisterMetaType<CVarNumberDelegate *>();
    qRegisterMetaType<CVarStringDelegate *>();
    qRegisterMetaType<CRecordDelegate *>();
    qRegisterMetaType<CModel3DDelegate *>();
    qRegisterMetaType<CDioramaDelegate *>();
    qRegisterMetaType<CPdfViewerDelegate *>();
    qRegisterMetaType<CTableDelegate *>();
    qRegisterMetaType<CVarTimerDelegate *>();
    qRegisterMetaType<CVideoDelegate *>();
    qRegisterMetaType<CAudioDelegate *>();
    qRegisterMetaType<CAnimationDelegate *>();
    qRegisterMetaType<CCameraDelegate *>();
    qRegisterMetaType<CYouTubeDelegate *>();
    qRegisterMetaType<CHttpRequestDelegate *>();
    qRegisterMetaType<CChartsDelegate *>();
    qRegisterMetaType<CPurchaseDelegate *>();
    qRegisterMetaType<CWebDelegate *>();
    qRegisterMetaType<CGoogleMapsDelegate *>();
    return true;
}
}

// The factory receives this object while it is still being built: m_hasChart and the model
// pointers are declared after m_delegate and have no value yet, so a factory must not ask for a
// model here.
CBlockProcessor::CBlockProcessor(CBlock *block)
    : QObject(block)
    , m_block(block)
    , m_delegate(CDelegatesInfo::createDelegate(block->delegateType(), this))
    , m_hasChart(block->delegateType() == CBlock::Charts)
{
    // A function-local static runs its initializer once per process, so the first processor built
    // pays for the registration and later ones skip it.
    static const bool registered = registerPropertyTypes();
    Q_UNUSED(registered)
    // The recorder kind's factory makes the recorder beside its delegate.
    if (block->delegateType() == CBlock::Record && m_delegate)
        m_recorder = findChild<CAudioRecorder *>(QString(), Qt::FindDirectChildrenOnly);
    bindChartType();
}

// Works on the current m_delegate, so it must run after that pointer is set. It does nothing
// unless the block was made as a chart block and its delegate is a charts one now.
void CBlockProcessor::bindChartType()
{
    auto *charts = qobject_cast<CChartsDelegate *>(m_delegate);
    if (!m_hasChart || !charts)
        return;
    // The former binder served the delegate being replaced; it goes first so that two binders
    // never drive the model's type together.
    delete m_chartTypeBinder;
    m_chartTypeBinder =
        CBinder::bindProperties(charts, QStringLiteral("chartType"), chartModel(), QStringLiteral("type"), this);
}

CGenericMapModel *CBlockProcessor::mapModel()
{
    // The connections are made only along with the model, so a script adaptor has to exist by the
    // first call for item changes to reach it.
    if (!m_mapModel) {
        m_mapModel = new CGenericMapModel(this);
        if (CScriptAdaptor *adaptor = m_block->scriptAdaptor())
            connect(m_mapModel, &QAbstractItemModel::dataChanged, adaptor, &CScriptAdaptor::eventChanged);
        // Qt calls direct connections in the order they were made, so the adaptor hears of a
        // change before the gallery or video delegate is reset.
        connect(m_mapModel, &QAbstractItemModel::dataChanged, this, &CBlockProcessor::whenItemsChanged);
    }
    return m_mapModel;
}

// The kind is the current delegate's: after a change of kind the list serves the new one.
void CBlockProcessor::whenItemsChanged()
{
    // m_mapModel is not null here, since its own signal leads to this slot. The index is set first
    // and then read back from the delegate, so the image or video loaded belongs to the index the
    // delegate really holds.
    if (auto *gallery = qobject_cast<CGalleryDelegate *>(m_delegate)) {
        gallery->setItemIndex(0);
        gallery->setCurrentImage(m_mapModel->getData(gallery->itemIndex(), 4).toString());
    } else if (auto *video = qobject_cast<CVideoDelegate *>(m_delegate)) {
        video->setItemIndex(0);
        video->setCurrentVideo(m_mapModel->getData(video->itemIndex(), 4).toString());
    }
}

// This accessor and the ones below cast without a check: a null delegate stays null, but using the
// result for a block of another kind is undefined behaviour. The pointer is good only until the
// next delegateReplaced, so callers should fetch it again rather than keep it.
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

CControlsDelegate *CBlockProcessor::controlsDelegate() const
{
    return static_cast<CControlsDelegate *>(m_delegate);
}

CCalendarDelegate *CBlockProcessor::calendarDelegate() const
{
    return static_cast<CCalendarDelegate *>(m_delegate);
}

CComponentDelegate *CBlockProcessor::componentDelegate() const
{
    return static_cast<CComponentDelegate *>(m_delegate);
}

CVarArrayDelegate *CBlockProcessor::varArrayDelegate() const
{
    return static_cast<CVarArrayDelegate *>(m_delegate);
}

CVarBooleanDelegate *CBlockProcessor::varBooleanDelegate() const
{
    return static_cast<CVarBooleanDelegate *>(m_delegate);
}

CVarDateDelegate *CBlockProcessor::varDateDelegate() const
{
    return static_cast<CVarDateDelegate *>(m_delegate);
}

CVarNumberDelegate *CBlockProcessor::varNumberDelegate() const
{
    return static_cast<CVarNumberDelegate *>(m_delegate);
}

CVarStringDelegate *CBlockProcessor::varStringDelegate() const
{
    return static_cast<CVarStringDelegate *>(m_delegate);
}

CRecordDelegate *CBlockProcessor::recordDelegate() const
{
    return static_cast<CRecordDelegate *>(m_delegate);
}

CModel3DDelegate *CBlockProcessor::model3DDelegate() const
{
    return static_cast<CModel3DDelegate *>(m_delegate);
}

CDioramaDelegate *CBlockProcessor::dioramaDelegate() const
{
    return static_cast<CDioramaDelegate *>(m_delegate);
}

CPdfViewerDelegate *CBlockProcessor::pdfViewerDelegate() const
{
    return static_cast<CPdfViewerDelegate *>(m_delegate);
}

CTableDelegate *CBlockProcessor::tableDelegate() const
{
    return static_cast<CTableDelegate *>(m_delegate);
}

CVarTimerDelegate *CBlockProcessor::varTimerDelegate() const
{
    return static_cast<CVarTimerDelegate *>(m_delegate);
}

CVideoDelegate *CBlockProcessor::videoDelegate() const
{
    return static_cast<CVideoDelegate *>(m_delegate);
}

CAudioDelegate *CBlockProcessor::audioDelegate() const
{
    return static_cast<CAudioDelegate *>(m_delegate);
}

CAnimationDelegate *CBlockProcessor::animationDelegate() const
{
    return static_cast<CAnimationDelegate *>(m_delegate);
}

CCameraDelegate *CBlockProcessor::cameraDelegate() const
{
    return static_cast<CCameraDelegate *>(m_delegate);
}

CYouTubeDelegate *CBlockProcessor::youTubeDelegate() const
{
    return static_cast<CYouTubeDelegate *>(m_delegate);
}

CHttpRequestDelegate *CBlockProcessor::httpRequestDelegate() const
{
    return static_cast<CHttpRequestDelegate *>(m_delegate);
}

CChartsDelegate *CBlockProcessor::chartsDelegate() const
{
    return static_cast<CChartsDelegate *>(m_delegate);
}

CPurchaseDelegate *CBlockProcessor::purchaseDelegate() const
{
    return static_cast<CPurchaseDelegate *>(m_delegate);
}

CWebDelegate *CBlockProcessor::webDelegate() const
{
    return static_cast<CWebDelegate *>(m_delegate);
}

CGoogleMapsDelegate *CBlockProcessor::googleMapsDelegate() const
{
    return static_cast<CGoogleMapsDelegate *>(m_delegate);
}

// The test uses the kind the block was made with. A block made as another kind and then turned
// into a chart block still gets null here, and bindChartType() returns early for it.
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

// The registry may return null for a kind; replaceDelegate() then refuses it and the old delegate
// stays in place without a signal.
void CBlockProcessor::setTransform(int kind)
{
    // A recorder block keeps its delegate and recorder; no other block gains a recorder later.
    if (kind == CBlock::Record)
        return;
    replaceDelegate(CDelegatesInfo::createDelegate(kind, this));
}

void CBlockProcessor::replaceDelegate(CAbstractDelegate *delegate)
{
    // Passing the current delegate again must stop here, or the steps below would schedule the
    // deletion of the very object they install.
    if (!delegate || delegate == m_delegate)
        return;
    delegate->setParent(this);
    if (m_delegate)
        m_delegate->deleteLater();
    // The order matters: binding reads m_delegate, and listeners of the signal read it through the
    // accessors, so both come after the assignment.
    m_delegate = delegate;
    bindChartType();
    emit delegateReplaced();
}

// Neither the two delegates' kinds nor the two blocks' kinds are compared here before the
// delegate's copy() is called. The table model and the recorder are not copied.
void CBlockProcessor::copyData(const CBlockProcessor *other)
{
    if (!other || other == this)
        return;
    if (m_delegate && other->m_delegate)
        m_delegate->copy(other->m_delegate);
    // A model not made yet is empty: copying between two such models changes nothing.
    auto *source = const_cast<CBlockProcessor *>(other);
    // One existing model is enough to copy. If only this side has a list, an empty one is made in
    // other, which is why the const is cast away, and the copy still runs instead of leaving the
    // old items untouched.
    if (m_mapModel || other->m_mapModel)
        mapModel()->copyData(source->mapModel());
    // Both flags are tested first because chartModel() returns null without them.
    if (m_hasChart && other->m_hasChart && (m_chartModel || other->m_chartModel))
        chartModel()->copyData(source->chartModel());
}

// Reads m_mapModel directly: asking for files must not create a list model for a block that has
// none.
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

#include "blockdata/cblockprocessor.h"

#include "adaptors/cblockscriptadaptor.h"
#include "kinds/cabstractdelegate.h"
#include "utilities/cappaths.h"
#include "kinds/animation/canimationdelegate.h"
#include "kinds/article/carticledelegate.h"
#include "kinds/audio/caudiodelegate.h"
#include "tree/cblock.h"
#include "kinds/camera/ccameradelegate.h"
#include "kinds/calendar/ccalendardelegate.h"
#include "blockdata/cchartmodel.h"
#include "kinds/charts/cchartsdelegate.h"
#include "kinds/component/ccomponentdelegate.h"
#include "kinds/controls/ccontrolsdelegate.h"
#include "blockdata/cdatabasesmodel.h"
#include "blockdata/cdatahooks.h"
#include "kinds/cdelegatesinfo.h"
#include "kinds/diorama/cdioramadelegate.h"
#include "kinds/gallery/cgallerydelegate.h"
#include "blockdata/cgenericmapmodel.h"
#include "tree/cmagazine.h"
#include "kinds/model3d/cmodel3ddelegate.h"
#include "kinds/googlemaps/cgooglemapsdelegate.h"
#include "kinds/pdf/cpdfdelegate.h"
#include "kinds/pdfviewer/cpdfviewerdelegate.h"
#include "kinds/httprequest/chttprequestdelegate.h"
#include "kinds/purchase/cpurchasedelegate.h"
#include "blockdata/cqmlselectionmodel.h"
#include "blockdata/cqmltablemodel.h"
#include "kinds/record/crecorddelegate.h"
#include "kinds/record/crecorder.h"
#include "rules/cscripthooks.h"
#include "kinds/table/ctabledelegate.h"
#include "kinds/vararray/cvararraydelegate.h"
#include "kinds/varboolean/cvarbooleandelegate.h"
#include "kinds/vardate/cvardatedelegate.h"
#include "kinds/varnumber/cvarnumberdelegate.h"
#include "kinds/varstring/cvarstringdelegate.h"
#include "kinds/vartimer/cvartimerdelegate.h"
#include "kinds/video/cvideodelegate.h"
#include "kinds/youtube/cyoutubedelegate.h"
#include "kinds/web/cwebdelegate.h"

#include <QDate>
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
    , m_hasChart(block->delegateType() == CBlock::Charts)
{
    static const bool registered = registerPropertyTypes();
    Q_UNUSED(registered)
    // The recorder kind's factory makes the recorder beside its delegate.
    if (block->delegateType() == CBlock::Record && m_delegate)
        m_recorder = findChild<CRecorder *>(QString(), Qt::FindDirectChildrenOnly);
    connectContentFile();
    bindChartType();
    setDataSource(block->dataSourceType());
}

void CBlockProcessor::connectContentFile()
{
    const auto link = [this](auto *delegate, auto signal) {
        if (delegate)
            connect(delegate, signal, this, &CBlockProcessor::setContentFullPath);
    };
    switch (m_block->delegateType()) {
    case CBlock::Gallery:
        link(qobject_cast<CGalleryDelegate *>(m_delegate), &CGalleryDelegate::currentImageChanged);
        break;
    case CBlock::Audio:
        link(qobject_cast<CAudioDelegate *>(m_delegate), &CAudioDelegate::audioFileChanged);
        break;
    case CBlock::Video:
        link(qobject_cast<CVideoDelegate *>(m_delegate), &CVideoDelegate::currentVideoChanged);
        break;
    case CBlock::Camera:
        link(qobject_cast<CCameraDelegate *>(m_delegate), &CCameraDelegate::capturedUrlChanged);
        break;
    case CBlock::Diorama:
        link(qobject_cast<CDioramaDelegate *>(m_delegate), &CDioramaDelegate::backgroundImageChanged);
        break;
    case CBlock::Record:
        link(qobject_cast<CRecordDelegate *>(m_delegate), &CRecordDelegate::recordUrlChanged);
        break;
    case CBlock::PdfViewer:
        link(qobject_cast<CPdfViewerDelegate *>(m_delegate), &CPdfViewerDelegate::pdfFileChanged);
        break;
    default:
        break;
    }
}

void CBlockProcessor::bindChartType()
{
    auto *charts = qobject_cast<CChartsDelegate *>(m_delegate);
    if (!m_hasChart || !charts)
        return;
    // A property binder is never inside a run: release deletes it at once.
    CScriptHooks::release(m_chartTypeBinder);
    m_chartTypeBinder = CScriptHooks::bindProperties(charts, QStringLiteral("chartType"), chartModel(),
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
    if (auto *gallery = qobject_cast<CGalleryDelegate *>(m_delegate)) {
        gallery->setItemIndex(0);
        gallery->setCurrentImage(m_mapModel->getData(gallery->itemIndex(), 4).toString());
    } else if (auto *video = qobject_cast<CVideoDelegate *>(m_delegate)) {
        video->setItemIndex(0);
        video->setCurrentVideo(m_mapModel->getData(video->itemIndex(), 4).toString());
    }
}

CArticleDelegate *CBlockProcessor::articleDelegate() const
{
    return qobject_cast<CArticleDelegate *>(m_delegate);
}

CGalleryDelegate *CBlockProcessor::galleryDelegate() const
{
    return qobject_cast<CGalleryDelegate *>(m_delegate);
}

CPdfDelegate *CBlockProcessor::pdfDelegate() const
{
    return qobject_cast<CPdfDelegate *>(m_delegate);
}

CControlsDelegate *CBlockProcessor::controlsDelegate() const
{
    return qobject_cast<CControlsDelegate *>(m_delegate);
}

CCalendarDelegate *CBlockProcessor::calendarDelegate() const
{
    return qobject_cast<CCalendarDelegate *>(m_delegate);
}

CComponentDelegate *CBlockProcessor::componentDelegate() const
{
    return qobject_cast<CComponentDelegate *>(m_delegate);
}

CVarArrayDelegate *CBlockProcessor::varArrayDelegate() const
{
    return qobject_cast<CVarArrayDelegate *>(m_delegate);
}

CVarBooleanDelegate *CBlockProcessor::varBooleanDelegate() const
{
    return qobject_cast<CVarBooleanDelegate *>(m_delegate);
}

CVarDateDelegate *CBlockProcessor::varDateDelegate() const
{
    return qobject_cast<CVarDateDelegate *>(m_delegate);
}

CVarNumberDelegate *CBlockProcessor::varNumberDelegate() const
{
    return qobject_cast<CVarNumberDelegate *>(m_delegate);
}

CVarStringDelegate *CBlockProcessor::varStringDelegate() const
{
    return qobject_cast<CVarStringDelegate *>(m_delegate);
}

CRecordDelegate *CBlockProcessor::recordDelegate() const
{
    return qobject_cast<CRecordDelegate *>(m_delegate);
}

CModel3DDelegate *CBlockProcessor::model3DDelegate() const
{
    return qobject_cast<CModel3DDelegate *>(m_delegate);
}

CDioramaDelegate *CBlockProcessor::dioramaDelegate() const
{
    return qobject_cast<CDioramaDelegate *>(m_delegate);
}

CPdfViewerDelegate *CBlockProcessor::pdfViewerDelegate() const
{
    return qobject_cast<CPdfViewerDelegate *>(m_delegate);
}

CTableDelegate *CBlockProcessor::tableDelegate() const
{
    return qobject_cast<CTableDelegate *>(m_delegate);
}

CVarTimerDelegate *CBlockProcessor::varTimerDelegate() const
{
    return qobject_cast<CVarTimerDelegate *>(m_delegate);
}

CVideoDelegate *CBlockProcessor::videoDelegate() const
{
    return qobject_cast<CVideoDelegate *>(m_delegate);
}

CAudioDelegate *CBlockProcessor::audioDelegate() const
{
    return qobject_cast<CAudioDelegate *>(m_delegate);
}

CAnimationDelegate *CBlockProcessor::animationDelegate() const
{
    return qobject_cast<CAnimationDelegate *>(m_delegate);
}

CCameraDelegate *CBlockProcessor::cameraDelegate() const
{
    return qobject_cast<CCameraDelegate *>(m_delegate);
}

CYouTubeDelegate *CBlockProcessor::youTubeDelegate() const
{
    return qobject_cast<CYouTubeDelegate *>(m_delegate);
}

CHttpRequestDelegate *CBlockProcessor::httpRequestDelegate() const
{
    return qobject_cast<CHttpRequestDelegate *>(m_delegate);
}

CChartsDelegate *CBlockProcessor::chartsDelegate() const
{
    return qobject_cast<CChartsDelegate *>(m_delegate);
}

CPurchaseDelegate *CBlockProcessor::purchaseDelegate() const
{
    return qobject_cast<CPurchaseDelegate *>(m_delegate);
}

CWebDelegate *CBlockProcessor::webDelegate() const
{
    return qobject_cast<CWebDelegate *>(m_delegate);
}

CGoogleMapsDelegate *CBlockProcessor::googleMapsDelegate() const
{
    return qobject_cast<CGoogleMapsDelegate *>(m_delegate);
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

void CBlockProcessor::setDataSource(int dataSourceType)
{
    const bool known = dataSourceType == CBlock::SqlDataSource || dataSourceType == CBlock::ParseDataSource;
    if (!m_qmlModel && !known)
        return;
    QObject *old = qmlModel()->sourceModel();
    ITableDataSource *source = nullptr;
    if (dataSourceType == CBlock::SqlDataSource)
        source = makeSqlModel();
    else if (dataSourceType == CBlock::ParseDataSource)
        source = makeParseModel();
    // Any other type leaves no source at once, so the old model is never read again.
    m_qmlModel->setSourceObject(source);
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
    if (auto *article = qobject_cast<CArticleDelegate *>(m_delegate)) {
        if (article->text() != content) {
            article->setText(content);
            raiseDelegateEvent("eventTextChanged");
        }
    } else if (qobject_cast<CGalleryDelegate *>(m_delegate) || qobject_cast<CVideoDelegate *>(m_delegate)) {
        mapModel()->clearModel();
        if (!content.isEmpty())
            mapModel()->addFileItem(content);
    } else if (auto *audio = qobject_cast<CAudioDelegate *>(m_delegate)) {
        audio->setAudioFile(content);
    } else if (auto *web = qobject_cast<CWebDelegate *>(m_delegate)) {
        web->setWebUrl(content);
    } else if (auto *youTube = qobject_cast<CYouTubeDelegate *>(m_delegate)) {
        youTube->setWebVideoUrl(content);
    } else if (auto *map = qobject_cast<CGoogleMapsDelegate *>(m_delegate)) {
        map->setMapUrl(content);
    } else if (auto *animation = qobject_cast<CAnimationDelegate *>(m_delegate)) {
        animation->setImagesList(content);
    } else if (auto *controls = qobject_cast<CControlsDelegate *>(m_delegate)) {
        writeControls(controls, content);
    } else if (auto *calendar = qobject_cast<CCalendarDelegate *>(m_delegate)) {
        writeCalendar(calendar, content);
    } else if (auto *pdf = qobject_cast<CPdfViewerDelegate *>(m_delegate)) {
        pdf->setPdfFile(content);
    } else {
        writeVariable(content);
    }
}

void CBlockProcessor::writeVariable(const QString &content)
{
    if (auto *text = qobject_cast<CVarStringDelegate *>(m_delegate)) {
        text->setString(content);
        raiseDelegateEvent("eventStringChanged", true);
    } else if (auto *number = qobject_cast<CVarNumberDelegate *>(m_delegate)) {
        number->setDoubleNumber(content.toDouble());
        raiseDelegateEvent("eventNumberChanged", true);
    } else if (auto *flag = qobject_cast<CVarBooleanDelegate *>(m_delegate)) {
        flag->setBooleanValue(QVariant(content).toBool());
        raiseDelegateEvent("eventBooleanChanged", true);
    } else if (auto *date = qobject_cast<CVarDateDelegate *>(m_delegate)) {
        date->setInitialDate(content);
        date->setInitDateType(CEnums::FixedDate);
        raiseDelegateEvent("eventDateChanged", true);
    } else if (auto *list = qobject_cast<CVarArrayDelegate *>(m_delegate)) {
        list->setArrayString(content);
        raiseDelegateEvent("eventArrayChanged", true);
    }
}

// The index is written twice, the integer reading last: "2.5" ends at 0.
void CBlockProcessor::writeControls(CControlsDelegate *controls, const QString &content)
{
    controls->setLabel(content);
    controls->setText(content);
    controls->setControlCurrentIndex(content.toDouble());
    controls->setButtonImage(content);
    controls->setButtonSelectedImage(content);
    controls->setControlCurrentIndex(double(content.toInt(nullptr, 10)));
    setCheckedFromText(controls, content);
    raiseDelegateEvent("eventTextChanged");
}

void CBlockProcessor::setCheckedFromText(CControlsDelegate *controls, const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed == QLatin1String("true") || trimmed == QLatin1String("1"))
        controls->setChecked(true);
    else if (trimmed == QLatin1String("false") || trimmed == QLatin1String("0"))
        controls->setChecked(false);
}

// A text that names no day ends the selection at the time alone (" 23:59:59").
void CBlockProcessor::writeCalendar(CCalendarDelegate *calendar, const QString &content)
{
    if (calendar->selectedDate() == content)
        return;
    static const QString format = QStringLiteral("yyyy-MM-dd");
    calendar->setSelectedDate(content);
    calendar->setSelectedDateStart(content);
    calendar->setSelectedDateEnd(QDate::fromString(content, format).toString(format)
                                 + QStringLiteral(" 23:59:59"));
    calendar->setIsDateSelected(true);
    raiseDelegateEvent("eventDateChanged");
}

void CBlockProcessor::raiseDelegateEvent(const char *event, bool init)
{
    CScriptAdaptor *adaptor = m_delegate->scriptAdaptor();
    if (!adaptor)
        return;
    if (init)
        QMetaObject::invokeMethod(adaptor, "init", Qt::DirectConnection);
    QMetaObject::invokeMethod(adaptor, event, Qt::DirectConnection);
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
    if (m_block->dataSourceType() == CBlock::ParseDataSource && !m_qmlModel->sourceModel())
        setDataSource(CBlock::ParseDataSource);
    m_qmlModel->update(false);
}

void CBlockProcessor::setTransform(int kind)
{
    // A recorder block keeps its delegate and recorder; no other block gains a recorder later.
    if (kind == CBlock::Record)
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

#include "kinds/cdelegatesinfo.h"

// Delegate classes are included here as their kinds are built (docs/dev/adding-a-widget-kind.md).
#include "kinds/article/carticledelegate.h"
#include "kinds/article/carticledelegatescriptadaptor.h"
#include "blockdata/cblockprocessor.h"
#include "kinds/animation/canimationdelegate.h"
#include "kinds/animation/canimationdelegatescriptadaptor.h"
#include "kinds/audio/caudiodelegate.h"
#include "kinds/audio/caudiodelegatescriptadaptor.h"
#include "kinds/camera/ccameradelegate.h"
#include "kinds/camera/ccameradelegatescriptadaptor.h"
#include "kinds/charts/cchartsdelegate.h"
#include "kinds/charts/cchartsdelegatescriptadaptor.h"
#include "kinds/component/ccomponentdelegate.h"
#include "kinds/component/ccomponentdelegatescriptadaptor.h"
#include "kinds/diorama/cdioramadelegate.h"
#include "kinds/diorama/cdioramadelegatescriptadaptor.h"
#include "kinds/calendar/ccalendardelegate.h"
#include "kinds/calendar/ccalendardelegatescriptadaptor.h"
#include "kinds/controls/ccontrolsdelegate.h"
#include "kinds/controls/ccontrolsdelegatescriptadaptor.h"
#include "kinds/gallery/cgallerydelegate.h"
#include "kinds/gallery/cgallerydelegatescriptadaptor.h"
#include "kinds/model3d/cmodel3ddelegate.h"
#include "kinds/model3d/cmodel3ddelegatescriptadaptor.h"
#include "kinds/googlemaps/cgooglemapsdelegate.h"
#include "kinds/googlemaps/cgooglemapsdelegatescriptadaptor.h"
#include "kinds/pdf/cpdfdelegate.h"
#include "kinds/pdf/cpdfdelegatescriptadaptor.h"
#include "kinds/pdfviewer/cpdfviewerdelegate.h"
#include "kinds/pdfviewer/cpdfviewerdelegatescriptadaptor.h"
#include "kinds/record/crecorddelegate.h"
#include "kinds/record/crecorddelegatescriptadaptor.h"
#include "kinds/record/crecorder.h"
#include "kinds/table/ctabledelegate.h"
#include "kinds/table/ctabledelegatescriptadaptor.h"
#include "kinds/vararray/cvararraydelegate.h"
#include "kinds/vararray/cvararraydelegatescriptadaptor.h"
#include "kinds/httprequest/chttprequestdelegate.h"
#include "kinds/httprequest/chttprequestdelegatescriptadaptor.h"
#include "kinds/purchase/cpurchasedelegate.h"
#include "kinds/purchase/cpurchasedelegatescriptadaptor.h"
#include "kinds/varboolean/cvarbooleandelegate.h"
#include "kinds/varboolean/cvarbooleandelegatescriptadaptor.h"
#include "kinds/vardate/cvardatedelegate.h"
#include "kinds/vardate/cvardatedelegatescriptadaptor.h"
#include "kinds/varnumber/cvarnumberdelegate.h"
#include "kinds/varnumber/cvarnumberdelegatescriptadaptor.h"
#include "kinds/varstring/cvarstringdelegate.h"
#include "kinds/varstring/cvarstringdelegatescriptadaptor.h"
#include "kinds/vartimer/cvartimerdelegate.h"
#include "kinds/vartimer/cvartimerdelegatescriptadaptor.h"
#include "kinds/video/cvideodelegate.h"
#include "kinds/video/cvideodelegatescriptadaptor.h"
#include "kinds/youtube/cyoutubedelegate.h"
#include "kinds/youtube/cyoutubedelegatescriptadaptor.h"
#include "kinds/web/cwebdelegate.h"
#include "kinds/web/cwebdelegatescriptadaptor.h"

#include <qqml.h>

namespace {
template<typename D>
void registerQmlType(const char *uri, const char *name, const char *reason)
{
    qmlRegisterUncreatableType<D>(uri, 1, 0, name, QString::fromLatin1(reason));
}

template<typename D>
void registerPointerType()
{
    qRegisterMetaType<D *>();
}

struct KindRow
{
    CBlock::DelegateEnum kind;
    const char *typeName;
    const char *qmlFile;
    CDelegatesInfo::Factory factory;
    // What the engine registers of the delegate's class.
    const QMetaObject *metaObject;
    CDelegatesInfo::QmlRegistrar registerQmlType;
    void (*registerPointerType)();
};

// The row of a kind whose delegate has class D and its script adaptor class A; the factory makes both
// (CDelegatesInfo::make<D, A>) unless the kind has a factory of its own.
template<typename D, typename A>
constexpr KindRow row(CBlock::DelegateEnum kind, const char *typeName, const char *qmlFile,
                      CDelegatesInfo::Factory factory = &CDelegatesInfo::make<D, A>)
{
    return {kind, typeName, qmlFile, factory, &D::staticMetaObject, &registerQmlType<D>,
            &registerPointerType<D>};
}

// A recorder block: the delegate, then the recorder beside it (a child of the block's data
// processor), then the adaptor, which connects the recorder's reports. A delegate outside a block
// (tools, copies) records nothing and gets no recorder.
CAbstractDelegate *makeRecord(QObject *parent)
{
    auto *delegate = new CRecordDelegate(parent);
    if (qobject_cast<CBlockProcessor *>(parent))
        CRecorder::create(delegate, parent);
    delegate->plugObject(new CRecordDelegateScriptAdaptor(delegate), QStringLiteral("scriptAdaptor"));
    return delegate;
}

// Every widget kind, in CBlock::DelegateEnum order, with its delegate and script adaptor classes.
constexpr KindRow kindTable[] = {
    row<CArticleDelegate, CArticleDelegateScriptAdaptor>(
        CBlock::Article, "article", "ArticleDelegate.qml"),
    row<CGalleryDelegate, CGalleryDelegateScriptAdaptor>(
        CBlock::Gallery, "gallery", "GalleryDelegate.qml"),
    row<CAudioDelegate, CAudioDelegateScriptAdaptor>(
        CBlock::Audio, "audio", "AudioDelegate.qml"),
    row<CWebDelegate, CWebDelegateScriptAdaptor>(
        CBlock::Web, "web", "WebDelegate.qml"),
    row<CYouTubeDelegate, CYouTubeDelegateScriptAdaptor>(
        CBlock::YouTube, "youtube", "YouTubeDelegate.qml"),
    row<CGoogleMapsDelegate, CGoogleMapsDelegateScriptAdaptor>(
        CBlock::GoogleMaps, "map", "GoogleMapsDelegate.qml"),
    row<CVideoDelegate, CVideoDelegateScriptAdaptor>(
        CBlock::Video, "video", "VideoDelegate.qml"),
    row<CAnimationDelegate, CAnimationDelegateScriptAdaptor>(
        CBlock::Animation, "animation", "AnimationDelegate.qml"),
    row<CCameraDelegate, CCameraDelegateScriptAdaptor>(
        CBlock::Camera, "camera", "CameraDelegate.qml"),
    row<CPdfDelegate, CPdfDelegateScriptAdaptor>(
        CBlock::Pdf, "pdf", "PdfDelegate.qml"),
    row<CDioramaDelegate, CDioramaDelegateScriptAdaptor>(
        CBlock::Diorama, "diorama", "DioramaDelegate.qml"),
    row<CModel3DDelegate, CModel3DDelegateScriptAdaptor>(
        CBlock::Model3D, "model3d", "Model3DDelegate.qml"),
    row<CChartsDelegate, CChartsDelegateScriptAdaptor>(
        CBlock::Charts, "charts", "ChartsDelegate.qml"),
    row<CTableDelegate, CTableDelegateScriptAdaptor>(
        CBlock::Table, "table", "TableDelegate.qml"),
    row<CControlsDelegate, CControlsDelegateScriptAdaptor>(
        CBlock::Controls, "controls", "ControlsDelegate.qml"),
    row<CCalendarDelegate, CCalendarDelegateScriptAdaptor>(
        CBlock::Calendar, "calendar", "CalendarDelegate.qml"),
    row<CRecordDelegate, CRecordDelegateScriptAdaptor>(
        CBlock::Record, "record", "RecordDelegate.qml", makeRecord),
    row<CComponentDelegate, CComponentDelegateScriptAdaptor>(
        CBlock::Component, "component", "ComponentDelegate.qml"),
    row<CPdfViewerDelegate, CPdfViewerDelegateScriptAdaptor>(
        CBlock::PdfViewer, "pdfviewer", "PdfViewerDelegate.qml"),
    row<CHttpRequestDelegate, CHttpRequestDelegateScriptAdaptor>(
        CBlock::HttpRequest, "httprequest", "HttpRequestDelegate.qml"),
    row<CVarStringDelegate, CVarStringDelegateScriptAdaptor>(
        CBlock::VarString, "string", "VarStringDelegate.qml"),
    row<CVarNumberDelegate, CVarNumberDelegateScriptAdaptor>(
        CBlock::VarNumber, "number", "VarNumberDelegate.qml"),
    row<CVarBooleanDelegate, CVarBooleanDelegateScriptAdaptor>(
        CBlock::VarBoolean, "boolean", "VarBooleanDelegate.qml"),
    row<CVarDateDelegate, CVarDateDelegateScriptAdaptor>(
        CBlock::VarDate, "date", "VarDateDelegate.qml"),
    row<CVarArrayDelegate, CVarArrayDelegateScriptAdaptor>(
        CBlock::VarArray, "array", "VarArrayDelegate.qml"),
    row<CVarTimerDelegate, CVarTimerDelegateScriptAdaptor>(
        CBlock::VarTimer, "timer", "VarTimerDelegate.qml"),
    row<CPurchaseDelegate, CPurchaseDelegateScriptAdaptor>(
        CBlock::Purchase, "purchase", "PurchaseDelegate.qml"),
};
constexpr int kindCount = int(sizeof(kindTable) / sizeof(kindTable[0]));
static_assert(kindCount == CBlock::DelegateTypeCount, "one row per widget kind");

constexpr bool rowsInKindOrder()
{
    for (int i = 0; i < kindCount; ++i) {
        if (kindTable[i].kind != i)
            return false;
    }
    return true;
}
static_assert(rowsInKindOrder(), "rows in CBlock::DelegateEnum order");

constexpr bool rowsWithFactories()
{
    for (const KindRow &row : kindTable) {
        if (!row.factory)
            return false;
    }
    return true;
}
static_assert(rowsWithFactories(), "a factory in every row");

const KindRow *rowOf(int kind)
{
    return kind >= 0 && kind < kindCount ? &kindTable[kind] : nullptr;
}
}

const QStringList CDelegatesInfo::m_typeNames = CDelegatesInfo::typeNamesGenerator();

CDelegatesInfo::CDelegatesInfo(QObject *parent)
    : QObject(parent)
{
}

QStringList CDelegatesInfo::typeNamesGenerator()
{
    QStringList names;
    for (int i = 0; i < kindCount; ++i)
        names.append(QString());
    for (const KindRow &row : kindTable)
        names[row.kind] = QLatin1String(row.typeName);
    return names;
}

const QString &CDelegatesInfo::typeToString(int kind)
{
    static const QString empty;
    return kind >= 0 && kind < m_typeNames.size() ? m_typeNames.at(kind) : empty;
}

CBlock::DelegateEnum CDelegatesInfo::stringToType(const QString &text)
{
    if (text == QLatin1String("galleryList"))
        return CBlock::Gallery;
    // "text" is the article's former type string; "table" is the table's own.
    if (text == QLatin1String("text"))
        return CBlock::Article;
    const int index = m_typeNames.indexOf(text);
    return index < 0 ? CBlock::Invalid : CBlock::DelegateEnum(index);
}

QString CDelegatesInfo::qmlFileName(CBlock::DelegateEnum kind)
{
    const KindRow *row = rowOf(kind);
    return row ? QLatin1String(row->qmlFile) : QString();
}

bool CDelegatesInfo::hasDelegate(int kind)
{
    const KindRow *row = rowOf(kind);
    return row != nullptr;
}

CAbstractDelegate *CDelegatesInfo::createDelegate(int kind, QObject *parent)
{
    const KindRow *row = rowOf(kind);
    return row ? row->factory(parent) : nullptr;
}

const char *CDelegatesInfo::className(int kind)
{
    const KindRow *row = rowOf(kind);
    return row ? row->metaObject->className() : nullptr;
}

CDelegatesInfo::QmlRegistrar CDelegatesInfo::qmlRegistrar(int kind)
{
    const KindRow *row = rowOf(kind);
    return row ? row->registerQmlType : nullptr;
}

void CDelegatesInfo::registerPointerTypes()
{
    for (const KindRow &row : kindTable)
        row.registerPointerType();
}

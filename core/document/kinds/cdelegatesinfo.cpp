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
#include "kinds/component/ccomponentdelegate.h"
#include "kinds/component/ccomponentdelegatescriptadaptor.h"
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
#include "kinds/pdf/cpdfdelegate.h"
#include "kinds/pdf/cpdfdelegatescriptadaptor.h"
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

namespace {
// The factory is taken as a function reference, so a row without one does not compile.
struct KindRow
{
    constexpr KindRow(CBlock::DelegateEnum kind, const char *typeName, const char *qmlFile,
                      CAbstractDelegate *(&factory)(QObject *parent))
        : kind(kind), typeName(typeName), qmlFile(qmlFile), factory(&factory)
    {
    }
    CBlock::DelegateEnum kind;
    const char *typeName;
    const char *qmlFile;
    CDelegatesInfo::Factory factory;
};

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

// Every widget kind, in CBlock::DelegateEnum order, with its factory, as
// CDelegatesInfo::make<CArticleDelegate, CArticleDelegateScriptAdaptor>.
constexpr KindRow kindTable[] = {
    {CBlock::Article, "article", "ArticleDelegate.qml",
     CDelegatesInfo::make<CArticleDelegate, CArticleDelegateScriptAdaptor>},
    {CBlock::Gallery, "gallery", "GalleryDelegate.qml",
     CDelegatesInfo::make<CGalleryDelegate, CGalleryDelegateScriptAdaptor>},
    {CBlock::Audio, "audio", "AudioDelegate.qml",
     CDelegatesInfo::make<CAudioDelegate, CAudioDelegateScriptAdaptor>},
    {CBlock::Web, "web", "WebDelegate.qml",
     CDelegatesInfo::make<CWebDelegate, CWebDelegateScriptAdaptor>},
    {CBlock::YouTube, "youtube", "YouTubeDelegate.qml",
     CDelegatesInfo::make<CYouTubeDelegate, CYouTubeDelegateScriptAdaptor>},
    {CBlock::GoogleMaps, "map", "GoogleMapsDelegate.qml",
     CDelegatesInfo::make<CGoogleMapsDelegate, CGoogleMapsDelegateScriptAdaptor>},
    {CBlock::Video, "video", "VideoDelegate.qml",
     CDelegatesInfo::make<CVideoDelegate, CVideoDelegateScriptAdaptor>},
    {CBlock::Animation, "animation", "AnimationDelegate.qml",
     CDelegatesInfo::make<CAnimationDelegate, CAnimationDelegateScriptAdaptor>},
    {CBlock::Camera, "camera", "CameraDelegate.qml",
     CDelegatesInfo::make<CCameraDelegate, CCameraDelegateScriptAdaptor>},
    {CBlock::Pdf, "pdf", "PdfDelegate.qml",
     CDelegatesInfo::make<CPdfDelegate, CPdfDelegateScriptAdaptor>},
    {CBlock::Diorama, "diorama", "DioramaDelegate.qml",
     CDelegatesInfo::make<CDioramaDelegate, CDioramaDelegateScriptAdaptor>},
    {CBlock::Model3D, "model3d", "Model3DDelegate.qml",
     CDelegatesInfo::make<CModel3DDelegate, CModel3DDelegateScriptAdaptor>},
    {CBlock::Charts, "charts", "ChartsDelegate.qml",
     CDelegatesInfo::make<CChartsDelegate, CChartsDelegateScriptAdaptor>},
    {CBlock::Table, "table", "TableDelegate.qml",
     CDelegatesInfo::make<CTableDelegate, CTableDelegateScriptAdaptor>},
    {CBlock::Controls, "controls", "ControlsDelegate.qml",
     CDelegatesInfo::make<CControlsDelegate, CControlsDelegateScriptAdaptor>},
    {CBlock::Calendar, "calendar", "CalendarDelegate.qml",
     CDelegatesInfo::make<CCalendarDelegate, CCalendarDelegateScriptAdaptor>},
    {CBlock::Record, "record", "RecordDelegate.qml", makeRecord},
    {CBlock::Component, "component", "ComponentDelegate.qml",
     CDelegatesInfo::make<CComponentDelegate, CComponentDelegateScriptAdaptor>},
    {CBlock::PdfViewer, "pdfviewer", "PdfViewerDelegate.qml",
     CDelegatesInfo::make<CPdfViewerDelegate, CPdfViewerDelegateScriptAdaptor>},
    {CBlock::HttpRequest, "httprequest", "HttpRequestDelegate.qml",
     CDelegatesInfo::make<CHttpRequestDelegate, CHttpRequestDelegateScriptAdaptor>},
    {CBlock::VarString, "string", "VarStringDelegate.qml",
     CDelegatesInfo::make<CVarStringDelegate, CVarStringDelegateScriptAdaptor>},
    {CBlock::VarNumber, "number", "VarNumberDelegate.qml",
     CDelegatesInfo::make<CVarNumberDelegate, CVarNumberDelegateScriptAdaptor>},
    {CBlock::VarBoolean, "boolean", "VarBooleanDelegate.qml",
     CDelegatesInfo::make<CVarBooleanDelegate, CVarBooleanDelegateScriptAdaptor>},
    {CBlock::VarDate, "date", "VarDateDelegate.qml",
     CDelegatesInfo::make<CVarDateDelegate, CVarDateDelegateScriptAdaptor>},
    {CBlock::VarArray, "array", "VarArrayDelegate.qml",
     CDelegatesInfo::make<CVarArrayDelegate, CVarArrayDelegateScriptAdaptor>},
    {CBlock::VarTimer, "timer", "VarTimerDelegate.qml",
     CDelegatesInfo::make<CVarTimerDelegate, CVarTimerDelegateScriptAdaptor>},
    {CBlock::Purchase, "purchase", "PurchaseDelegate.qml",
     CDelegatesInfo::make<CPurchaseDelegate, CPurchaseDelegateScriptAdaptor>},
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

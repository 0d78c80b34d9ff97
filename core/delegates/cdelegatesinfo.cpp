#include "cdelegatesinfo.h"

// Delegate classes are included here as their kinds are built (docs/dev/adding-a-widget-kind.md).
#include "carticledelegate.h"
#include "carticledelegatescriptadaptor.h"
#include "ccomponentdelegate.h"
#include "ccomponentdelegatescriptadaptor.h"
#include "cgallerydelegate.h"
#include "cgallerydelegatescriptadaptor.h"
#include "cgooglemapsdelegate.h"
#include "cgooglemapsdelegatescriptadaptor.h"
#include "cpdfdelegate.h"
#include "cpdfdelegatescriptadaptor.h"
#include "cvarbooleandelegate.h"
#include "cvarbooleandelegatescriptadaptor.h"
#include "cvarstringdelegate.h"
#include "cvarstringdelegatescriptadaptor.h"
#include "cwebdelegate.h"
#include "cwebdelegatescriptadaptor.h"

namespace {
struct KindRow
{
    CBlock::DelegateEnum kind;
    const char *typeName;
    const char *qmlFile;
    CDelegatesInfo::Factory factory;
};

// Every widget kind, in CBlock::DelegateEnum order. Fill in the factory when a kind's delegate is
// built, as CDelegatesInfo::make<CArticleDelegate, CArticleDelegateScriptAdaptor>.
constexpr KindRow kindTable[] = {
    {CBlock::Article, "article", "ArticleDelegate.qml",
     &CDelegatesInfo::make<CArticleDelegate, CArticleDelegateScriptAdaptor>},
    {CBlock::Gallery, "gallery", "GalleryDelegate.qml",
     &CDelegatesInfo::make<CGalleryDelegate, CGalleryDelegateScriptAdaptor>},
    {CBlock::Audio, "audio", "AudioDelegate.qml", nullptr},
    {CBlock::Web, "web", "WebDelegate.qml",
     &CDelegatesInfo::make<CWebDelegate, CWebDelegateScriptAdaptor>},
    {CBlock::YouTube, "youtube", "YouTubeDelegate.qml", nullptr},
    {CBlock::GoogleMaps, "map", "GoogleMapsDelegate.qml",
     &CDelegatesInfo::make<CGoogleMapsDelegate, CGoogleMapsDelegateScriptAdaptor>},
    {CBlock::Video, "video", "VideoDelegate.qml", nullptr},
    {CBlock::Animation, "animation", "AnimationDelegate.qml", nullptr},
    {CBlock::Camera, "camera", "CameraDelegate.qml", nullptr},
    {CBlock::Pdf, "pdf", "PdfDelegate.qml",
     &CDelegatesInfo::make<CPdfDelegate, CPdfDelegateScriptAdaptor>},
    {CBlock::Diorama, "diorama", "DioramaDelegate.qml", nullptr},
    {CBlock::Model3D, "model3d", "Model3DDelegate.qml", nullptr},
    {CBlock::Charts, "charts", "ChartsDelegate.qml", nullptr},
    {CBlock::Table, "table", "TableDelegate.qml", nullptr},
    {CBlock::Controls, "controls", "ControlsDelegate.qml", nullptr},
    {CBlock::Calendar, "calendar", "CalendarDelegate.qml", nullptr},
    {CBlock::Record, "record", "RecordDelegate.qml", nullptr},
    {CBlock::Component, "component", "ComponentDelegate.qml",
     &CDelegatesInfo::make<CComponentDelegate, CComponentDelegateScriptAdaptor>},
    {CBlock::PdfViewer, "pdfviewer", "PdfViewerDelegate.qml", nullptr},
    {CBlock::HttpRequest, "httprequest", "HttpRequestDelegate.qml", nullptr},
    {CBlock::VarString, "string", "VarStringDelegate.qml",
     &CDelegatesInfo::make<CVarStringDelegate, CVarStringDelegateScriptAdaptor>},
    {CBlock::VarNumber, "number", "VarNumberDelegate.qml", nullptr},
    {CBlock::VarBoolean, "boolean", "VarBooleanDelegate.qml",
     &CDelegatesInfo::make<CVarBooleanDelegate, CVarBooleanDelegateScriptAdaptor>},
    {CBlock::VarDate, "date", "VarDateDelegate.qml", nullptr},
    {CBlock::VarArray, "array", "VarArrayDelegate.qml", nullptr},
    {CBlock::VarTimer, "timer", "VarTimerDelegate.qml", nullptr},
    {CBlock::Purchase, "purchase", "PurchaseDelegate.qml", nullptr},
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
    if (text == QLatin1String("table") || text == QLatin1String("text"))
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
    return row && row->factory;
}

CAbstractDelegate *CDelegatesInfo::createDelegate(int kind, QObject *parent)
{
    const KindRow *row = rowOf(kind);
    return row && row->factory ? row->factory(parent) : nullptr;
}

// The one list of what the engine offers to QML. A new class gets its row filled here; the widget kinds'
// delegate classes come from the kinds table (docs/dev/adding-a-widget-kind.md). The order is the
// registration order.
#include "cqmltypetable.h"

#include "kinds/cabstractdelegate.h"
#include "kinds/cdelegatesinfo.h"
#include "cannotationpainter.h"
#include "utilities/cappaths.h"
#include "tree/cblock.h"
#include "tree/cblockgroup.h"
#include "adaptors/cblockgroupscriptadaptor.h"
#include "cblockskeeper.h"
#include "blockdata/cblockprocessor.h"
#include "adaptors/cblockscriptadaptor.h"
#include "blockdata/cchartmodel.h"
#include "cdirectorymodel.h"
#include "ccachecontroller.h"
#include "ccontentcontroller.h"
#include "ccontentwrapper.h"
#include "cdownloadmanager.h"
#include "properties/cenums.h"
#include "cfirebaseimageprovider.h"
#include "blockdata/cgenericmapmodel.h"
#include "chttpclient.h"
#include "cliveupdater.h"
#include "cinputarea.h"
#include "clottieitem.h"
#include "tree/cmagazine.h"
#include "adaptors/cmagazinescriptadaptor.h"
#include "cnetworkaccessmanager.h"
#include "cnetworkimporter.h"
#include "properties/cobjectpropertyselector.h"
#include "tree/cpage.h"
#include "tree/cpagemodel.h"
#include "tree/cpagescontainer.h"
#include "adaptors/cpagescriptadaptor.h"
#include "tree/cpointersmodel.h"
#include "tree/cproject.h"
#include "cqmlfilewriter.h"
#include "cqmlfunctions.h"
#include "cqmlmagazine.h"
#include "cqmlpage.h"
#include "blockdata/cqmlselectionmodel.h"
#include "blockdata/cqmltablemodel.h"
#include "utilities/cqrcreader.h"
#include "adaptors/cscriptadaptor.h"
#include "csqlmodel.h"
#include "csqltablelayoutmodel.h"
#include "csequencer.h"
#include "styles/cstyle.h"
#include "styles/cstylefont.h"
#include "styles/cstylemagazine.h"
#include "utilities/cvariables.h"
#include "utilities/pendingoperation.h"

#include <QZXing.h>
#include <QZXingFilter.h>
#include <QQmlEngine>
#include <qqml.h>

namespace {
// The last parameter is unnamed because a creatable type needs no reason. It stays in the
// signature so that each instantiation fits CQmlTypeRow::registerType, a plain function pointer
// shared by the three kinds of registration.
template<class T>
void creatable(const char *uri, const char *name, const char *)
{
    qmlRegisterType<T>(uri, 1, 0, name);
}

// For types a scene may refer to, for example for their enumerations or as the type of an object
// handed to it, but may not declare. QML reports the reason as the error when a scene tries.
template<class T>
void uncreatable(const char *uri, const char *name, const char *reason)
{
    qmlRegisterUncreatableType<T>(uri, 1, 0, name, QString::fromLatin1(reason));
}

// One client per engine, made on first use; the engine owns it.
template<class T>
void singletonType(const char *uri, const char *name, const char *)
{
    // The lambda captures nothing, so it converts to the function pointer the registration takes.
    // The engine pointer is passed on as the constructor argument, so T needs a constructor that
    // accepts it. The reason text of such a row is not read.
    qmlRegisterSingletonType<T>(uri, 1, 0, name, [](QQmlEngine *, QJSEngine *engine) -> QObject * {
        return new T(engine);
    });
}

// The rows keep pointers to these texts, not copies, so they have to live as long as the table;
// arrays at namespace scope do.
const char singleton[] = "You try to construct singletone class!";
const char cppOnly[] = "You try to construct C++-only class!";
const char adaptor[] = "Script adaptor creation is not allowed";
// Five adaptor rows share this module name, so a single import makes all five types known to a
// scene.
const char adaptorUri[] = "ScriptAdaptor";

// The rows followed by the widget property classes of the kinds table, in the order of the widget kinds;
// the PDF viewer's comes last, where it has always been registered.
QVector<CQmlTypeRow> withKindTypes(QVector<CQmlTypeRow> rows)
{
    // The class name serves as both type name and module, so each kind has its own import. The row
    // stores the returned pointers as they are, so the name has to outlive the table, and the
    // kind's registrar must have the same signature as the helpers above.
    const auto append = [&rows](int kind) {
        const char *name = CDelegatesInfo::className(kind);
        rows.append({name, name, cppOnly, CDelegatesInfo::qmlRegistrar(kind)});
    };
    // Kinds are taken as the consecutive numbers from 0 up to DelegateTypeCount - 1. If there were
    // five kinds and PdfViewer were number 2, the rows would be added in the order 0, 1, 3, 4, 2.
    for (int kind = 0; kind < CBlock::DelegateTypeCount; ++kind) {
        if (kind != CBlock::PdfViewer)
            append(kind);
    }
    // The loop skipped this kind, so it gets exactly one row here.
    append(CBlock::PdfViewer);
    return rows;
}
}

// The table is built on the first call and then shared: the static inside the function is
// initialised once, and the returned reference stays valid until the process shuts down.
const QVector<CQmlTypeRow> &CQmlTypeTable::types()
{
    // Each row gives type name, module, reason and registration function. Name and module can
    // differ: QZXingFilter belongs to module QZXing, so one import brings both QZXing types.
    // CEnums has two rows, under "CEnums" and under "Enums", so scenes can reach the same
    // enumerations through either import. The kinds' rows are appended after all of these.
    static const QVector<CQmlTypeRow> rows = withKindTypes({
        // Creatable types.
        {"CPointersModel", "CPointersModel", nullptr, creatable<CPointersModel>},
        {"AnnotationPainter", "AnnotationPainter", nullptr, creatable<CAnnotationPainter>},
        {"BlocksKeeper", "BlocksKeeper", nullptr, creatable<CBlocksKeeper>},
        {"CacheController", "CacheController", nullptr, creatable<CCacheController>},
        {"ContentWrapper", "ContentWrapper", nullptr, creatable<CContentWrapper>},
        {"ChartModel", "ChartModel", nullptr, creatable<CChartModel>},
        {"SqlModel", "SqlModel", nullptr, creatable<CSqlModel>},
        {"SqlTableLayoutModel", "SqlTableLayoutModel", nullptr, creatable<CSqlTableLayoutModel>},
        {"DirectoryModel", "DirectoryModel", nullptr, creatable<CDirectoryModel>},
        {"InputArea", "InputArea", nullptr, creatable<CInputArea>},
        {"Sequencer", "Sequencer", nullptr, creatable<CSequencer>},
        {"MapModel", "MapModel", nullptr, creatable<CGenericMapModel>},
        {"PageModel", "PageModel", nullptr, creatable<CPageModel>},
        {"FileWriter", "FileWriter", nullptr, creatable<CQmlFileWriter>},
        {"QmlFunctions", "QmlFunctions", nullptr, creatable<CQmlFunctions>},
        {"DownloadManager", "DownloadManager", nullptr, creatable<CDownloadManager>},
        {"QmlTableModel", "QmlTableModel", nullptr, creatable<CQmlTableModel>},
        {"LiveUpdater", "LiveUpdater", nullptr, creatable<CLiveUpdater>},
        {"NetworkImporter", "NetworkImporter", nullptr, creatable<CNetworkImporter>},
        {"NetworkAccessManager", "NetworkAccessManager", nullptr, creatable<CNetworkAccessManager>},
        {"QZXing", "QZXing", nullptr, creatable<QZXing>},
        {"QZXingFilter", "QZXing", nullptr, creatable<QZXingFilter>},
        {"QmlMagazine", "QmlMagazine", nullptr, creatable<CQmlMagazine>},
        {"QmlPage", "QmlPage", nullptr, creatable<CQmlPage>},
        {"PendingOperation", "PendingOperation", nullptr, creatable<PendingOperation>},
        // The Lottie player of the animation view ("import Kestrova.Lottie 1.0").
        {"LottieAnimation", "Kestrova.Lottie", nullptr, creatable<CLottieItem>},
        // Uncreatable types.
        {"CAppPaths", "CAppPaths", singleton, uncreatable<CAppPaths>},
        {"CQrcReader", "CQrcReader", singleton, uncreatable<CQrcReader>},
        {"CContentController", "CContentController", singleton, uncreatable<CContentController>},
        {"CEnums", "CEnums", singleton, uncreatable<CEnums>},
        {"CVariables", "CVariables", singleton, uncreatable<CVariables>},
        {"CBlockProcessor", "CBlockProcessor", cppOnly, uncreatable<CBlockProcessor>},
        {"CAbstractDelegate", "CAbstractDelegate", cppOnly, uncreatable<CAbstractDelegate>},
        {"ObjectPropertySelector", "ObjectPropertySelector", "ObjectPropertySelector is a singleton class",
         uncreatable<CObjectPropertySelector>},
        {"MagazineScriptAdaptor", adaptorUri, adaptor, uncreatable<CMagazineScriptAdaptor>},
        {"PageScriptAdaptor", adaptorUri, adaptor, uncreatable<CPageScriptAdaptor>},
        {"GroupScriptAdaptor", adaptorUri, adaptor, uncreatable<CBlockGroupScriptAdaptor>},
        {"BlockScriptAdaptor", adaptorUri, adaptor, uncreatable<CBlockScriptAdaptor>},
        {"ScriptAdaptor", adaptorUri, adaptor, uncreatable<CScriptAdaptor>},
        {"CStyle", "CStyle", cppOnly, uncreatable<CStyle>},
        {"CStyleFont", "CStyleFont", cppOnly, uncreatable<CStyleFont>},
        {"CMagazineStyle", "CMagazineStyle", cppOnly, uncreatable<CStyleMagazine>},
        {"Enums", "Enums", "Unable to construct uncreatable type.", uncreatable<CEnums>},
        {"CProject", "CProject", singleton, uncreatable<CProject>},
        {"CBase", "CBase", cppOnly, uncreatable<CBase>},
        {"CMagazine", "CMagazine", cppOnly, uncreatable<CMagazine>},
        {"CPage", "CPage", cppOnly, uncreatable<CPage>},
        {"CBlock", "CBlock", cppOnly, uncreatable<CBlock>},
        {"CBlockGroup", "CBlockGroup", cppOnly, uncreatable<CBlockGroup>},
        {"CPagesContainer", "CPagesContainer", cppOnly, uncreatable<CPagesContainer>},
        {"QmlSelectionModel", "QmlSelectionModel", cppOnly, uncreatable<CQmlSelectionModel>},
        // The HTTP client module of the request view ("import Kestrova.Http 1.0 as Http").
        {"Request", "Kestrova.Http", singleton, singletonType<CHttpClient>},
    });
    return rows;
}

// Kept apart from the types because a provider belongs to one engine, while a type registration
// holds for the whole process.
const QVector<CQmlProviderRow> &CQmlTypeTable::providers()
{
    static const QVector<CQmlProviderRow> rows = {
        {"Firebase",
         [](QQmlEngine *engine) -> QQmlImageProviderBase * {
             // The factory is read at this moment, so the engine needs its network access manager
             // factory before the providers are added; one set later is not passed to this
             // constructor.
             return new CFirebaseImageProvider(engine->networkAccessManagerFactory());
         }},
    };
    return rows;
}

// Has to run before a scene that imports one of these modules is loaded, since the import is
// resolved against the registered types.
void CQmlTypeTable::registerTypes()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    // The function takes the module first and the name second, the reverse of the order in the
    // row. Both are plain character pointers, so the compiler would accept them swapped.
    for (const CQmlTypeRow &row : types())
        row.registerType(row.uri, row.name, row.reason);
}

// Unlike registerTypes, this has no guard for the process: every engine that shows images from
// these providers needs its own call.
void CQmlTypeTable::addImageProviders(QQmlEngine *engine)
{
    // The row's name becomes the provider's identifier in image URLs. A new provider is made for
    // each engine because the engine owns and deletes the one it gets.
    for (const CQmlProviderRow &row : providers())
        engine->addImageProvider(QString::fromLatin1(row.name), row.create(engine));
}

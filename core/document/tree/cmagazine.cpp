// The project root: construction, page count and page models, reset, scripts on and off, the
// default style, the system text fonts and the return to design values. The run-time services
// (clock, online check, downloads, dark mode, device identity, password) are in cmagazine_services.cpp.
#include "tree/cmagazine.h"

#include "tree/cblock.h"
#include "tree/cdownloads.h"
#include "utilities/cenginecontext.h"
#include "blockdata/cdatabasesmodel.h"
#include "adaptors/cmagazinescriptadaptor.h"
#include "tree/cpage.h"
#include "tree/cpagenumbers.h"
#include "blockdata/cparse.h"
#include "tree/cpointersmodel.h"
#include "styles/cstyle.h"
#include "styles/cstylemagazine.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QLocale>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPalette>
#include <QScopedValueRollback>
#include <QTimer>
#include <QUrl>

#include <cmath>
#include <limits>

Q_LOGGING_CATEGORY(lcMagazine, "core.magazine", QtInfoMsg)

namespace {
constexpr int inactivityIntervalMs = 1000;
constexpr int networkIntervalMs = 60000;

// One system text style: the project-wide size (percent of the longer page side) and weight settings
// it is computed from, and the position of its colour in the project's system colour names.
struct SystemFontRole
{
    CEngineContext::SystemFontStyle style;
    double (CStyleMagazine::*size)() const;
    double (CStyleMagazine::*weight)() const;
    void (CStyleMagazine::*sizeChanged)(const double &);
    void (CStyleMagazine::*weightChanged)(const double &);
    int colourPosition;
};

// In the order the fonts are computed and their settings are connected.
const SystemFontRole systemFontRoles[] = {
    {CEngineContext::SystemFontTitleLarge, &CStyleMagazine::fontTitleLargeSize,
     &CStyleMagazine::fontTitleLargeWeight, &CStyleMagazine::fontTitleLargeSizeChanged,
     &CStyleMagazine::fontTitleLargeWeightChanged, 0},
    {CEngineContext::SystemFontTitle, &CStyleMagazine::fontTitleSize, &CStyleMagazine::fontTitleWeight,
     &CStyleMagazine::fontTitleSizeChanged, &CStyleMagazine::fontTitleWeightChanged, 0},
    {CEngineContext::SystemFontParagraph, &CStyleMagazine::fontParagraphSize,
     &CStyleMagazine::fontParagraphWeight, &CStyleMagazine::fontParagraphSizeChanged,
     &CStyleMagazine::fontParagraphWeightChanged, 0},
    {CEngineContext::SystemFontSecondary, &CStyleMagazine::fontSecondarySize,
     &CStyleMagazine::fontSecondaryWeight, &CStyleMagazine::fontSecondarySizeChanged,
     &CStyleMagazine::fontSecondaryWeightChanged, 1},
    {CEngineContext::SystemFontCaption, &CStyleMagazine::fontCaptionSize, &CStyleMagazine::fontCaptionWeight,
     &CStyleMagazine::fontCaptionSizeChanged, &CStyleMagazine::fontCaptionWeightChanged, 2},
    {CEngineContext::SystemFontAction, &CStyleMagazine::fontActionSize, &CStyleMagazine::fontActionWeight,
     &CStyleMagazine::fontActionSizeChanged, &CStyleMagazine::fontActionWeightChanged, 2},
    {CEngineContext::SystemFontParagraphSerif, &CStyleMagazine::fontParagraphSerifSize,
     &CStyleMagazine::fontParagraphSerifWeight, &CStyleMagazine::fontParagraphSerifSizeChanged,
     &CStyleMagazine::fontParagraphSerifWeightChanged, 0},
    {CEngineContext::SystemFontLink, &CStyleMagazine::fontLinkSize, &CStyleMagazine::fontLinkWeight,
     &CStyleMagazine::fontLinkSizeChanged, &CStyleMagazine::fontLinkWeightChanged, 4},
};

// A pixel size to the nearest integer, halves upward, as decimal text; kept within the int range
// (a NaN gives 0) because the fonts read it back as an int.
QString pixelSizeText(double pixels)
{
    if (std::isnan(pixels))
        return QStringLiteral("0");
    const double rounded = std::floor(pixels + 0.5);
    const double bounded = qBound(double(std::numeric_limits<int>::min()), rounded,
                                  double(std::numeric_limits<int>::max()));
    return QString::number(qint64(bounded));
}

// Whether the system shows a dark user interface: the application palette's window colour is dark.
bool systemUsesDarkTheme()
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return false;
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}

// The header declares the adaptor, the Parse client and the project style only, so the meta-object
// system learns the pointer types of the root's properties here, for QML and for reads by name.
void registerRootPropertyTypes()
{
    static const bool once = [] {
        qRegisterMetaType<CMagazineScriptAdaptor *>();
        qRegisterMetaType<CParse *>();
        qRegisterMetaType<CStyleMagazine *>();
        return true;
    }();
    Q_UNUSED(once)
}
}

CMagazine::CMagazine(QObject *parent)
    : CPagesContainer(CEnums::Magazine, parent)
    , m_scriptAdaptor(new CMagazineScriptAdaptor(this))
    , m_downloadManager(CDownloads::create(this))
    , m_magazineStyle(new CStyleMagazine(this))
    , m_inactivityTimer(new QTimer(this))
    , m_databasesModel(new CDatabasesModel(this))
    , m_networkAccessManager(new QNetworkAccessManager(this))
    , m_networkTimer(new QTimer(this))
    , m_parse(new CParse(this))
    , m_pageNumbers(new CPageNumbers(this))
{
    registerRootPropertyTypes();
    // The root is its own project, so its style counts as one of a project's objects.
    movedEvent(this, QString());
    plugObject(m_magazineStyle, QStringLiteral("magazineStyle"));
    // One per project: its actions are connected at once.
    m_scriptAdaptor->ensureActionsConnected();
    plugObject(m_scriptAdaptor, QStringLiteral("scriptAdaptor"));
    plugObject(m_databasesModel, QStringLiteral("databasesModel"));
    plugObject(m_parse, QStringLiteral("parse"));

    m_inactivityTimer->setInterval(inactivityIntervalMs);
    connect(m_inactivityTimer, &QTimer::timeout, this, &CMagazine::onInactivityTimerShot);
    m_inactivityTimer->start();
    onInactivityTimerShot();
    systemDarkMode(systemUsesDarkTheme());
    connectServices();
    m_downloadManager->setPersist(true);
    if (CEngineContext *context = CEngineContext::instance()) {
        connect(context->pointersModel(), &CPointersModel::countRealPointsChanged, this,
                &CMagazine::onPointersCountChanged);
    }
    registerMagazineEnums();
    // Every value but the texts the clock has just filled; those wait for the next tick.
    initMagazineDefaults();
    connect(this, &CMagazine::orientationSensorOrientationChanged, this, &CMagazine::rotateBlocks);
    connect(this, &CMagazine::magazineLoadedChanged, this, &CMagazine::whenMagazineLoadedChanged);
    loadDefaultStyle();
    setUserLocale(QLocale::system().name());
    // The platform name project scripts were written against; the project object sets the same.
    setOs(QStringLiteral("windows"));
    setDeviceId(hashDeviceId(getMacAddress()));
    connectFontSettings();
}

CMagazine::~CMagazine()
{
    goDown();
    invalidate();
    // Replies and reports that arrive while the children are torn down must not reach this object.
    m_inactivityTimer->stop();
    m_networkTimer->stop();
    disconnect(m_networkAccessManager, nullptr, this, nullptr);
    disconnect(m_downloadManager, nullptr, this, nullptr);
}

void CMagazine::connectServices()
{
    connect(m_downloadManager, &CDownloads::downloadEnd, this, &CMagazine::onDownloadFinished);
    connect(m_downloadManager, &CDownloads::downloadError, this, &CMagazine::onDownloadError);
    connect(m_downloadManager, &CDownloads::progressChanged, this, &CMagazine::onDownloadProgressChanged);
    connect(this, &CMagazine::downloadOverwriteChanged, m_downloadManager, &CDownloads::setOverwrite);

    m_checkRequest = false;
    m_networkTimer->setInterval(networkIntervalMs);
    m_networkTimer->start();
    connect(m_networkAccessManager, &QNetworkAccessManager::finished, this, &CMagazine::checkNetwork);
    connect(m_networkTimer, &QTimer::timeout, this, &CMagazine::onNetworkTimerShot);
    connect(this, &CMagazine::isOnlineChanged, m_scriptAdaptor, &CMagazineScriptAdaptor::eventOnlineStatus);
    connect(m_scriptAdaptor, &CMagazineScriptAdaptor::eventExpandItemEnd, this,
            &CMagazine::rotateBlocksOnMaximize);
    onNetworkTimerShot();
}

void CMagazine::connectFontSettings()
{
    connect(this, &CMagazine::widthChanged, this, &CMagazine::updateFontSettings);
    connect(this, &CMagazine::heightChanged, this, &CMagazine::updateFontSettings);
    for (const SystemFontRole &role : systemFontRoles) {
        connect(m_magazineStyle, role.sizeChanged, this, &CMagazine::updateFontSettings);
        connect(m_magazineStyle, role.weightChanged, this, &CMagazine::updateFontSettings);
    }
    connect(m_magazineStyle, &CStyleMagazine::systemColorsChanged, this, &CMagazine::updateFontSettings);
    connect(m_magazineStyle, &CStyleMagazine::darkModeChanged, this, &CMagazine::darkModeStyle);
    connect(m_magazineStyle, &CStyleMagazine::statusBarColorChanged, this, &CMagazine::statusBarUpdate);
    connect(m_magazineStyle, &CStyleMagazine::statusBarVisibilityChanged, this, &CMagazine::statusBarUpdate);
    connect(m_magazineStyle, &CStyleMagazine::statusBarDarkTextChanged, this, &CMagazine::statusBarUpdate);
    connect(m_magazineStyle, &CStyleMagazine::navBarVisibilityChanged, this, &CMagazine::statusBarUpdate);
}

CScriptAdaptor *CMagazine::scriptAdaptor() const
{
    return m_scriptAdaptor;
}

void CMagazine::updatePagesCount()
{
    if (m_clearing)
        return;
    privateSetPagesCount(CPagesContainer::pageCountAbs());
}

void CMagazine::privateSetPagesCount(int count)
{
    if (count == m_pageCountAbs)
        return;
    m_pageCountAbs = count;
    emit pageCountAbsChanged(count);
}

void CMagazine::updatePagesModel(int index)
{
    for (int i = qMax(0, index); i < childCount(); ++i) {
        CBase *child = childAt(i);
        if (child && child->type() == CEnums::Page)
            static_cast<CPage *>(child)->updatePageItemModel();
    }
}

void CMagazine::setMagazineLoaded(bool loaded)
{
    qCDebug(lcMagazine) << "setMagazineLoaded" << loaded << "was" << m_magazineLoaded;
    if (loaded == m_magazineLoaded)
        return;
    m_magazineLoaded = loaded;
    emit magazineLoadedChanged(loaded);
}

void CMagazine::whenMagazineLoadedChanged(bool loaded)
{
    if (loaded)
        updatePagesModel(0);
    updateDownloadsCount();
}

void CMagazine::setScriptsActive(bool active)
{
    m_scriptAdaptor->setActive(active);
    for (CBase *object : allItemsVar(WithPages)) {
        if (CScriptAdaptor *adaptor = object->scriptAdaptor())
            adaptor->setActive(active);
    }
}

void CMagazine::setBiggestId(uint counter)
{
    protectedSetIdCounter(counter);
}

void CMagazine::resetMagazine()
{
    privateSetPagesCount(0);
    applyDefaultsThroughSetters();
    setMagazineLoaded(false);
    resetBase();
    m_lastInteraction = QDateTime::currentMSecsSinceEpoch();
    m_pageNumbers->clear();
    {
        const QScopedValueRollback<bool> clearing(m_clearing, true);
        clear();
    }
    onInactivityTimerShot();
    for (CAbstractGeneratedClass *plugged : protectedPluggedObjects())
        plugged->reset();
    loadDefaultStyle();
    setId(1);
    protectedSetIdCounter(1);
}

void CMagazine::loadDefaultStyle()
{
    CStyle *rootStyle = style();
    rootStyle->reset();
    CStyleFont *font = rootStyle->font();
    font->setFamilyStr(QStringLiteral("Kestrova"));
    font->setSizeStr(QStringLiteral("32"));
    font->setColorStr(QStringLiteral("#202020"));
    font->setWrapModeStr(QString::number(CEnums::WordWrap));
    font->setWeightStr(QString::number(CEnums::Normal));
    font->setHorizontalAlignmentStr(QString::number(Qt::AlignHCenter));
    font->setVerticalAlignmentStr(QString::number(Qt::AlignVCenter));
    // The style table names the value each row starts with in the project root's style.
    for (const CPropertyDescriptor &row : CStyle::propertyDescriptors()) {
        if (row.rootValue)
            rootStyle->setProperty(row.index, QLatin1String(row.rootValue));
    }
}

void CMagazine::updateFontSettings()
{
    applySystemFonts();
    rebuildBlockFonts();
}

void CMagazine::updateFontSettingsIfChanged()
{
    applySystemFonts();
    const bool current = m_fontsBuiltAt == CEngineContext::fontGeneration();
    qCDebug(lcMagazine) << "updateFontSettingsIfChanged: the blocks' fonts are"
                        << (current ? "current" : "rebuilt");
    if (!current)
        rebuildBlockFonts();
}

void CMagazine::applySystemFonts()
{
    // Only the shown project's sizes become the engine's text styles.
    if (!CEngineContext::isPresentingRoot(this))
        return;
    const double baseLength = qMax(width(), height());
    for (const SystemFontRole &role : systemFontRoles) {
        const double size = (m_magazineStyle->*role.size)();
        const double weight = (m_magazineStyle->*role.weight)();
        // A colour table shorter than the position gives an empty name, read as no colour.
        const QStringList font = {pixelSizeText(size * baseLength / 100), QString::number(weight, 'g', 6),
                                  m_magazineStyle->systemColorName(role.colourPosition)};
        CEngineContext::setSystemFont(role.style, font);
    }
}

void CMagazine::rebuildBlockFonts()
{
    for (CBase *object : allItemsVar(WithPages)) {
        if (object->type() == CEnums::Block)
            emit object->style()->currentOsChanged();
    }
    m_fontsBuiltAt = CEngineContext::fontGeneration();
}

void CMagazine::setMobileFirebase(const QString &firebaseUrl)
{
    const QUrl url(firebaseUrl);
    qCDebug(lcMagazine) << "setMobileFirebase" << url.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo);
}

void CMagazine::openImagePicker(int pickerType)
{
    qCDebug(lcMagazine) << "openImagePicker" << pickerType << "(no picker on this platform)";
}

void CMagazine::firebaseAuthSignedInChanged()
{
    qCDebug(lcMagazine) << "firebaseAuthSignedInChanged from" << sender();
}

void CMagazine::firebaseAuthErrorSignal()
{
    emit m_scriptAdaptor->eventFirebaseAuthError();
}

void CMagazine::firebaseDeviceTokenSignal()
{
    qCDebug(lcMagazine) << "firebaseDeviceTokenSignal";
}

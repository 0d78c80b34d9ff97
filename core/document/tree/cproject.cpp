/*
 * Takes the project through loading, resetting, saving and lookup, while the format reader handles
 * the document text and the root object holds the tree. A load reads the document apart from the
 * tree, opens a reset, moves the content in, refreshes ids and databases, closes the reset and
 * then announces the result. Opening a reset marks the id index incomplete; closing it informs the
 * receivers first and then runs the waiting adaptors. Lookups by id use that index, which a tree
 * walk fills on demand and whose hits are checked against the live tree; lookups by path follow
 * child numbers down from the root.
 */
#include "tree/cproject.h"

#include "utilities/cappaths.h"
#include "tree/cblock.h"
#include "blockdata/cdatahooks.h"
#include "tree/cmagazine.h"
#include "adaptors/cmagazinescriptadaptor.h"
#include "adaptors/cscriptadaptor.h"
#include "properties/cobjectpropertyselector.h"
#include "tree/cpage.h"
#include "tree/idocumentformat.h"
#include "kinds/cabstractdelegate.h"
#include "utilities/csavefile.h"
#include "rules/cscripthooks.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QLoggingCategory>
#include <QMap>
#include <QScopedValueRollback>
#include <QScreen>
#include <QSysInfo>
#include <QTextStream>
#include <QTimeZone>
#include <QtMath>

#include <utility>

Q_LOGGING_CATEGORY(lcProject, "core.project")

CProject *CProject::m_instance = nullptr;

// m_xmlData is declared before m_loadedFormat, so the reader exists when its latest version is
// taken here. Until a first load the project reports that version as its loaded format.
CProject::CProject(QObject *parent, bool registered)
    : QObject(parent)
    , m_xmlData(IDocumentFormat::create(this))
    , m_scriptEngine(CScriptHooks::makeEngine(this))
    , m_loadedFormat(uint(m_xmlData->latestVersion()))
{
    // instance() answers this project while the root object is still being built, but magazine()
    // is null until that is done.
    if (registered)
        m_instance = this;
    m_magazine = new CMagazine(this);
    // The engine is made in the initialiser list, before there is a root, so it gets the root
    // here.
    CScriptHooks::setEngineMagazine(m_scriptEngine, m_magazine);
    connect(this, &CProject::scriptingEnabledChanged, m_magazine, &CMagazine::setScriptsActive);
    connect(m_magazine->magazineScriptAdaptor(), &CMagazineScriptAdaptor::eventOpenedProject, this,
            &CProject::qmlMagazineLoaded);
}

CProject::~CProject()
{
    // instance() must never answer a destroyed project.
    if (m_instance == this)
        m_instance = nullptr;
    // Adaptors that outlive the project ask the next project's reset again.
    for (const QPointer<CScriptAdaptor> &adaptor : qAsConst(m_activationsAfterReset)) {
        if (adaptor)
            adaptor->m_waitsForReset = false;
    }
}

// The conversion to CBase needs the full class, which the header only forward-declares.
CBase *CProject::magazineBase() const
{
    return m_magazine;
}

int CProject::latestVersion() const
{
    return m_xmlData->latestVersion();
}

int CProject::lastReadFormat() const
{
    return m_xmlData->format();
}

QByteArray CProject::generateFileContent(bool) const
{
    return m_xmlData->fileContent(m_magazine);
}

QByteArray CProject::generateXmlContent() const
{
    return m_xmlData->xmlContent(m_magazine);
}

QByteArray CProject::initialXmlContent() const
{
    return m_xmlData->preloadedContent();
}

// Resets are a flag and not a count: a second begin does nothing, and the first end closes the
// reset. The flag changes before the signal, so receivers already read the new state.
void CProject::setResetInProgress(bool value)
{
    if (m_resetInProgress == value)
        return;
    m_resetInProgress = value;
    // A load or a reset replaces the tree: the index no longer covers it.
    if (value)
        forgetIdIndex();
    emit resetInProgressChanged(value);
    if (!value)
        runActivationsAfterReset();
}

void CProject::activateAfterReset(CScriptAdaptor *adaptor)
{
    m_activationsAfterReset.append(adaptor);
}

// An activation that meets a new reset (begun by a receiver of the end) waits again, for that one's end.
void CProject::runActivationsAfterReset()
{
    // The list is emptied before the loop, so an adaptor that asks again while it runs lands in a
    // fresh list and not in the one being iterated.
    const QVector<QPointer<CScriptAdaptor>> waiting = std::exchange(m_activationsAfterReset, {});
    for (const QPointer<CScriptAdaptor> &adaptor : waiting) {
        // An earlier activation in this loop may have deleted this adaptor.
        if (!adaptor)
            continue;
        // Cleared before the attempt, so the adaptor can queue itself again if a new reset has
        // begun.
        adaptor->m_waitsForReset = false;
        adaptor->tryActivate();
    }
}

bool CProject::loadFromData(const QByteArray &data, bool importArticleImgBlocks)
{
    // Loading can spin local event loops (database updates); a nested load or reset must not
    // rebuild the tree underneath the one in progress.
    if (m_busy || m_resetInProgress) {
        // A refused call sets the error text but emits no projectDataLoaded, unlike a document
        // that cannot be read.
        m_error = QStringLiteral("Another load or reset of this project is in progress.");
        qCWarning(lcProject) << Q_FUNC_INFO << m_error;
        return false;
    }
    // Cleared on each way out, and only after the last signal: a receiver of projectDataLoaded
    // that starts another load or a reset directly is still refused.
    QScopedValueRollback<bool> busy(m_busy, true);
    QElapsedTimer timer;
    timer.start();
    qCDebug(lcProject) << Q_FUNC_INFO << data.size() << "bytes";
    CObjectPropertySelector::instance()->setType(CObjectPropertySelector::ActualValue);
    // The document is read outside the project first: one that fails leaves the project as it was.
    if (!m_xmlData->readDocument(data)) {
        m_error = m_xmlData->errorText();
        qCDebug(lcProject) << "Could not preload XML data.";
        emit projectDataLoaded(false);
        return false;
    }
    setResetInProgress(true);
    // Taken only once the document was read, so a refused one leaves the loaded format unchanged.
    m_loadedFormat = uint(m_xmlData->format());
    // A failure from here on does not return early: the reset has begun and must be ended, or each
    // later load would be refused.
    const bool result = m_xmlData->finishLoading(m_magazine, importArticleImgBlocks);
    if (result) {
        // Done inside the reset, so the biggest id is up to date before the waiting adaptors run.
        updateLastUniqueIds(m_magazine);
        updateDatabases(m_magazine);
    } else {
        m_error = m_xmlData->errorText();
    }
    m_magazine->updatePagesCount();
    setResetInProgress(false);
    emit structureChanged(QString());
    qCDebug(lcProject) << (result ? "loaded successfully." : "loading failed.");
    // Runs after the reset has ended, so the waiting adaptors have had their activation attempt
    // before these values are set.
    fillDeviceVariables();
    m_magazine->firebaseAuthSignedInChanged();
    qCDebug(lcProject) << Q_FUNC_INFO << "elapsed" << timer.elapsed();
    emit projectDataLoaded(result);
    return result;
}

void CProject::fillDeviceVariables()
{
    m_magazine->setUserLocale(QLocale::system().name());
    m_magazine->setTimeZone(QString::fromLatin1(QDateTime::currentDateTime().timeZone().id()));
    // These values stand when there is no primary screen.
    bool tablet = false, screenLandscape = true;
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        // An inch has 25.4 mm: at 96 dots per inch a pixel is about 0.265 mm, and 1920 pixels make
        // 508 mm.
        const float mmPerPixel = float(25.4 / screen->physicalDotsPerInch());
        const float w = float(screen->size().width()) * mmPerPixel;
        const float h = float(screen->size().height()) * mmPerPixel;
        tablet = std::sqrt(w * w + h * h) != 0.0f;
        screenLandscape = screen->size().width() >= screen->size().height();
    }
    m_magazine->setTablet(tablet);
    m_magazine->setIsScreenLandscape(screenLandscape);
    // This compares the project's own sides, not the screen's. A square project counts as
    // landscape, and exactly one of the two flags is set.
    const bool landscape = m_magazine->width() >= m_magazine->height();
    m_magazine->setIsLandscape(landscape);
    m_magazine->setIsPortrait(!landscape);
    m_magazine->setOsVersion(QSysInfo::productVersion());
    m_magazine->setOs(QStringLiteral("windows"));
    m_magazine->setDeviceId(m_magazine->hashDeviceId(m_magazine->getMacAddress()));
}

// A file that cannot be opened only sets the error text; projectDataLoaded comes from
// loadFromData.
bool CProject::loadFromFile(const QString &fileName)
{
    qCDebug(lcProject) << Q_FUNC_INFO << fileName;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = file.errorString();
        return false;
    }
    return loadFromData(file.readAll(), true);
}

// Leaves the tree alone but uses the project's own reader, so initialXmlContent afterwards refers
// to this preload.
bool CProject::testModelFile(const QString &fileName)
{
    qCDebug(lcProject) << Q_FUNC_INFO << fileName;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return m_xmlData->preload(file.readAll());
}

bool CProject::saveToFile(const QString &fileName, bool exportFile)
{
    qCDebug(lcProject) << Q_FUNC_INFO << fileName;
    const QByteArray content = generateFileContent(exportFile);
    // Empty content counts as a failure, so an existing file is not replaced by an empty one.
    if (content.isEmpty()) {
        m_error = QStringLiteral("Nothing to save.");
        return false;
    }
    return CSaveFile::writeFile(fileName, content, &m_error);
}

// Shares both guards with loadFromData, so neither can start inside the other.
void CProject::reset()
{
    if (m_busy || m_resetInProgress) {
        qCWarning(lcProject) << Q_FUNC_INFO << "Another load or reset of this project is in progress.";
        return;
    }
    QScopedValueRollback<bool> busy(m_busy, true);
    setResetInProgress(true);
    m_loadedFormat = uint(m_xmlData->latestVersion());
    m_magazine->resetMagazine();
    m_magazine->updatePagesCount();
    setResetInProgress(false);
    emit structureChanged(QString());
}

// Needs a matching endReset: until then loadFromData and reset are refused and adaptors keep
// waiting.
void CProject::beginReset()
{
    setResetInProgress(true);
}

void CProject::endReset()
{
    // The page count is renewed before the reset ends, so receivers of that signal find it
    // current.
    m_magazine->updatePagesCount();
    setResetInProgress(false);
    emit structureChanged(QString());
}

void CProject::setScriptingEnabled(bool newEnabled)
{
    if (m_scriptingEnabled == newEnabled)
        return;
    m_scriptingEnabled = newEnabled;
    emit scriptingEnabledChanged(newEnabled);
}

// Setting true over true would signal nothing, so enabled scripts are switched off first and
// receivers see both changes.
void CProject::reloadScripts()
{
    if (m_scriptingEnabled)
        setScriptingEnabled(false);
    setScriptingEnabled(true);
}

void CProject::updatePagesCount()
{
    m_magazine->updatePagesCount();
}

CBase *CProject::baseById(uint id, CBase *searchIn) const
{
    CBase *top = searchIn ? searchIn : m_magazine;
    if (!top)
        return nullptr;
    // The search covers the whole tree that searchIn belongs to, not just the part below it.
    top = top->getRootItem();
    if (top->id() == id)
        return top;
    if (top == m_magazine) {
        // An index entry may be out of date in three ways: its object was deleted (the pointer is
        // null), got another id, or moved.
        const auto isCurrent = [&](const CBase *object) {
            return object && object->id() == id && isIndexedInTree(object);
        };
        CBase *indexed = m_idIndex.value(id);
        if (isCurrent(indexed))
            return indexed;
        // One rebuild is enough, since a miss in a fresh index means that no object has the id.
        // Asking for an unknown id therefore costs a walk each time.
        rebuildIdIndex();
        indexed = m_idIndex.value(id);
        return isCurrent(indexed) ? indexed : nullptr;
    }
    // The index covers only the project's own tree; other trees are walked.
    for (CBase *object : top->allItemsVar(CBase::WithPages)) {
        if (object->id() == id)
            return object;
    }
    return nullptr;
}

void CProject::rebuildIdIndex() const
{
    // The tree is about as big as at the last walk: the tables are sized for it at once.
    const int expected = m_indexInParent.size();
    m_idIndex.clear();
    m_indexInParent.clear();
    m_repeatedIds.clear();
    m_idIndex.reserve(expected);
    m_indexInParent.reserve(expected);
    const CBase::VarContainer objects = m_magazine->allItemsVar(CBase::WithPages);
    for (auto it = objects.begin(); it != objects.end(); ++it) {
        m_indexInParent.insert(*it, it.index());
        // The first object of an id in walk order answers, as a walk would.
        QPointer<CBase> &indexed = m_idIndex[it->id()];
        if (indexed.isNull())
            indexed = *it;
        else
            m_repeatedIds.insert(it->id());
    }
    // The root is not among the walked objects, so an object sharing its id is noticed here.
    // baseById answers the root for such an id.
    if (m_idIndex.contains(m_magazine->id()))
        m_repeatedIds.insert(m_magazine->id());
    m_idIndexComplete = true;
}

// Only adds entries and leaves the complete flag as it is, so an index marked incomplete still
// needs its walk. A root without a parent is not indexed.
void CProject::indexInsertedSubtree(CBase *root, int index) const
{
    if (!root || !root->parentItem())
        return;
    const auto add = [this](CBase *object, int index) {
        m_indexInParent.insert(object, index);
        // An id that another object in the tree holds too is left to the next walk, which answers
        // with the first of them in walk order.
        const CBase *indexed = m_idIndex.value(object->id());
        // If id 7 is inserted while another object in the tree holds 7, the entry for 7 is dropped
        // and 7 is noted as repeated; the next baseById(7) misses and walks. An entry whose object
        // is deleted or out of the tree is simply replaced.
        if (indexed && indexed != object && isInTree(indexed)) {
            m_idIndex.remove(object->id());
            m_repeatedIds.insert(object->id());
        } else {
            m_idIndex.insert(object->id(), object);
        }
        if (object->id() == m_magazine->id())
            m_repeatedIds.insert(object->id());
    };
    // The caller's index is used only if that row really holds the object.
    const bool known = index >= 0 && root->parentItem()->childAt(index) == root;
    add(root, known ? index : root->indexInParent());
    const CBase::VarContainer objects = root->allItemsVar(CBase::WithPages);
    for (auto it = objects.begin(); it != objects.end(); ++it)
        add(*it, it.index());
}

// A noted repeat may be gone by now, because its object was removed or renumbered, so a filled set
// calls for a new walk. Only a complete index with an empty set answers at once.
bool CProject::hasRepeatedIds() const
{
    if (!m_idIndexComplete || !m_repeatedIds.isEmpty())
        rebuildIdIndex();
    return !m_repeatedIds.isEmpty();
}

// The entries stay, since baseById checks each hit before using it.
void CProject::forgetIdIndex() const
{
    m_idIndexComplete = false;
}

// Climbs to the root and repairs recorded rows on the way. If an insertion at row 0 moves an
// object from row 1 to row 2, the recorded 1 no longer matches, the scan finds 2 and stores it.
bool CProject::isInTree(const CBase *object) const
{
    const CBase *node = object;
    while (const CBase *parent = node->parentItem()) {
        int index = m_indexInParent.value(node, -1);
        if (index < 0 || parent->childAt(index) != node) {
            // Moved by an insertion or a removal beside it, or taken out: the parent's rows tell.
            index = -1;
            for (int row = 0; row < parent->childCount(); ++row) {
                if (parent->childAt(row) == node) {
                    index = row;
                    break;
                }
            }
            if (index < 0)
                return false;
            m_indexInParent.insert(node, index);
        }
        node = parent;
    }
    // The climb must end at this project's root, and the root does not count as an object inside
    // its own tree.
    return node == m_magazine && object != m_magazine;
}

// The strict form of isInTree: a row that no longer matches fails without a scan, which makes
// baseById rebuild the index.
bool CProject::isIndexedInTree(const CBase *object) const
{
    // A child taken out of its container keeps its parent pointer, so each level is checked from above.
    const CBase *node = object;
    while (const CBase *parent = node->parentItem()) {
        const int index = m_indexInParent.value(node, -1);
        if (index < 0 || parent->childAt(index) != node)
            return false;
        node = parent;
    }
    return node == m_magazine && object != m_magazine;
}

// Read in place: every command finds its targets by path, several times for each edit.
CBase *CProject::baseByPath(const QString &path) const
{
    // The path "0 2 1" goes to child 0 of the root, then its child 2, then that one's child 1. An
    // empty path answers the root.
    CBase *object = m_magazine;
    const QChar *text = path.constData();
    const int size = path.size();
    for (int start = 0; start < size;) {
        int end = start;
        int index = 0;
        bool digits = true;
        for (; end < size && text[end] != QLatin1Char(' '); ++end) {
            const ushort c = text[end].unicode();
            // At most nine digits are read in place, so the index stays within 999999999 and
            // cannot overflow an int. For "12" it goes from 1 to 1 * 10 + 2 = 12.
            digits = digits && c >= '0' && c <= '9' && end - start < 9;
            index = digits ? index * 10 + (c - '0') : 0;
        }
        // Leading, trailing or doubled spaces give empty parts, which are skipped.
        if (end > start) {
            // A part that is not plain digits reads as a number would (or as 0).
            if (!digits) {
                bool ok = false;
                index = path.midRef(start, end - start).toInt(&ok, 10);
                // A part such as "abc", or a number too big for an int, selects child 0.
                index = ok ? index : 0;
            }
            object = object->childAt(index);
            if (!object)
                return nullptr;
        }
        start = end + 1;
    }
    return object;
}

// Two numbers with a space take at least three characters, as in "0 1"; a shorter path answers
// null without a lookup.
CBlock *CProject::blockByPath(const QString &path) const
{
    return path.size() < 3 ? nullptr : qobject_cast<CBlock *>(baseByPath(path));
}

// baseByPath would answer the root for an empty path, so that case is settled first.
CPage *CProject::pageByPath(const QString &path) const
{
    return path.isEmpty() ? nullptr : qobject_cast<CPage *>(baseByPath(path));
}

// Here an empty path means the root, which holds pages itself; itemsContainerByPath answers null
// for it.
CPagesContainer *CProject::containerByPath(const QString &path) const
{
    if (path.isEmpty())
        return m_magazine;
    return qobject_cast<CPage *>(baseByPath(path));
}

CItemsContainer *CProject::itemsContainerByPath(const QString &path) const
{
    return path.isEmpty() ? nullptr : dynamic_cast<CItemsContainer *>(baseByPath(path));
}

// Ids 3, 9 and 5 give 9; a tree without objects gives 0.
void CProject::updateLastUniqueIds(CMagazine *magazine)
{
    uint biggest = 0;
    for (const CBase *object : magazine->allItems(CBase::WithPages))
        biggest = qMax(biggest, object->id());
    magazine->setBiggestId(biggest);
}

void CProject::updateLastUniqueId()
{
    updateLastUniqueIds(m_magazine);
}

void CProject::updateDatabases(CMagazine *magazine)
{
    CDataHooks::refreshDatabases(magazine);
}

void CProject::updateDatabase(const QString &database)
{
    CDataHooks::refreshDatabase(database);
}

void CProject::qmlMagazineLoaded()
{
    qCDebug(lcProject) << "init purchase delegates";
    // Every page's blocks in page order, listed in one walk (looking each page and block up by its
    // number walked the pages again for every page). The calls come after the walk, since a rule run by
    // one may change the tree; a delegate deleted meanwhile is passed over.
    QVector<QPointer<CAbstractDelegate>> delegates;
    for (const CPage *page : m_magazine->allPages()) {
        // Only blocks are asked for, which the static cast below relies on.
        for (const CPageItem *item : page->itemsAbs(CEnums::Block)) {
            if (CAbstractDelegate *delegate = CAbstractDelegate::ofBlock(static_cast<const CBlock *>(item)))
                delegates.append(delegate);
        }
    }
    for (const QPointer<CAbstractDelegate> &delegate : qAsConst(delegates)) {
        if (delegate)
            delegate->whenProjectOpened();
    }
}

// Searches the project's XML text: a found position or a plain 1 marks a feature as used, and -1
// means not found.
QString CProject::getDependencyInfo() const
{
    const QByteArray xml = generateXmlContent();
    auto pos = [&xml](const QByteArray &text) { return xml.indexOf(text); };
    // The closing quote is part of the search, so "Camera" does not match a longer name that
    // begins with it.
    auto kind = [&pos](const char *key) { return pos(QByteArray("creationArguments=\"") + key + '"'); };
    QMap<QString, int> keys;
    // With each key preset to -1, those found only through the cached QML files stay unused unless
    // a line there sets them.
    for (const char *key : {"microphone", "camera", "camerapicker", "photopicker", "incoming", "bluetooth", "admob",
                            "firebase", "purchasing", "share", "gps", "contacts", "orientation", "sensors", "d3d",
                            "pdf", "transition", "roboto", "sfns"})
        keys.insert(QLatin1String(key), -1);
    keys["microphone"] = kind("Record");
    keys["camera"] = kind("Camera");
    keys["camerapicker"] = pos("actionOpenCameraPicker");
    keys["photopicker"] = pos("actionOpenPhotoPicker");
    keys["share"] = pos("actionShareFile");
    keys["contacts"] = pos("actionOpenContactPicker");
    keys["gps"] = m_magazine->isGpsSensorEnabled() ? 1 : pos("actionRetrieveUserLocation");
    keys["d3d"] = kind("Model3D");
    int orientation = pos("eventScreenOrientation");
    if (orientation < 0 && m_magazine->isRotateMaximized() && m_magazine->allowOrientation() != CMagazine::Both)
        orientation = 1;
    keys["orientation"] = orientation;
    // This changes the project itself, after the XML for this call was generated.
    if (orientation > 0)
        m_magazine->setOrientationSensorEnabled(true);
    // The larger value is positive as soon as one of the two is: -1 and 1 give 1.
    keys["sensors"] = qMax(orientation, keys["gps"]);
    keys["pdf"] = kind("PdfViewer");
    keys["transition"] = pos("VideoMaskPageChanger");
    keys["roboto"] = pos("<family>Roboto</family>");
    keys["sfns"] = pos("<family>SF Pro Display</family>");
    keys["purchasing"] = kind("Purchase");
    // Only the sign of the sum counts: a single hit at 5000 gives 4999, and no hit gives -2.
    keys["incoming"] = pos("document.incomingContent") + pos("|incomingContent\"");

    const QDir cache(CAppPaths::cachePath());
    for (const QFileInfo &info : cache.entryInfoList({QStringLiteral("*.qml")}, QDir::Files)) {
        // A cached file counts only if its name occurs in the project's XML, so unrelated files in
        // the folder add nothing.
        if (!xml.contains(info.fileName().toUtf8()))
            continue;
        QFile file(info.filePath());
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        QTextStream in(&file);
        while (!in.atEnd()) {
            // Runs of spaces are reduced to one, so an import written with extra spaces still
            // matches.
            const QString line = in.readLine().simplified();
            if (line.contains(QLatin1String("import QtFirebase")))
                keys["firebase"] = 1;
            else if (line.contains(QLatin1String("import QtBluetooth")))
                keys["bluetooth"] = 1;
            else if (line.contains(QLatin1String("import QtPurchasing")))
                keys["purchasing"] = 1;
            else if (line.contains(QLatin1String("AdMob")))
                keys["admob"] = 1;
        }
    }

    QString result;
    // The map is sorted by key, so the text has a stable order, such as "camera;gps;sensors;".
    for (auto it = keys.cbegin(); it != keys.cend(); ++it) {
        qCDebug(lcProject) << it.key() << it.value();
        if (it.value() > 0)
            result += it.key() + QLatin1Char(';');
    }
    return result;
}

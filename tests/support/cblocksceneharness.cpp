/*
 * Builds a small project with one block, loads it into the engine and shows it until the block's
 * view has loaded. The engine must be started first; show() then closes the earlier scene, loads
 * the project, lets the caller prepare the block and waits for the scene. The accessors read from
 * the block and scene that show() found, and give null or an empty string when these are gone.
 * Each failure leaves its reason in the error text.
 */
#include "cblocksceneharness.h"

#include "kinds/cabstractdelegate.h"
#include "utilities/cappaths.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "cqmlwrapper.h"
#include "adaptors/cscriptadaptor.h"

#include <QGuiApplication>
#include <QMetaEnum>
#include <QQuickItem>
#include <QTest>

bool CBlockSceneHarness::startEngine(CContentController::AppMode mode)
{
    const bool offscreen = QGuiApplication::platformName() == QLatin1String("offscreen");
    // The renderer has to be chosen before the engine exists, so this is skipped once there is an
    // instance.
    if (offscreen && !CContentController::instance())
        CSceneHarness::useSoftwareRenderer();
    return CSceneHarness::startEngine(mode, offscreen ? CSceneHarness::Start::Test
                                                      : CSceneHarness::Start::Player);
}

void CBlockSceneHarness::setResourcesPath(const QString &path)
{
    CAppPaths::setResourcesPath(path);
}

CBlockSceneHarness::CBlockSceneHarness() = default;

CBlockSceneHarness::~CBlockSceneHarness() = default;

// Always returns false, so a failing step can record its reason and leave in one statement.
bool CBlockSceneHarness::fail(const QString &reason)
{
    m_errors = reason;
    return false;
}

bool CBlockSceneHarness::show(CBlock::DelegateEnum kind, const Prepare &prepare, const Options &options)
{
    m_errors.clear();
    // The earlier scene goes before a new project is loaded, so no old view is left showing items
    // of the replaced project.
    close();
    if (!CContentController::instance())
        return fail(QStringLiteral("the engine is not started"));

    // Lives only during this call and serves as the model to load. The block made here is not the
    // one shown.
    CMagazine source;
    source.resetMagazine();
    source.createPage()->setTitle(QStringLiteral("Master"));
    CPage *page = source.createPage();
    page->setTitle(QStringLiteral("Page"));
    const QString key = QLatin1String(QMetaEnum::fromType<CBlock::DelegateEnum>().valueToKey(kind));
    auto *made = qobject_cast<CBlock *>(page->createChild(CEnums::Block, key));
    if (!made)
        return fail(QStringLiteral("no block of the kind ") + key);
    made->setTitle(QStringLiteral("Block"));
    made->setGeometry(options.geometry);
    // A table block is shown only when it names a database; the test attaches its rows' source.
    if (kind == CBlock::Table)
        made->setDatabase(QStringLiteral("rows"));
    if (!CSceneHarness::loadProject(&source))
        return fail(QStringLiteral("the project does not load"));

    // The shown block is looked up in the engine's own root after loading. Exactly one is
    // expected, so the first is certain to be the right one.
    const auto blocks = CContentController::magazine()->findChildren<CBlock *>();
    if (blocks.size() != 1)
        return fail(QStringLiteral("the loaded project holds %1 blocks").arg(blocks.size()));
    m_block = blocks.first();
    // Runs after loading and before the scene is made, so the view already starts with the
    // prepared values.
    if (prepare)
        prepare(m_block);

    QQuickItem *magazine = m_scenes.show(QUrl(QStringLiteral("qrc:/qml/Magazine.qml")), options.size);
    if (!magazine)
        return fail(m_scenes.errors());
    magazine->setProperty("pagesZoneResetFlag", false);
    const QString path = m_block->path();
    // The scene appears while events are processed, so the wait runs the event loop. This wait and
    // the next one each have the full timeout.
    if (!QTest::qWaitFor([&] { return CQmlWrapper::getBlock(path) != nullptr; }, options.timeout))
        return fail(QStringLiteral("no block scene for ") + path);
    m_blockScene = CQmlWrapper::getBlock(path);
    // The pointer is checked on each pass, because the scene may be destroyed while events run.
    if (!QTest::qWaitFor([this] { return m_blockScene && m_blockScene->property("loaded").toBool(); },
                         options.timeout))
        return fail(QStringLiteral("the view %1 did not load").arg(viewFile()));
    return true;
}

void CBlockSceneHarness::close()
{
    // The block is kept, so block() and delegate() still answer after closing while view() gives
    // null.
    m_blockScene.clear();
    m_scenes.close();
}

QQuickItem *CBlockSceneHarness::view() const
{
    return m_blockScene ? m_blockScene->property("subItem").value<QQuickItem *>() : nullptr;
}

QString CBlockSceneHarness::viewFile() const
{
    return m_blockScene ? m_blockScene->property("viewFile").toString() : QString();
}

CAbstractDelegate *CBlockSceneHarness::delegate() const
{
    return m_block ? m_block->delegate() : nullptr;
}

CScriptAdaptor *CBlockSceneHarness::adaptor() const
{
    // The delegate is null when there is no block, so both cases end in a null adaptor.
    CAbstractDelegate *own = delegate();
    return own ? own->scriptAdaptor() : nullptr;
}

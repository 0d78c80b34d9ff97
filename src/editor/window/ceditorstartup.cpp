#include "ceditorstartup.h"

#include "capplicationeventfilter.h"
#include "ccontentcontroller.h"
#include "cdatabasewarning.h"
#include "cdialogplacement.h"
#include "ceditor.h"
#include "ceditorhooks.h"
#include "cvideobackend.h"
#include "utilities/cstartuptimer.h"
#include "utilities/cvariables.h"

#include <QApplication>
#include <QFileOpenEvent>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickView>
#include <QSettings>
#include <QStyleFactory>
#include <QTextDocumentFragment>
#include <QTranslator>

#include <cstdio>

namespace {
void checkpoint(const QString &name)
{
    if (CStartupTimer *timer = CStartupTimer::instance())
        timer->checkpoint(name);
}

bool isSupported(const QLocale &locale)
{
    static const QMultiMap<QLocale::Language, QLocale::Country> supported = {
        {QLocale::English, QLocale::UnitedStates},
        {QLocale::Russian, QLocale::RussianFederation},
    };
    return supported.contains(locale.language(), locale.country());
}
}

CEditorStartup::CEditorStartup() = default;

CEditorStartup::~CEditorStartup() = default;

CEditorStartup::Translation CEditorStartup::translationFor(const QLocale &system)
{
    Translation translation;
    translation.locale = isSupported(system) ? system : QLocale(QLocale::English, QLocale::UnitedStates);
    translation.language = translation.locale.bcp47Name().section(QLatin1Char('_'), 0, 0);
    translation.editorFile = QStringLiteral("magazine_%1.qm").arg(translation.language);
    translation.qtFile = QStringLiteral("qt_") + translation.locale.name();
    return translation;
}

QByteArray CEditorStartup::mediaPluginOrder(QSettings &settings)
{
    const bool directShow = CVideoBackend::stored(settings) == QLatin1String("DirectShow");
    return directShow ? QByteArrayLiteral("d,w") : QByteArrayLiteral("w,d");
}

QString CEditorStartup::packageArgument(const QStringList &arguments)
{
    const QString extension = CVariables::cacheFileExtension();
    for (int i = 1; i < arguments.size(); ++i) {
        if (arguments.at(i).endsWith(extension, Qt::CaseInsensitive))
            return arguments.at(i);
    }
    return QString();
}

QString CEditorStartup::applicationStyleSheet()
{
    static const char *const rules[] = {
        "QWidget { font: 11px; }",
        "QMenu { background-color: #444; border-left: 1px solid #666; border-top: 1px solid #666; "
        "border-bottom: 1px solid #333; border-right: 1px solid #333; }",
        "QMenu::item { color:#fff; }",
        "QMenu::item:selected { color: #fff; }",
        "QMenu::item:hover { background: #0381ef; }",
        "QMenu::item:disabled { color: #888; }",
        "QTreeView { background: #333; }",
        "QTreeView:item { background: #444; border-bottom: 1px solid #333; padding: 2px; }",
        "QTreeView:branch { background: #444; border-bottom: 1px solid #333; padding: 2px; }",
        "QTreeView::item:selected { background-color: #0381ef; }",
        "QTreeView::branch:selected { background-color: #0381ef; }",
        "QTreeView::branch:has-children:!has-siblings:closed, "
        "QTreeView::branch:closed:has-children:has-siblings "
        "{ image: url(:/resources/designer/tree/tree_right.svg); }",
        "QTreeView::branch:open:has-children:!has-siblings, QTreeView::branch:open:has-children:has-siblings "
        "{ image: url(:/resources/designer/tree/tree_down.svg); }",
        "QTreeView QHeaderView { display:none; }",
        "QTreeView QHeaderView:section { padding: 6px; }",
        "QTreeView::indicator:checked { image: url(':/resources/designer/eye-outline.svg'); }",
        "QTreeView::indicator:unchecked { image: url(':/resources/designer/eye-outline-off.svg'); }",
        "QListView { background: #333; }",
        "QListView:item { padding: 2px; }",
        "QListView::item:selected { background-color: #0381ef; }",
        "QDateTimeEdit { background: #333; }",
    };
    QStringList lines;
    for (const char *rule : rules)
        lines.append(QLatin1String(rule));
    return lines.join(QLatin1Char('\n'));
}

int CEditorStartup::start(QApplication &app, const QStringList &arguments, Options options)
{
    applyLook(app);
    // Database warnings of the engine (a table that cannot be made) are shown to the user in a box.
    CDatabaseWarning::setHook([](const QString &text) {
        QMessageBox box(QMessageBox::Warning, QCoreApplication::applicationName(), text, QMessageBox::Ok);
        CEditorHooks::execMessageBox(box);
    });
    CContentController::prepare(&app, CContentController::Editor);
    m_settings = std::make_unique<QSettings>();
    qputenv("QT_MULTIMEDIA_PREFERRED_PLUGINS", mediaPluginOrder(*m_settings));
    checkpoint(QStringLiteral("App constructed"));
    installTranslations();
    checkpoint(QStringLiteral("App translated"));
    const CContentController::InitCodes code =
        CContentController::init(CContentController::Editor, &app, nullptr);
    checkpoint(QStringLiteral("Content Controller initialized"));
    if (code != CContentController::InitOk) {
        reportStartError(code, options);
        return -1;
    }
    showEditor();
    openArguments(app, arguments);
    checkpoint(QStringLiteral("Startup finalized"));
    return 0;
}

void CEditorStartup::applyLook(QApplication &app)
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(QPalette(QColor(QStringLiteral("#444"))));
    app.setStyleSheet(applicationStyleSheet());
}

// The editor's translation is installed only when it loaded, Qt's own always.
void CEditorStartup::installTranslations()
{
    const Translation translation = translationFor(QLocale::system());
    m_locale = translation.locale;
    m_languageCode = translation.language;
    m_editorTranslator = std::make_unique<QTranslator>();
    m_editorTranslator->load(QCoreApplication::applicationDirPath() + QLatin1Char('/') + translation.editorFile,
                             QString(), QString(), QString());
    m_qtTranslator = std::make_unique<QTranslator>();
    m_qtTranslator->load(translation.qtFile, QLibraryInfo::location(QLibraryInfo::TranslationsPath));
    if (!m_editorTranslator->isEmpty())
        QCoreApplication::installTranslator(m_editorTranslator.get());
    QCoreApplication::installTranslator(m_qtTranslator.get());
    QLocale::setDefault(m_locale);
}

void CEditorStartup::reportStartError(int code, Options options)
{
    const QString text = CContentController::getErrorText(CContentController::InitCodes(code));
    if (options.errorsToStandardError) {
        const QString plain = QTextDocumentFragment::fromHtml(text).toPlainText();
        std::fprintf(stderr, "%s\n", qPrintable(plain));
        return;
    }
    QMessageBox box;
    box.setWindowTitle(QApplication::translate("QApplication", "Kestrova: Unable to init", "Designer"));
    box.setTextFormat(Qt::RichText);
    box.setText(text);
    CEditorHooks::execMessageBox(box);
}

// The main window on the engine's QML engine, its view, shown maximised.
void CEditorStartup::showEditor()
{
    QQmlEngine *engine = CContentController::instance()->qmlEngine();
    m_editor = std::make_unique<CEditor>();
    engine->rootContext()->setContextProperty(QStringLiteral("editor"), m_editor.get());
    checkpoint(QStringLiteral("Editor constructed"));
    auto *view = new QQuickView(engine, nullptr);
    view->setResizeMode(QQuickView::SizeRootObjectToView);
    view->setSource(QUrl(QStringLiteral("qrc:/qml/editor.qml"), QUrl::TolerantMode));
    CContentController::setView(view);
    checkpoint(QStringLiteral("QuickView constructed"));
    m_editor->setView(view);
    m_dialogPlacement = std::make_unique<CDialogPlacement>(m_editor.get());
    qApp->installEventFilter(m_dialogPlacement.get());
    m_editor->showMaximized();
    checkpoint(QStringLiteral("Editor showed"));
}

// File-open events reach the window; a package argument is opened once the event loop
// runs, else the window checks for a project to restore.
void CEditorStartup::openArguments(QApplication &app, const QStringList &arguments)
{
    m_eventFilter = std::make_unique<CApplicationEventFilter>();
    app.installEventFilter(m_eventFilter.get());
    QObject::connect(m_eventFilter.get(), &CApplicationEventFilter::fileEvent, m_editor.get(),
                     &CEditor::openMagazine);
    QObject::connect(m_eventFilter.get(), &CApplicationEventFilter::pressedOutOfQuickView, m_editor.get(),
                     &CEditor::onClickedOutOfQuickView);
    const QString package = packageArgument(arguments);
    if (package.isEmpty())
        m_editor->tryRestore();
    else
        QCoreApplication::postEvent(&app, new QFileOpenEvent(package));
}

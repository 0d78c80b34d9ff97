/*
 * A panel that edits a script from the cache folder and shows the log messages of scripts there.
 * setFileName() loads the file; saveAndRun() writes the text to a second file beside it, named
 * with the suffix "-new.qml", and flips m_runToggle. Switching files and hiding the panel both go
 * through checkUnsavedChanges() first, which relies on the modified flag of the embedded editor.
 * File names are resolved by cacheFile(), and an empty path from it means that nothing is read or
 * written.
 */
#include "cqmleditor.h"

#include "cacecodeeditor.h"
#include "utilities/cappaths.h"
#include "ceditorhooks.h"
#include "utilities/clogger.h"
#include "utilities/csafepath.h"

#include <QAction>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcQmlEditor, "kestrova.editor.qmleditor")

namespace {
const int LogWidth = 400;

// The file in the cache folder; empty when no name is given, and with a warning when the name would
// leave the folder.
QString cacheFile(const QString &name)
{
    if (name.isEmpty())
        return QString();
    QString error;
    const QString path = CSafePath::resolve(CAppPaths::cachePath(), name, &error);
    if (path.isEmpty())
        qCWarning(lcQmlEditor) << "Refused the code file name" << name << ":" << error;
    return path;
}
}

CQmlEditor::CQmlEditor(QWidget *parent)
    : CCodeEditor(parent)
    , m_log(new QPlainTextEdit(this))
{
    setWindowTitle(tr("User Script Editor"));
    auto *run = new QAction(QStringLiteral("Save and Run"), this);
    run->setShortcut(QKeySequence(QStringLiteral("Ctrl+B")));
    // The panel sits in the main window: the shortcut works wherever the focus is inside the panel.
    run->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(run, &QAction::triggered, this, &CQmlEditor::saveAndRun);
    addAction(run);

    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->addWidget(codeEditor());
    m_spacer = new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_layout->addSpacerItem(m_spacer);
    auto *column = new QVBoxLayout;
    // The bar was made as a child of the code editor. Placing it in this layout moves it to the
    // panel, so it stays when the code area is hidden.
    QWidget *searchBar = codeEditor()->searchBar();
    column->addWidget(searchBar);
    column->addWidget(m_log);
    m_layout->addLayout(column);

    m_log->setReadOnly(true);
    m_log->setStyleSheet(QStringLiteral("background-color:#333;"));
    m_log->setMinimumWidth(LogWidth);
    m_log->setMaximumWidth(LogWidth);
    // The log's width is fixed at LogWidth, so the same limit keeps the bar from widening the
    // column.
    searchBar->setMaximumWidth(m_log->maximumWidth());

    connect(CLogger::instance(), &CLogger::messageAdded, this, &CQmlEditor::onLoggerMessage);
}

void CQmlEditor::setFileName(const QString &fileName, const QString &basePath)
{
    // Must come before m_fileName changes: a "Yes" saves under the name still held there, which is
    // the old file's.
    checkUnsavedChanges();
    clearLog();
    m_basePath = basePath;
    const QString path = cacheFile(fileName);
    // A refused name is not kept, so a later save and run writes nothing.
    m_fileName = path.isEmpty() ? QString() : fileName;
    if (path.isEmpty())
        codeEditor()->setText(QString());
    else
        loadFile(path);
}

bool CQmlEditor::saveAndRun()
{
    clearLog();
    if (m_fileName.isEmpty())
        return m_runToggle;
    // For "a.qml" the text goes to "a.qml-new.qml"; the loaded file itself is not changed.
    const QString path = cacheFile(m_fileName + QStringLiteral("-new.qml"));
    // The toggle decides on the trailing space, so two saves of the same text in a row still
    // differ: "a", then "a ", then "a" again.
    if (path.isEmpty() || !saveFile(path, m_runToggle))
        return m_runToggle;
    codeEditor()->setModified(false);
    m_runToggle = !m_runToggle;
    // The result is the toggle and not a success flag: the first save gives true, the second
    // false. A caller sees a failure as an unchanged value.
    return m_runToggle;
}

void CQmlEditor::checkUnsavedChanges()
{
    if (!isModified())
        return;
    QMessageBox box;
    box.setWindowTitle(QStringLiteral("User Script Editor"));
    box.setText(tr("<h3>Save the changes in Code Editor?</h3>"));
    box.setStandardButtons(QMessageBox::Save | QMessageBox::Discard);
    box.button(QMessageBox::Save)->setText(tr("Yes"));
    box.button(QMessageBox::Discard)->setText(tr("No"));
    if (CEditorHooks::execMessageBox(box) == QMessageBox::Save) {
        saveAndRun();
        return;
    }
    // Without this reset, the next hide or file change would ask about the same discarded edits
    // again.
    codeEditor()->setModified(false);
    codeEditor()->clearText();
}

void CQmlEditor::setCodeAreaVisible(bool visible)
{
    // The spacer takes the code area's room while that is hidden.
    if (visible)
        m_spacer->changeSize(0, 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
    else
        m_spacer->changeSize(1, 1, QSizePolicy::Expanding, QSizePolicy::Fixed);
    // A layout does not notice changeSize() on its spacer by itself; it has to be told to compute
    // its sizes again.
    m_layout->invalidate();
    codeEditor()->setVisible(visible);
    // Handles pending events for up to 100 ms, so other slots may run before this method returns.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    codeEditor()->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void CQmlEditor::clearLog()
{
    m_log->clear();
}

void CQmlEditor::hideEvent(QHideEvent *event)
{
    // hideOrShowOnPlaymode(true) ends up here too, so entering play mode can bring up the
    // question.
    checkUnsavedChanges();
    CCodeEditor::hideEvent(event);
}

void CQmlEditor::onLoggerMessage(QString msg, QString file)
{
    const QString cacheUrl = CAppPaths::cacheUrl();
    // Both parts are required: a message from a script outside the cache folder, or from a cached
    // file of another type, is not shown.
    if (!file.contains(cacheUrl) || !file.contains(QLatin1String(".qml")))
        return;
    // Cutting out the folder's address leaves the short file name in the text; msg is a copy, so
    // other receivers are not affected.
    m_log->appendPlainText(msg.remove(cacheUrl));
}

void CQmlEditor::hideOrShowOnPlaymode(bool playmode)
{
    // Leaving play mode brings the panel back if m_editorShown is set; otherwise it stays as it
    // is.
    if (playmode)
        hide();
    else if (m_editorShown)
        show();
}

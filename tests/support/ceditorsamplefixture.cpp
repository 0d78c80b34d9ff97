// The running editor with the sample for gui tests: start, open, find, click, type, undo, compare.
#include "ceditorsamplefixture.h"

#include "tree/cbase.h"
#include "tree/cblock.h"
#include "ccachecontroller.h"
#include "ccontentcontroller.h"
#include "ccontenttreeview.h"
#include "ceditor.h"
#include "ceditorcontentmodel.h"
#include "ceditorhooks.h"
#include "ceditorstartup.h"
#include "cformimportdatabase.h"
#include "cformtemplates.h"
#include "cinspector.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "cnestedsample.h"
#include "tree/cproject.h"
#include "testmain.h"
#include "ui_ceditor.h"

#include <algorithm>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QQuickItem>
#include <QQuickView>
#include <QSettings>
#include <QSignalSpy>
#include <QStyledItemDelegate>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>
#include <QVector>

namespace {
// In milliseconds. Waits that name no limit use the 5 seconds of QTest::qWaitFor.
constexpr int LoadTimeout = 30000;

// Reaches the item options the tree's delegate draws with.
class ProbeDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::initStyleOption;
};

// The centre of the row's title as the tree draws it.
QPoint titleCentre(QTreeView *tree, const QModelIndex &index)
{
    // Rebuilds the option the view would hand its delegate, so that the style computes the same
    // layout. initFrom sets the rectangle to the whole widget, which is why the row's own
    // rectangle replaces it before the style is asked for the text part.
    QStyleOptionViewItem option;
    option.initFrom(tree);
    option.font = tree->font();
    const int iconSize = tree->style()->pixelMetric(QStyle::PM_SmallIconSize);
    // The icon's width decides where the title begins. A tree without an icon size of its own
    // draws with the style's small size.
    option.decorationSize = tree->iconSize().isValid() ? tree->iconSize() : QSize(iconSize, iconSize);
    ProbeDelegate().initStyleOption(&option, index);
    option.rect = tree->visualRect(index);
    return tree->style()->subElementRect(QStyle::SE_ItemViewItemText, &option, tree).center();
}

CBase *findTitled(CBase *root, const QString &title)
{
    // Passing null through lets object() search below a container that was not found and get null,
    // instead of searching the whole project.
    if (!root)
        return nullptr;
    // With duplicate titles the first one in walk order wins.
    for (CBase *base : root->allItemsVar(CBase::WithPages)) {
        if (base->title() == title)
            return base;
    }
    return nullptr;
}
}

CEditorSampleFixture::CEditorSampleFixture() = default;

CEditorSampleFixture::~CEditorSampleFixture()
{
    // The message box hook holds this fixture's pointer, so it goes before anything is torn down.
    // The editor pointer is cleared ahead of the startup object it was obtained from, and the
    // controller is shut down and deleted last.
    CEditorHooks::setMessageBoxHook({});
    CEditorHooks::setFileDialogHook({});
    m_editor = nullptr;
    m_startup.reset();
    // There may be no controller yet, for example when start() failed before preparing it.
    if (CContentController::instance()) {
        CContentController::shutdown();
        delete CContentController::instance();
    }
}

bool CEditorSampleFixture::fail(const QString &reason)
{
    // Always returns false, so that a caller can record the reason and leave in one statement.
    // Only the latest reason is kept.
    m_error = reason;
    return false;
}

// Runs as the editor's message box hook, in place of a user. The box is recorded before it is
// answered, so a test can inspect it afterwards whatever the answer was.
int CEditorSampleFixture::answer(QMessageBox &box)
{
    QStringList buttonTexts;
    QAbstractButton *chosen = nullptr;
    for (QAbstractButton *button : box.buttons()) {
        buttonTexts.append(button->text());
        // The empty check keeps the usual answers from being overridden by a button without text.
        if (!m_buttonToClick.isEmpty() && button->text() == m_buttonToClick)
            chosen = button;
    }
    m_boxes.append({box.text(), box.standardButtons(), box.iconPixmap().toImage(), box.windowTitle(),
                    buttonTexts});
    // A real click lets the box set its own result and notify whoever listens to its buttons,
    // which returning a value alone would not do.
    if (chosen) {
        chosen->click();
        return box.result();
    }
    // Ok|Cancel is answered with Ok, Yes|No with No. A box offering neither Ok nor No still gets
    // No.
    if (box.standardButtons() & QMessageBox::Ok)
        return QMessageBox::Ok;
    return QMessageBox::No;
}

bool CEditorSampleFixture::start()
{
    // Comes first, so an unsuitable platform is reported before any file is written or the engine
    // is started.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return fail(QStringLiteral("needs a display (run under xvfb-run)"));
    if (!m_folder.isValid())
        return fail(QStringLiteral("no temporary folder"));
    m_sample = m_folder.filePath(QStringLiteral("sample.oka"));
    const KestrovaTest::ToolResult tool = KestrovaTest::runTool({QStringLiteral("sample"), m_sample});
    if (tool.exitCode != 0)
        return fail(QStringLiteral("kestrova-tool sample: ") + tool.err);
    // Installed before the editor starts, so that a box asked during the start is answered rather
    // than waited on. Its text then appears in the failure reason below.
    CEditorHooks::setMessageBoxHook([this](QMessageBox &box) { return answer(box); });
    // Not a first start: a first start opens the start dialog once more half a second later, over
    // whatever the test is clicking by then. The editor's names come first, so the value lands in the
    // settings the editor reads.
    CContentController::prepare(qApp, CContentController::Editor);
    QSettings().setValue(QStringLiteral("firstRun"), true);
    m_startup = std::make_unique<CEditorStartup>();
    if (m_startup->start(*qApp, {QStringLiteral("Kestrova")}, {}) != 0)
        return fail(QStringLiteral("the editor did not start: ") + boxTexts().join(QLatin1String("; ")));
    m_editor = m_startup->editor();
    if (!QTest::qWaitForWindowExposed(m_editor))
        return fail(QStringLiteral("the editor's window was not shown"));
    m_editor->showNormal();
    m_editor->resize(1800, 1000);
    // The start dialog the start shows is put away with Escape, as a user does, so that real clicks and
    // keys reach the window (the projects are opened through File > Open and File > New).
    auto *startDialog = m_editor->findChild<CFormTemplates *>();
    if (startDialog && startDialog->isVisible())
        QTest::keyClick(startDialog, Qt::Key_Escape);
    // Any modal widget, not just the start dialog, would keep later clicks from reaching the
    // window.
    if (!QTest::qWaitFor([]() { return !QApplication::activeModalWidget(); }))
        return fail(QStringLiteral("the start dialog stays open"));
    return true;
}

bool CEditorSampleFixture::waitUntilShown(const QString &captionStart)
{
    QQuickView *view = CContentController::instance()->view();
    // The caption tells the new project from one shown before, which could meet the other
    // conditions already. An empty captionStart matches every title.
    const bool shown = QTest::qWaitFor(
        [this, view, &captionStart]() {
            return m_editor->cacheController()->currentOperation() == CCacheController::Idle
                   && !m_editor->resetInProgress() && m_editor->windowTitle().startsWith(captionStart)
                   && view->rootObject() && view->rootObject()->property("magazineLoaded").toBool();
        },
        LoadTimeout);
    if (!shown)
        return fail(QStringLiteral("the project was not shown: ") + m_editor->windowTitle());
    // The opening selects its page through timers of a few milliseconds.
    if (!settle())
        return fail(QStringLiteral("the opened project did not come to rest"));
    // A row below a collapsed parent has no rectangle in the tree and could not be clicked.
    tree()->expandAll();
    return true;
}

bool CEditorSampleFixture::settle()
{
    // The document and the selection are compared together, since a delayed step may change just
    // one of them.
    const auto state = [this]() { return std::make_pair(document(), m_editor->selectedPaths()); };
    auto last = state();
    int restingLooks = 0;
    QElapsedTimer waited;
    waited.start();
    while (restingLooks < 3) {
        if (waited.elapsed() > LoadTimeout)
            return false;
        QTest::qWait(100);
        auto now = state();
        // Any change starts the count again: looks that are same, same, changed, same, same, same
        // count 1, 2, 0, 1, 2, 3. The shortest possible wait is thus about 300 ms.
        restingLooks = now == last ? restingLooks + 1 : 0;
        last = std::move(now);
    }
    return true;
}

bool CEditorSampleFixture::openSample()
{
    return openCopy(m_sample);
}

bool CEditorSampleFixture::openNestedSample()
{
    // Written on first use and kept for later calls. The path is remembered only after a
    // successful write, so a failed one is tried again.
    if (m_nestedSample.isEmpty()) {
        const QString package = m_folder.filePath(QStringLiteral("nested.oka"));
        const QString error = CNestedSample::writePackage(package);
        if (!error.isEmpty())
            return fail(error);
        m_nestedSample = package;
    }
    return openCopy(m_nestedSample);
}

bool CEditorSampleFixture::openCopy(const QString &package)
{
    if (!m_editor)
        return fail(QStringLiteral("not started"));
    // The counter gives sample-1.oka, sample-2.oka and so on, for both kinds of sample.
    // QFile::copy does not overwrite, so each name must be new, and the distinct path also lets
    // waitUntilShown recognise the project by its caption.
    const QString copy = m_folder.filePath(QStringLiteral("sample-%1.oka").arg(++m_opened));
    if (!QFile::copy(package, copy))
        return fail(QStringLiteral("cannot copy the sample to ") + copy);
    return open(copy);
}

bool CEditorSampleFixture::open(const QString &path)
{
    if (!m_editor)
        return fail(QStringLiteral("not started"));
    // The hook stands in for the file dialog just for this action and holds its own copy of the
    // path. It is removed straight after, so a later dialog is not answered with a stale path.
    CEditorHooks::setFileDialogHook([path](CEditorHooks::FileDialogKind, const QString &, const QString &,
                                           const QString &) { return path; });
    m_editor->ui()->actionOpen->trigger();
    CEditorHooks::setFileDialogHook({});
    // The window title is expected to begin with the path of the open package.
    return waitUntilShown(path);
}

bool CEditorSampleFixture::showPage(int number)
{
    if (!m_editor)
        return fail(QStringLiteral("not started"));
    if (!CContentController::instance()->setCurrentPageNumber(number, true))
        return fail(QStringLiteral("no page %1 to show").arg(number));
    // An accepted request is not taken as arrival: the number is polled until the engine reports
    // the page as current.
    if (!QTest::qWaitFor([number]() { return CContentController::currentPageNumber() == number; },
                         LoadTimeout))
        return fail(QStringLiteral("page %1 was not shown").arg(number));
    return settle() || fail(QStringLiteral("the shown page did not come to rest"));
}

bool CEditorSampleFixture::saveAs(const QString &path)
{
    if (!m_editor)
        return fail(QStringLiteral("not started"));
    CEditorHooks::setFileDialogHook([path](CEditorHooks::FileDialogKind, const QString &, const QString &,
                                           const QString &) { return path; });
    m_editor->ui()->actionSaveAs->trigger();
    CEditorHooks::setFileDialogHook({});
    // The file's presence alone proves little, as it may have existed before or still be in the
    // making. The idle cache and the clean undo stack are required along with it.
    const bool saved = QTest::qWaitFor(
        [this, &path]() {
            return m_editor->cacheController()->currentOperation() == CCacheController::Idle
                   && QFileInfo(path).isFile() && m_editor->undoStack()->isClean();
        },
        LoadTimeout);
    return saved ? settle() : fail(QStringLiteral("the project was not saved to ") + path);
}

bool CEditorSampleFixture::importCsv(const QString &csv, const QString &name)
{
    // Each lookup yields null when the one before it did, so the single check below also covers an
    // editor that was never started.
    auto *inspector = m_editor ? m_editor->findChild<CInspector *>() : nullptr;
    auto *page = inspector ? inspector->findChild<QToolButton *>(QStringLiteral("tbDatabases")) : nullptr;
    auto *add = inspector ? inspector->findChild<QPushButton *>(QStringLiteral("interactionAddDatabase")) : nullptr;
    if (!page || !add)
        return fail(QStringLiteral("the inspector has no databases page"));
    QTest::mouseClick(page, Qt::LeftButton);
    // A click on a hidden or disabled button would have no effect, so the button must be ready
    // first.
    if (!QTest::qWaitFor([add]() { return add->isVisible() && add->isEnabled(); }, LoadTimeout))
        return fail(QStringLiteral("the databases page offers no import for the current block"));
    QTest::mouseClick(add, Qt::LeftButton);
    // Can be looked up right here because the dialog does not run its own event loop inside the
    // click. Otherwise mouseClick would return only after the dialog had closed.
    auto *dialog = inspector->findChild<CFormImportDatabase *>();
    if (!dialog || !QTest::qWaitForWindowExposed(dialog))
        return fail(QStringLiteral("the import dialog was not shown"));
    auto *browse = dialog->findChild<QPushButton *>(QStringLiteral("browseButton"));
    auto *delimiter = dialog->findChild<QComboBox *>(QStringLiteral("delimiterCombo"));
    auto *nameEdit = dialog->findChild<QLineEdit *>(QStringLiteral("nameEdit"));
    auto *import = dialog->findChild<QPushButton *>(QStringLiteral("importButton"));
    if (!browse || !delimiter || !nameEdit || !import)
        return fail(QStringLiteral("the import dialog lacks its controls"));
    CEditorHooks::setFileDialogHook([csv](CEditorHooks::FileDialogKind, const QString &, const QString &,
                                          const QString &) { return csv; });
    QTest::mouseClick(browse, Qt::LeftButton);
    CEditorHooks::setFileDialogHook({});
    // The box's keyboard search picks the item the typed text begins.
    delimiter->setFocus();
    QTest::keyClick(delimiter, Qt::Key_Comma);
    // Without an item that begins with a comma the box would keep its former choice, and the file
    // would be split at the wrong character.
    if (delimiter->currentText() != QLatin1String(","))
        return fail(QStringLiteral("the delimiter box did not take \",\""));
    QTest::mouseClick(nameEdit, Qt::LeftButton);
    // Selects whatever name the field already holds, so that the typed one replaces it instead of
    // being added to it.
    QTest::keyClick(nameEdit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(nameEdit, name);
    if (!QTest::qWaitFor([import]() { return import->isEnabled(); }, LoadTimeout))
        return fail(QStringLiteral("the import dialog shows nothing to import from ") + csv);
    // Created before the click, so an acceptance emitted during the click is counted too. A dialog
    // that closes by rejection leaves the count at 0 and ends in the timeout.
    QSignalSpy accepted(dialog, &QDialog::accepted);
    QTest::mouseClick(import, Qt::LeftButton);
    if (!QTest::qWaitFor([&accepted, dialog]() { return accepted.count() == 1 && !dialog->isVisible(); },
                         LoadTimeout))
        return fail(QStringLiteral("the import dialog did not import ") + csv);
    return settle();
}

bool CEditorSampleFixture::newBlankProject()
{
    if (!m_editor)
        return fail(QStringLiteral("not started"));
    m_editor->ui()->actionNew->trigger();
    auto *form = m_editor->findChild<CFormTemplates *>();
    if (!form || !QTest::qWaitFor([form]() { return form->isVisible(); }, LoadTimeout))
        return fail(QStringLiteral("the start dialog was not shown"));
    QPushButton *blank = nullptr;
    // The template is recognised by the file name in its property, so the button's caption does
    // not matter.
    for (QPushButton *button : form->findChildren<QPushButton *>()) {
        if (button->property("okaFile").toString() == QLatin1String("_blank.oka"))
            blank = button;
    }
    if (!blank)
        return fail(QStringLiteral("the start dialog offers no blank project"));
    // Done once the reset that the blank project starts has ended.
    bool resetEnded = false;
    // Connected before the click, because the reset may begin within it. The signal with true
    // leaves the flag false, and the one with false sets it. Polling resetInProgress() instead
    // could succeed before the reset had begun.
    const QMetaObject::Connection ended =
        QObject::connect(m_editor, &CEditor::resetInProgressChanged,
                         [&resetEnded](bool inProgress) { resetEnded = !inProgress; });
    blank->click();
    const bool ok = QTest::qWaitFor([&resetEnded]() { return resetEnded; }, LoadTimeout);
    // The lambda refers to a local variable, so the connection must not outlive this call.
    QObject::disconnect(ended);
    // No caption is asked for; the finished reset already shows that a new project has taken the
    // place of the old one.
    return ok ? waitUntilShown(QString()) : fail(QStringLiteral("the blank project did not open"));
}

CContentTreeView *CEditorSampleFixture::tree() const
{
    return m_editor ? m_editor->ui()->contentsTree : nullptr;
}

CBase *CEditorSampleFixture::object(const QString &title, const QString &within) const
{
    if (!m_editor)
        return nullptr;
    CBase *root = m_editor->magazine();
    // When within names nothing, root becomes null and so does the result. The search does not
    // fall back to the whole project.
    if (!within.isEmpty())
        root = findTitled(root, within);
    return findTitled(root, title);
}

QString CEditorSampleFixture::path(const QString &title, const QString &within) const
{
    CBase *base = object(title, within);
    return base ? base->path() : QString();
}

QModelIndex CEditorSampleFixture::row(const QString &title, const QString &within) const
{
    CBase *base = object(title, within);
    return base ? m_editor->model()->indexOf(base) : QModelIndex();
}

bool CEditorSampleFixture::click(const QString &title, Qt::KeyboardModifiers modifiers, const QString &within)
{
    return clickRow(row(title, within), modifiers);
}

bool CEditorSampleFixture::clickRow(const QModelIndex &row, Qt::KeyboardModifiers modifiers)
{
    if (!row.isValid())
        return false;
    // Scrolling comes before titleCentre(), because the row's rectangle is given in viewport
    // coordinates and moves with the scroll position.
    tree()->scrollTo(row);
    // The click goes to the viewport, the widget that receives an item view's mouse events and
    // whose coordinates visualRect uses.
    QTest::mouseClick(tree()->viewport(), Qt::LeftButton, modifiers, titleCentre(tree(), row));
    return true;
}

void CEditorSampleFixture::key(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    tree()->setFocus();
    QTest::keyClick(tree(), key, modifiers);
}

QQuickView *CEditorSampleFixture::view() const
{
    return CContentController::instance()->view();
}

QRectF CEditorSampleFixture::pageBox() const
{
    auto *magazine = view()->rootObject()->findChild<QQuickItem *>(QStringLiteral("magazineInEditor"));
    // Mapping to the scene takes in the position and zoom of the page. Without the item the box is
    // empty, and onView() then gives (0, 0) for every point.
    return magazine ? magazine->mapRectToScene(QRectF(0, 0, magazine->width(), magazine->height())) : QRectF();
}

QPointF CEditorSampleFixture::onView(double x, double y) const
{
    const QRectF box = pageBox();
    // With a page box at (100, 50) of 400 x 800, the fractions (0.5, 0.25) give 100 + 200 = 300
    // and 50 + 200 = 250.
    return QPointF(box.x() + x * box.width(), box.y() + y * box.height());
}

QColor CEditorSampleFixture::pixelOnPage(double x, double y) const
{
    const QImage picture = view()->grabWindow();
    // The grabbed picture is in device pixels while onView() gives scene units: at a ratio of 2,
    // the point (300, 250) is read at pixel (600, 500).
    return picture.pixelColor((onView(x, y) * picture.devicePixelRatio()).toPoint());
}

CBlock *CEditorSampleFixture::addByButton(const char *button)
{
    auto *tool = m_editor ? m_editor->findChild<QToolButton *>(QLatin1String(button)) : nullptr;
    CPage *page = CContentController::currentPage();
    if (!tool || !page)
        return nullptr;
    // Remembers the blocks already there, so that the block current before the click is not
    // mistaken for the new one.
    const QList<CPageItem *> before = page->itemsAbs(CEnums::Block);
    QTest::mouseClick(tool, Qt::LeftButton);
    CBlock *added = nullptr;
    const bool drawn = QTest::qWaitFor([&] {
        // Assigned at each poll, so after a timeout it may still hold an old block. The result of
        // the wait therefore decides what is returned.
        added = m_editor->currentBlock();
        return added && !before.contains(added) && blockScene(added);
    }, LoadTimeout);
    return drawn ? added : nullptr;
}

CBlock *CEditorSampleFixture::addPicture(const QString &picture, const QColor &colour)
{
    CEditorHooks::setOpenFilesHook([picture](const QStringList &, bool) { return QStringList{picture}; });
    CBlock *image = addByButton("pushButtonBlockGallery");
    // Removed before the null check, so the hook is gone on the failing path as well.
    CEditorHooks::setOpenFilesHook({});
    if (!image)
        return nullptr;
    // The picture is read and cached in the background, then shown in the block.
    const QPointF centre = image->geometry().rect().center();
    // The comparison is exact, which is why the picture must be of one plain colour: scaling
    // leaves such a colour unchanged. The block's geometry is used as page fractions here.
    const bool shown = QTest::qWaitFor([&] { return pixelOnPage(centre.x(), centre.y()) == colour; },
                                       LoadTimeout);
    return shown && settle() ? image : nullptr;
}

QQuickItem *CEditorSampleFixture::blockScene(const CBlock *block) const
{
    const QString path = block->path();
    // Walks the scene level by level, taking from the front and appending children at the back.
    QList<QQuickItem *> items{view()->rootObject()};
    while (!items.isEmpty()) {
        QQuickItem *item = items.takeFirst();
        // The path alone does not settle it: the item must also call itself a block and have a
        // widgetUi property. property() returns an invalid value for a name the item lacks.
        if (item->property("isBlock").toBool() && item->property("path").toString() == path
            && item->property("widgetUi").isValid())
            return item;
        items.append(item->childItems());
    }
    return nullptr;
}

QList<QQuickItem *> CEditorSampleFixture::named(QQuickItem *below, const QString &name)
{
    QList<QQuickItem *> found;
    // The walk starts with the given item itself, so that item is in the result when its own name
    // matches. A match does not end the descent, and named items inside it are found too.
    QList<QQuickItem *> items{below};
    while (!items.isEmpty()) {
        QQuickItem *item = items.takeFirst();
        if (item->objectName() == name)
            found.append(item);
        items.append(item->childItems());
    }
    return found;
}

QString CEditorSampleFixture::textBelow(QQuickItem *item)
{
    QList<QQuickItem *> items{item};
    while (!items.isEmpty()) {
        QQuickItem *next = items.takeFirst();
        // The class is checked by name, as QQuickText is not part of Qt's public headers. The item
        // itself is looked at first, then its children level by level. The first text item ends
        // the walk even if its text is empty.
        if (next->inherits("QQuickText"))
            return next->property("text").toString();
        items.append(next->childItems());
    }
    return QString();
}

QByteArray CEditorSampleFixture::document() const
{
    return m_editor ? m_editor->project()->generateXmlContent() : QByteArray();
}

void CEditorSampleFixture::undo()
{
    m_editor->ui()->actionUndo->trigger();
}

void CEditorSampleFixture::redo()
{
    m_editor->ui()->actionRedo->trigger();
}

QStringList CEditorSampleFixture::boxTexts() const
{
    QStringList texts;
    for (const Box &box : m_boxes)
        texts.append(box.text);
    return texts;
}

// Common first and last lines are set aside; the middle is compared by longest common subsequence.
QStringList CEditorSampleFixture::lineDiff(const QByteArray &before, const QByteArray &after)
{
    const QList<QByteArray> a = before.split('\n');
    const QList<QByteArray> b = after.split('\n');
    int head = 0;
    // Example: "a, b, c" against "a, x, c", one letter a line, gives head 1 and tail 1. Only b and
    // x remain to compare, and the result is "-b", "+x".
    while (head < a.size() && head < b.size() && a.at(head) == b.at(head))
        ++head;
    int tail = 0;
    // Subtracting head keeps a line from being counted at both ends. For "x, x" against "x", head
    // is 1 and nothing is left of after, so tail stays 0 and the result is one "-x".
    while (tail < a.size() - head && tail < b.size() - head
           && a.at(a.size() - 1 - tail) == b.at(b.size() - 1 - tail))
        ++tail;
    const int n = a.size() - head - tail;
    const int m = b.size() - head - tail;
    // common[i][j]: the longest common subsequence of a's middle from i and b's middle from j.
    QVector<QVector<int>> common(n + 1, QVector<int>(m + 1, 0));
    // Filled from the end, because each cell needs the ones at i + 1 and j + 1. The extra row and
    // column of zeros serve as the border. The table grows with n times m, so setting the equal
    // ends aside first keeps it small.
    for (int i = n - 1; i >= 0; --i) {
        for (int j = m - 1; j >= 0; --j) {
            common[i][j] = a.at(head + i) == b.at(head + j) ? common[i + 1][j + 1] + 1
                                                              : qMax(common[i + 1][j], common[i][j + 1]);
        }
    }
    QStringList lines;
    int i = 0;
    int j = 0;
    // Follows the table from the start. On a tie the removal comes first, so a changed line
    // appears as "-old" and then "+new". Testing j == m before reading the table keeps j + 1
    // within its columns, and once i reaches n the loop condition guarantees that a line of after
    // is left.
    while (i < n || j < m) {
        if (i < n && j < m && a.at(head + i) == b.at(head + j)) {
            ++i;
            ++j;
        } else if (i < n && (j == m || common[i + 1][j] >= common[i][j + 1])) {
            lines.append(QLatin1Char('-') + QString::fromUtf8(a.at(head + i++)));
        } else {
            lines.append(QLatin1Char('+') + QString::fromUtf8(b.at(head + j++)));
        }
    }
    return lines;
}

bool CEditorSampleFixture::select(const QStringList &titles)
{
    // The first click carries no modifier, so it replaces any earlier selection before the others
    // are added.
    if (titles.isEmpty() || !click(titles.first()))
        return false;
    for (int i = 1; i < titles.size(); ++i) {
        if (!click(titles.at(i), Qt::ControlModifier))
            return false;
    }
    // Compares the number only. A title given twice finds the same row both times, so the count
    // falls short of the list's size and the result is false.
    return m_editor->selectedPaths().size() == titles.size();
}

bool CEditorSampleFixture::trigger(const QString &actionName)
{
    auto *action = m_editor ? m_editor->findChild<QAction *>(actionName) : nullptr;
    if (!action)
        return false;
    // An action that is disabled ignores the trigger, yet the result is still true: it tells that
    // the action was found, not that it had an effect.
    action->trigger();
    return true;
}

QString CEditorSampleFixture::changesSince(const QByteArray &before, const QStringList &markers) const
{
    QStringList changes;
    for (const QString &line : lineDiff(before, document())) {
        const bool marked = std::any_of(markers.cbegin(), markers.cend(), [&line](const QString &marker) {
            // The marker is matched as a plain opening tag: "isStyled" drops a line with
            // <isStyled>0</isStyled>, but not one that holds just </isStyled> or a tag with
            // attributes.
            return line.contains(QLatin1Char('<') + marker + QLatin1Char('>'));
        });
        if (!marked)
            changes.append(line);
    }
    return changes.join(QLatin1Char('\n'));
}

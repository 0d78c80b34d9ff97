// The main window's form on a bare main window: window settings, panes, buttons, empty containers, menus
// and actions, translation of the captions, and every icon the form and the application style sheet name.
#include "ceditorstartup.h"
#include "ui_ceditor.h"
#include "widgetstestmain.h"

#include <QFile>
#include <QRegularExpression>
#include <QTranslator>

namespace {
// Marks every text of the context "CEditor", so a test sees which texts were translated.
class MarkingTranslator : public QTranslator
{
public:
    // Nothing is loaded into this translator, so the base class would report it as empty, and Qt
    // counts the installing of an empty translator as a failure.
    bool isEmpty() const override { return false; }
    // A null string tells Qt that this translator has no answer, so texts of other contexts fall
    // through to their source text. In the context "CEditor" the source "Open..." comes back as
    // "<Open...>". The disambiguation and the plural number are ignored.
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        if (qstrcmp(context, "CEditor") != 0)
            return QString();
        return QLatin1String("<") + QString::fromUtf8(sourceText) + QLatin1String(">");
    }
};

// The form set up on a plain QMainWindow that is not shown. The window owns the widgets made by
// setupUi(), and ui only points at them, so both have to live equally long.
struct Form
{
    QMainWindow window;
    Ui::CEditor ui;
    Form() { ui.setupUi(&window); }
};

// Keeps the order of the objects, so a comparison with the result checks their order as well as
// their names.
QStringList names(const QList<QObject *> &objects)
{
    QStringList list;
    for (const QObject *object : objects)
        list.append(object->objectName());
    return list;
}
}

// Each test that needs the form builds its own, so no state passes from one test to the next and
// they can run singly. iconsLoad() works on the form's source text instead of a built window.
class TestEditorForm : public QObject
{
    Q_OBJECT

private slots:
    void windowSettings();
    void panesAndBoxes();
    void checkedButtons();
    void addWidgetButtons();
    void emptyContainers_data();
    void emptyContainers();
    void menus();
    void actions();
    void translation();
    void iconsLoad();
};

void TestEditorForm::windowSettings()
{
    Form form;
    QCOMPARE(form.window.objectName(), QStringLiteral("CEditor"));
    QCOMPARE(form.window.size(), QSize(1410, 768));
    QCOMPARE(form.window.minimumWidth(), 1024);
    // The sheet is compared by lines. The size check comes before at(6) because a failed QCOMPARE
    // leaves the function, so the index is within the list when it is used.
    const QStringList sheet = form.window.styleSheet().split(QLatin1Char('\n'));
    QCOMPARE(sheet.size(), 17);
    const QString firstRule = QStringLiteral("QTabWidget::tab:disabled { width: 0; height: 0; margin: 0; "
                                             "padding: 0; border: none; }");
    QCOMPARE(sheet.first(), firstRule);
    QCOMPARE(sheet.at(6), QStringLiteral("image: url(:/resources/designer/check.svg);"));
    QCOMPARE(sheet.last(), QStringLiteral("QToolButton:checked {background-color:#222;}"));

    // setupUi() gives its own name only to a window that has none. One named beforehand keeps its
    // name, here "X" instead of "CEditor".
    QMainWindow named;
    named.setObjectName(QStringLiteral("X"));
    Ui::CEditor ui;
    ui.setupUi(&named);
    QCOMPARE(named.objectName(), QStringLiteral("X"));
}

void TestEditorForm::panesAndBoxes()
{
    Form form;
    const Ui::CEditor &ui = form.ui;
    // Equal minimum and maximum pin this frame to a height of 50, while the status frame below may
    // take 32 or 33.
    QCOMPARE(ui.frame->minimumHeight(), 50);
    QCOMPARE(ui.frame->maximumHeight(), 50);
    QCOMPARE(ui.frameStatus->minimumHeight(), 32);
    QCOMPARE(ui.frameStatus->maximumHeight(), 33);
    QCOMPARE(ui.frameNavigation->maximumWidth(), 350);
    QCOMPARE(ui.frameInspector->minimumWidth(), 200);
    QCOMPARE(ui.frameInspector->maximumWidth(), 300);
    QCOMPARE(ui.frameActionsEditor->maximumHeight(), 600);
    // Without opaque resizing the panes get their new sizes when the drag ends, not while the
    // handle moves.
    for (const QSplitter *splitter : {ui.splitter, ui.splitterActions}) {
        QCOMPARE(splitter->handleWidth(), 0);
        QVERIFY(!splitter->opaqueResize());
    }
    QCOMPARE(ui.splitter->orientation(), Qt::Horizontal);
    // A splitter's index is the place of the pane along its direction, so this checks the panes'
    // order, with the presentation frame between the two side panes.
    QCOMPARE(names({ui.splitter->widget(0), ui.splitter->widget(1), ui.splitter->widget(2)}),
             QStringList({"frameNavigation", "presentationFrame", "frameInspector"}));
    QCOMPARE(ui.spinBoxScale->minimum(), 5);
    QCOMPARE(ui.spinBoxScale->maximum(), 1000);
    QCOMPARE(ui.spinBoxScale->value(), 100);
    QCOMPARE(ui.spinBoxScale->suffix(), QStringLiteral("%"));
    QCOMPARE(ui.contentsTree->selectionMode(), QAbstractItemView::ExtendedSelection);
    QCOMPARE(ui.contentsTree->defaultDropAction(), Qt::MoveAction);
    QCOMPARE(ui.contentsTree->contextMenuPolicy(), Qt::CustomContextMenu);
    QVERIFY(ui.contentsTree->isHeaderHidden());
    QCOMPARE(ui.buttonQmlDelete->toolTip(), QStringLiteral("Remove code"));
    QCOMPARE(ui.pushButtonBlockForm->toolTip(), QStringLiteral("Controls"));
    QCOMPARE(ui.buttonOpenWidgets->popupMode(), QToolButton::InstantPopup);
    QCOMPARE(ui.progressBarPreview->maximumSize(), QSize(55, 4));
}

void TestEditorForm::checkedButtons()
{
    Form form;
    QStringList checkable;
    QStringList checked;
    // The search goes through the whole widget tree, so a checkable button added at any depth
    // changes the count of 14 below.
    for (const QAbstractButton *button : form.window.findChildren<QAbstractButton *>()) {
        if (button->isCheckable())
            checkable.append(button->objectName());
        if (button->isChecked())
            checked.append(button->objectName());
    }
    QVERIFY(checkable.contains(QStringLiteral("pushButtonProject")));
    QVERIFY(checkable.contains(QStringLiteral("checkBoxDeviceMokcup")));
    QCOMPARE(checkable.size(), 14);
    // findChildren() follows the object tree, so sorting keeps the comparison independent of where
    // the buttons stand in the form.
    checked.sort();
    QCOMPARE(checked, QStringList({"buttonShowHideInspector", "buttonShowHideTree"}));
    // The tree buttons show their own pictures when disabled.
    const QIcon icon = form.ui.commandLinkButtonDeleteItem->icon();
    const QImage normal = icon.pixmap(20, 20, QIcon::Normal).toImage();
    const QImage disabled = icon.pixmap(20, 20, QIcon::Disabled).toImage();
    // An icon with no picture to draw gives a null image, so this is checked before the two states
    // are compared.
    QVERIFY(!normal.isNull());
    QVERIFY(normal != disabled);
}

void TestEditorForm::addWidgetButtons()
{
    Form form;
    const QGridLayout *grid = form.ui.gridLayout;
    QCOMPARE(grid->count(), 21);
    QStringList order;
    // The loop needs a widget in each column of row 0, as itemAtPosition() gives null for an empty
    // cell. The 21 distinct names expected below equal the grid's item count, so no button lies in
    // another row.
    for (int column = 0; column < grid->columnCount(); ++column)
        order.append(grid->itemAtPosition(0, column)->widget()->objectName());
    QCOMPARE(order, QStringList({"pushButtonBlockGallery", "pushButtonBlockVideo", "pushButtonBlockText",
                                 "pushButtonBlockPDF", "pushButtonBlockWeb", "pushButtonBlockImgmap",
                                 "pushButtonBlockSound", "pushButtonBlockDragVideo", "pushButtonBlockCamera",
                                 "pushButtonBlockYoutube", "pushButtonBlockMap", "pushButtonBlockChart",
                                 "pushButtonBlock3dModel", "pushButtonBlockCalendar", "pushButtonBlockTable",
                                 "pushButtonBlockForm", "pushButtonBlockRecord", "pushButtonBlockHttpRequest",
                                 "pushButtonBlockVar", "pushButtonBlockCustom", "pushButtonBlockPurchase"}));
    // InstantPopup opens the button's menu on the press itself, without the button's own action.
    // The names come out in grid order because the loop runs over order.
    QStringList popups;
    for (const QString &name : qAsConst(order)) {
        const auto *button = form.window.findChild<QToolButton *>(name);
        if (button->popupMode() == QToolButton::InstantPopup)
            popups.append(name);
    }
    QCOMPARE(popups, QStringList({"pushButtonBlockPDF", "pushButtonBlockForm", "pushButtonBlockRecord",
                                  "pushButtonBlockHttpRequest", "pushButtonBlockVar",
                                  "pushButtonBlockCustom"}));
}

void TestEditorForm::emptyContainers_data()
{
    QTest::addColumn<QString>("layout");
    // The layout's name is also the row's name, so a failure tells which container is no longer
    // empty.
    for (const char *name : {"gridLayout_2", "verticalLayout_3", "verticalLayout_5", "horizontalLayout_8",
                             "gridLayout_6"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestEditorForm::emptyContainers()
{
    QFETCH(QString, layout);
    Form form;
    // The drop-files widget's own form reuses some layout names; the window's layout is the other one.
    const auto *dnd = form.window.findChild<QWidget *>(QStringLiteral("dndWidget"));
    const QLayout *found = nullptr;
    // The name alone can match several layouts, so those inside dndWidget are passed over. For a
    // nested layout parentWidget() gives the widget that its outermost layout is set on, which
    // makes the ancestor test work at any depth. Should several candidates remain, the last one is
    // taken.
    for (const QLayout *candidate : form.window.findChildren<QLayout *>(layout)) {
        if (!dnd || !dnd->isAncestorOf(candidate->parentWidget()))
            found = candidate;
    }
    QVERIFY(found);
    QCOMPARE(found->count(), 0);
}

void TestEditorForm::menus()
{
    Form form;
    QStringList titles;
    for (const QAction *action : form.ui.menuBar->actions())
        titles.append(action->text());
    QCOMPARE(titles, QStringList({"File", "Edit", "Insert", "Format", "Align", "Arrange", "View", "Help"}));
    // Counts submenus and menus attached to buttons too, not just the eight titles of the menu
    // bar.
    QCOMPARE(form.window.findChildren<QMenu *>().size(), 22);
    QVERIFY(form.ui.menuAlign->actions().constLast()->isSeparator());
    QVERIFY(form.ui.menuUsers_style->actions().constLast()->isSeparator());
    QVERIFY(form.ui.menuCustom->actions().isEmpty());
    QCOMPARE(form.ui.menuDevice->actions().size(), 2);
    // The same number as the buttons that addWidgetButtons() finds in the grid.
    QCOMPARE(form.ui.menuWidgets->actions().size(), 21);
    QCOMPARE(form.ui.menuWidgets->actions().constFirst()->text(), QStringLiteral("Image"));
    QStringList insert;
    // A submenu appears in this list as an action with the menu's title as its text. Separators
    // are skipped so that the comparison covers just the entries and their order.
    for (const QAction *action : form.ui.menuInsert->actions()) {
        if (!action->isSeparator())
            insert.append(action->text());
    }
    QCOMPARE(insert, QStringList({"Select file", "Add page", "Add group", "Group selected items", "Widgets",
                                  "Action"}));
    QCOMPARE(form.ui.menuVertically_by->actions().size(), 8);
    QCOMPARE(form.ui.menuHorizontally_by->actions().constLast()->objectName(), QStringLiteral("actionHBy9"));
}

void TestEditorForm::actions()
{
    Form form;
    // The name filter leaves out the unnamed actions that Qt makes itself, such as the one behind
    // each QMenu.
    const QRegularExpression named(QStringLiteral("^action"));
    const QList<QAction *> all = form.window.findChildren<QAction *>(named);
    QStringList checked;
    QStringList withShortcut;
    for (const QAction *action : all) {
        if (action->isChecked())
            checked.append(action->objectName());
        if (!action->shortcut().isEmpty())
            withShortcut.append(action->objectName());
    }
    checked.sort();
    QCOMPARE(checked,
             QStringList({"actionInspector", "actionProject_tree", "actionUpdates", "actionVideoWmf"}));
    QCOMPARE(withShortcut, QStringList({"actionInspector"}));
    QCOMPARE(form.ui.actionInspector->shortcut(), QKeySequence(QStringLiteral("Ctrl+I")));
    QCOMPARE(form.ui.actionOpen->text(), QStringLiteral("Open..."));
    QCOMPARE(form.ui.actionOpen->toolTip(), QStringLiteral("Open"));
    QCOMPARE(form.ui.actionActions->toolTip(), QStringLiteral("Actions"));
    QVERIFY(form.ui.actionTarnovelkin_Help);
    // No associated widget means that the action exists in the form but has been added to no menu,
    // tool bar or other widget.
    QVERIFY(form.ui.actionPaste_into->associatedWidgets().isEmpty());
}

void TestEditorForm::translation()
{
    MarkingTranslator translator;
    // The translator has to be in place before the form is built, since setupUi() looks the texts
    // up at that moment. It can be removed right after: the form then holds finished strings, and
    // a bare QMainWindow does not translate them again.
    QCoreApplication::installTranslator(&translator);
    Form form;
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(form.ui.menu_File->title(), QStringLiteral("<File>"));
    QCOMPARE(form.ui.actionOpen->text(), QStringLiteral("<Open...>"));
    // A tool tip that Qt derives from an action's text would be "<Open>", the marked text without
    // its dots. The expected plain "Open" is therefore a text of its own, set without a
    // translation from this context.
    QCOMPARE(form.ui.actionOpen->toolTip(), QStringLiteral("Open"));
    QCOMPARE(form.ui.pushButtonProject->text(), QStringLiteral("<Project>"));
    QCOMPARE(form.ui.buttonQmlExpand->toolTip(), QStringLiteral("<Expand panel>"));
    QCOMPARE(form.ui.buttonDeviceOs->toolTip(), QStringLiteral("Previewed OS"));
}

// Every resource path of the form and of the application style sheet names a picture that loads.
void TestEditorForm::iconsLoad()
{
    // The form is read as source text, so the variable must name the source tree. If it is unset,
    // the path starts at "/src", the opening fails and the message shows that path.
    QFile form(qEnvironmentVariable("KESTROVA_SOURCE_DIR") + QStringLiteral("/src/editor/window/ceditor.ui"));
    QVERIFY2(form.open(QIODevice::ReadOnly), qPrintable(form.fileName()));
    const QString text = QString::fromUtf8(form.readAll()) + CEditorStartup::applicationStyleSheet();
    QSet<QString> paths;
    // The character class has no quotes, brackets or angle signs, so a match ends within its
    // attribute or url(). From "url(:/resources/designer/check.svg)" it takes
    // ":/resources/designer/check.svg", and the set keeps a path used several times once.
    QRegularExpressionMatchIterator it =
        QRegularExpression(QStringLiteral(":/resources/designer/[A-Za-z0-9_/.-]+\\.svg")).globalMatch(text);
    while (it.hasNext())
        paths.insert(it.next().captured(0));
    // Without this lower bound a pattern that matched nothing would let the test pass with no
    // picture tried.
    QVERIFY(paths.size() > 80);
    for (const QString &path : qAsConst(paths)) {
        const QImage image = QIcon(path).pixmap(24, 24).toImage();
        QVERIFY2(!image.isNull(), qPrintable(path));
    }
}

KESTROVA_WIDGETS_TEST_MAIN(TestEditorForm)
#include "tst_editor_form.moc"

// The object inspector's generated form (offscreen), built on a stub panel that declares the slots the
// form connects by name: the frame and its tab bar, the page tree, the initial values of the controls, the
// by-name connections and the split into untranslated and translated texts.
#include "ccolorwidget.h"
#include "ceditorstartup.h"
#include "ccombopopuphold.h"
#include "cheldscrollarea.h"
#include "cformdump.h"
#include "ciconedbutton.h"
#include "ui_cinspector.h"
#include "widgetstestmain.h"

#include <QAbstractButton>
#include <QAbstractItemDelegate>
#include <QComboBox>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFontComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStyle>
#include <QStyleFactory>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabBar>
#include <QTableView>
#include <QTableWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QTranslator>

#include <algorithm>

namespace {

// The panel the form is built on: every slot the form connects by name records its own name.
class FormStub : public QWidget
{
    Q_OBJECT

public:
    // Entries stand in the order the slots ran. __func__ in a member function is the bare function
    // name, so an entry such as "on_tbSettings_clicked" can be compared directly with the name
    // slotsByName() puts together from its row.
    QStringList calls;

private slots:
    // The names are the wiring: connectSlotsByName() reads on_<object name>_<signal> and looks for
    // a child of that name with that signal. Renaming a control or a slot on one side breaks the
    // match and makes Qt print a warning, which fails buildsWithoutWarnings(). A new slot here
    // also needs a row in slotsByName_data().
    void on_tbSettings_clicked() { calls.append(QString::fromLatin1(__func__)); }
    void on_tbGeometry_clicked() { calls.append(QString::fromLatin1(__func__)); }
    void on_tbStyle_clicked() { calls.append(QString::fromLatin1(__func__)); }
    void on_tbInteraction_clicked() { calls.append(QString::fromLatin1(__func__)); }
    void on_tbFont_clicked() { calls.append(QString::fromLatin1(__func__)); }
    void on_tbProject_clicked() { calls.append(QString::fromLatin1(__func__)); }
    void on_tbDatabases_clicked() { calls.append(QString::fromLatin1(__func__)); }
    // The parameter types belong to the match as well as the name. This slot pairs with
    // tabBarClicked(int), and slotsByName() has to emit with an int argument for it.
    void on_mainTabWidget_tabBarClicked(int) { calls.append(QString::fromLatin1(__func__)); }
    void on_blockXPx_editingFinished() { calls.append(QString::fromLatin1(__func__)); }
    void on_blockYPx_editingFinished() { calls.append(QString::fromLatin1(__func__)); }
    void on_blockWidthPx_editingFinished() { calls.append(QString::fromLatin1(__func__)); }
    void on_blockHeightPx_editingFinished() { calls.append(QString::fromLatin1(__func__)); }
    void on_stylePageItemBackgroundMedia_clicked() { calls.append(QString::fromLatin1(__func__)); }
    void on_stylePageItemBackgroundMediaClear_clicked() { calls.append(QString::fromLatin1(__func__)); }
    void on_stylePageItemMaskMedia_clicked() { calls.append(QString::fromLatin1(__func__)); }
    void on_stylePageItemMaskMediaClear_clicked() { calls.append(QString::fromLatin1(__func__)); }
    void on_stylePageItemOverlayMedia_clicked() { calls.append(QString::fromLatin1(__func__)); }
    void on_stylePageItemOverlayMediaClear_clicked() { calls.append(QString::fromLatin1(__func__)); }
    void on_stylePageItemEffectMedia_clicked() { calls.append(QString::fromLatin1(__func__)); }
    void on_stylePageItemEffectMediaClear_clicked() { calls.append(QString::fromLatin1(__func__)); }
    void on_stylePageBackgroundMedia_clicked() { calls.append(QString::fromLatin1(__func__)); }
    void on_stylePageBackgroundMediaClear_clicked() { calls.append(QString::fromLatin1(__func__)); }
    void on_stylePageOverlayMedia_clicked() { calls.append(QString::fromLatin1(__func__)); }
    void on_stylePageOverlayMediaClear_clicked() { calls.append(QString::fromLatin1(__func__)); }
    void on_pageIcon_clicked() { calls.append(QString::fromLatin1(__func__)); }
    void on_pageIconClear_clicked() { calls.append(QString::fromLatin1(__func__)); }
    void on_takeScreenShot_clicked() { calls.append(QString::fromLatin1(__func__)); }
    void on_blockFixed_clicked() { calls.append(QString::fromLatin1(__func__)); }
    void on_tbProjectSettings_clicked() { calls.append(QString::fromLatin1(__func__)); }
    void on_tbProjectPublish_clicked() { calls.append(QString::fromLatin1(__func__)); }
    void on_tbProjectAnimation_clicked() { calls.append(QString::fromLatin1(__func__)); }
    void on_tbProjectSensors_clicked() { calls.append(QString::fromLatin1(__func__)); }
    void on_tbProjectParse_clicked() { calls.append(QString::fromLatin1(__func__)); }
    // QComboBox in Qt 5 has two signals of this name, one with an int and one with a QString. The
    // QString parameter ties the slot to the text one, so emitting the int one would leave calls
    // empty.
    void on_magazineTargetDevice_currentIndexChanged(const QString &) { calls.append(QString::fromLatin1(__func__)); }
    void on_btnPortrait_clicked(bool) { calls.append(QString::fromLatin1(__func__)); }
    void on_btnLandscape_clicked(bool) { calls.append(QString::fromLatin1(__func__)); }
    void on_pushButtonOpenDownloads_clicked() { calls.append(QString::fromLatin1(__func__)); }
    void on_magazineStyleSplashScreen_clicked() { calls.append(QString::fromLatin1(__func__)); }
    void on_magazineStyleSplashScreenClear_clicked() { calls.append(QString::fromLatin1(__func__)); }
    void on_magazineStyleSplashIcon_clicked() { calls.append(QString::fromLatin1(__func__)); }
    void on_magazineStyleSplashIconClear_clicked() { calls.append(QString::fromLatin1(__func__)); }
    void on_tableSystemColor_cellClicked(int, int) { calls.append(QString::fromLatin1(__func__)); }
    void on_interactionDisconnectDatabase_clicked() { calls.append(QString::fromLatin1(__func__)); }
    void on_databaseUpdateFromRemote_clicked() { calls.append(QString::fromLatin1(__func__)); }
    void on_databasesIsLocalCheckBox_stateChanged(int) { calls.append(QString::fromLatin1(__func__)); }
    void on_databasesDownloadOnStartupCheckBox_stateChanged(int) { calls.append(QString::fromLatin1(__func__)); }
    void on_databaseRemoveParseQuery_clicked() { calls.append(QString::fromLatin1(__func__)); }
    void on_databaseCreateParseQuery_clicked() { calls.append(QString::fromLatin1(__func__)); }
    void on_databaseEditParseQuery_clicked() { calls.append(QString::fromLatin1(__func__)); }
};

// A translator for the form's context that marks every text it translates and records what it was asked.
class MarkingTranslator : public QTranslator
{
public:
    // Kept in the order of the requests; translatorFirst() relies on that when it looks at the
    // first entry.
    QList<QPair<QString, QString>> asked; // source text, disambiguation

    // Without this override the base class would report a translator that has loaded no file as
    // empty, and installTranslator() returns false for an empty one, which would fail the QVERIFY
    // at the start of both translator tests.
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *disambiguation,
                      int) const override
    {
        // A null string means "no translation here", so Qt goes on to the next translator or to
        // the source text. Texts from other contexts, Qt's own among them, therefore stay unmarked
        // and do not enter the record.
        if (qstrcmp(context, "CInspector") != 0)
            return QString();
        // The base class declares translate() const, so the override has to be const although it
        // records. The cast is well defined because both tests create the translator as a
        // non-const local object.
        auto *self = const_cast<MarkingTranslator *>(this);
        self->asked.append({QString::fromUtf8(sourceText), QString::fromUtf8(disambiguation)});
        // The prefix makes a translated text visible in the control: "Layout" comes out as
        // "tr:Layout", while a text the form sets without asking stays as it was. The source is
        // read as UTF-8 because one tab text is not ASCII.
        return QStringLiteral("tr:") + QString::fromUtf8(sourceText);
    }
};

// Gives the text of the three kinds of widget the table in widgets_data() asks about and a null
// string for anything else. QString compares null and empty as equal, so rows for frames and the
// font box can simply state "".
QString textOf(const QWidget *widget)
{
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return label->text();
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        return button->text();
    if (const auto *edit = qobject_cast<const QLineEdit *>(widget))
        return edit->text();
    return QString();
}

} // namespace

// QtTest calls init() before and cleanup() after every test function, and for a function with a
// _data() table around every row. Each run therefore starts from a newly built form and may click,
// resize or show it freely. Nothing but the warning list and the two globals below outlives a run,
// and init() sets those again.
class TestOiForm : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void frame();
    void keepsAGivenName();
    void heldPagesLookAsPlacedFirst();
    void heldComboPopupsLookAsMadeFirst();
    void tabButtons_data();
    void tabButtons();
    void tabWidget();
    void tabBarTakesNoRoom();
    void pages_data();
    void pages();
    void widgets_data();
    void widgets();
    void customWidgets();
    void doubleRanges_data();
    void doubleRanges();
    void intRanges_data();
    void intRanges();
    void initialStates();
    void projectButtons_data();
    void projectButtons();
    void projectTabs();
    void projectSettings();
    void projectLayouts();
    void comboItems_data();
    void comboItems();
    void colourTable();
    void databasePage();
    void buildsWithoutWarnings();
    void interactionColumnWidth();
    void slotsByName_data();
    void slotsByName();
    void translatorFirst();
    void translatorLater();
    void tool_data();
    void tool();

private:
    // Owns the whole widget tree: the controls are descendants of this widget and go with it.
    std::unique_ptr<FormStub> m_stub;
    // Holds plain pointers into the tree of m_stub and owns no widget, so it must not be used once
    // the stub is gone. Declared after the stub, it is also destroyed before it.
    std::unique_ptr<Ui::CInspector> m_ui;
    // Warnings printed while init() built the form, and none from later in the test. The list
    // stays readable for the test body; buildsWithoutWarnings() and slotsByName() look at it.
    QStringList m_warnings;
};

namespace {
// A Qt message handler is a plain function without an object to carry, so the target list is
// reached through this global. It is non-null only while init() builds the form; at other times
// recordWarning() stores nothing.
QStringList *g_warnings = nullptr;
// The handler in place before init() swapped in its own. It gets each message passed on and is put
// back once the form is built.
QtMessageHandler g_previousHandler = nullptr;
void recordWarning(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Debug, info and critical messages are left out of the list; they still reach the previous
    // handler below.
    if (g_warnings && type == QtWarningMsg)
        g_warnings->append(message);
    // Passing the message on keeps it in the test's normal output; without this, anything printed
    // during set-up would vanish from the log.
    g_previousHandler(type, context, message);
}
}

// Builds the form under a recording message handler. The list is emptied and announced through
// g_warnings before the handler goes in, and the handler is taken out again right after setupUi(),
// so the record covers the building of the form and nothing the test does afterwards.
void TestOiForm::init()
{
    // The test object lives through all runs, so the warnings of the previous form would otherwise
    // be counted against this one.
    m_warnings.clear();
    g_warnings = &m_warnings;
    g_previousHandler = qInstallMessageHandler(recordWarning);
    m_stub = std::make_unique<FormStub>();
    m_ui = std::make_unique<Ui::CInspector>();
    // The controls and the by-name connections are made in this call. The stub must be a FormStub
    // by now, since the connections are looked up in its meta-object.
    m_ui->setupUi(m_stub.get());
    qInstallMessageHandler(g_previousHandler);
    g_warnings = nullptr;
}

void TestOiForm::cleanup()
{
    // The struct of pointers goes first, so at no time does it point at deleted controls.
    m_ui.reset();
    m_stub.reset();
}

// Checks the outermost properties and the stacking of the main column. indexOf() returns -1 for a
// widget that is not in the layout, so the results 0, 1 and 2 prove both that the parts are there
// and that they stand in this order.
void TestOiForm::frame()
{
    QCOMPARE(m_stub->objectName(), QStringLiteral("CInspector"));
    // The same 264 by 999 is used wherever a test shows the form, so measurements are taken at the
    // design size.
    QCOMPARE(m_stub->size(), QSize(264, 999));
    QCOMPARE(m_stub->windowTitle(), QStringLiteral("Inspector"));
    QCOMPARE(m_stub->styleSheet(), QStringLiteral("QToolButton {padding:2px}"));
    // Ignored in both directions means a surrounding layout pays no attention to the form's size
    // hint: the host decides the size, and long labels cannot force the panel wider.
    QCOMPARE(m_stub->sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);
    QCOMPARE(m_stub->sizePolicy().verticalPolicy(), QSizePolicy::Ignored);
    QCOMPARE(m_ui->verticalLayout_8->contentsMargins(), QMargins(0, 0, 0, 30));
    QCOMPARE(m_ui->verticalLayout_8->spacing(), 4);
    QCOMPARE(m_ui->verticalLayout_8->indexOf(m_ui->frameTabsButtons), 0);
    QCOMPARE(m_ui->verticalLayout_8->indexOf(m_ui->line_15), 1);
    QCOMPARE(m_ui->verticalLayout_8->indexOf(m_ui->mainTabWidget), 2);
    QCOMPARE(m_ui->line_15->frameShape(), QFrame::HLine);
    QCOMPARE(m_ui->horizontalLayout_4->contentsMargins().top(), 7);
    QCOMPARE(m_ui->horizontalLayout_4->contentsMargins().bottom(), 3);
}

// The form names its host only if the host has no name yet. A nameless stub becomes "CInspector"
// in frame(), while a host called "X" keeps its name. The host here is a bare QWidget, so this
// also shows that the form builds without the stub's slots; the eight tabs confirm that it was
// built to the end.
void TestOiForm::keepsAGivenName()
{
    QWidget named;
    named.setObjectName(QStringLiteral("X"));
    Ui::CInspector ui;
    ui.setupUi(&named);
    QCOMPARE(named.objectName(), QStringLiteral("X"));
    QCOMPARE(ui.mainTabWidget->count(), 8);
}

namespace {
// The form as it was built before its scroll areas held their widgets: each page's widget placed (and so
// shown and polished) by a plain QScrollArea while the page has no parent, the page then placed again
// under the form's style sheets.
void placeInsideUnplacedPages(Ui::CInspector &form)
{
    // Works on a finished form and changes its history, not its content: pages, order, icons, tool
    // tips and current page end up as before, but the widgets in the scroll areas have been placed
    // while their page stood alone. The caller builds two equal forms and passes one of them
    // through here.
    QTabWidget *tabs = form.mainTabWidget;
    // Taking pages out and putting them back moves the current tab, so the index is noted here and
    // set again at the end.
    const int current = tabs->currentIndex();
    for (int index = 0; index < tabs->count(); ++index) {
        QWidget *page = tabs->widget(index);
        const QList<CHeldScrollArea *> areas = page->findChildren<CHeldScrollArea *>();
        // A page without a held area has nothing to place again and keeps its place untouched.
        if (areas.isEmpty())
            continue;
        // Icon and tool tip belong to the tab and not to the page, so removeTab() discards them;
        // they are read first. The text need not be saved because the main tabs have none.
        const QIcon icon = tabs->tabIcon(index);
        const QString toolTip = tabs->tabToolTip(index);
        tabs->removeTab(index);
        // removeTab() takes the page out of the tabs but leaves it a child of the tab widget's
        // insides. Only without a parent is it out of reach of the form's style sheets, which is
        // the state to be reproduced.
        page->setParent(nullptr);
        // The loop variable is deliberately a QScrollArea pointer: setWidget() is not virtual, so
        // the call runs the plain version whatever CHeldScrollArea declares. The widget has to be
        // taken out first, because setWidget() returns at once when given the widget it already
        // holds.
        for (QScrollArea *area : areas)
            area->setWidget(area->takeWidget());
        // The page goes back at the index it came from, so the running loop index still means the
        // same page and the tab order is unchanged.
        tabs->insertTab(index, page, icon, QString());
        tabs->setTabToolTip(index, toolTip);
    }
    tabs->setCurrentIndex(current);
}

// Every named widget below root by name; a name used twice is left out.
QHash<QString, QWidget *> namedWidgets(QWidget *root)
{
    QHash<QString, QWidget *> result;
    // Names met more than once. They are collected first and removed after the loop: dropping a
    // name at its second sighting would let a third widget of that name enter the result again.
    QSet<QString> twice;
    for (QWidget *widget : root->findChildren<QWidget *>()) {
        const QString name = widget->objectName();
        // Names beginning with "qt_" are those Qt gives to the inner parts of its own widgets,
        // such as viewports. They repeat across controls and say nothing about which control is
        // meant.
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
            continue;
        // The check has to come before the insert below, which replaces an earlier entry. Which of
        // two widgets is held in between does not matter, as the name is removed at the end.
        if (result.contains(name))
            twice.insert(name);
        result.insert(name, widget);
    }
    for (const QString &name : twice)
        result.remove(name);
    return result;
}

// The editor's look on the application while it lives; the look before it comes back after.
class EditorLook
{
public:
    // The three old values are read in the initialiser list, before the body changes the
    // application. The object has to be created before the forms it is meant to affect and live
    // longer than they do.
    EditorLook()
        : m_sheet(qApp->styleSheet()), m_style(QApplication::style()->objectName()),
          m_palette(QApplication::palette())
    {
        CEditorStartup::applyLook(*qApp);
    }
    // The palette is set last, so that a palette brought in by switching the style cannot remain
    // in place of the saved one.
    ~EditorLook()
    {
        qApp->setStyleSheet(m_sheet);
        // QStyleFactory makes a new style from the saved name, and the application takes ownership
        // of it.
        QApplication::setStyle(QStyleFactory::create(m_style));
        QApplication::setPalette(m_palette);
    }
    // A copy would put the old look back when the first of the two is destroyed, while the other
    // is still supposed to keep the editor's look in place.
    EditorLook(const EditorLook &) = delete;
    EditorLook &operator=(const EditorLook &) = delete;

private:
    QString m_sheet;
    // The name and not a pointer, because the application deletes a style it owns when another
    // replaces it.
    QString m_style;
    QPalette m_palette;
};

// Two forms shown at the size of the editor's properties column; true once both are exposed.
bool showSideBySide(FormStub &one, FormStub &other)
{
    for (FormStub *form : {&one, &other}) {
        // The size is set before showing, so the first layout already happens at the final width.
        form->resize(264, 999);
        form->show();
    }
    // Waits for one window and then the other; if either is not exposed before the default timeout
    // the result is false and the caller's QVERIFY stops the test. Geometry, visibility and pixels
    // mean little before that point.
    return QTest::qWaitForWindowExposed(&one) && QTest::qWaitForWindowExposed(&other);
}
}

// Under the editor's look (Fusion, its palette and application style sheet), the form whose scroll areas
// place their widgets once their pages are placed looks as the form built the old way: on every page each
// control has the same font, palette, visibility and geometry, and the page draws the same pixels.
void TestOiForm::heldPagesLookAsPlacedFirst()
{
    // Declared first, so it is destroyed last: both forms are built, shown and deleted under the
    // editor's look, and the old look returns even when a check below leaves the function early.
    const EditorLook look;

    FormStub held;
    Ui::CInspector heldForm;
    heldForm.setupUi(&held);
    FormStub first;
    Ui::CInspector firstForm;
    firstForm.setupUi(&first);
    // Both forms are built by the same call, so this step is the sole difference between them and
    // any mismatch below comes from it.
    placeInsideUnplacedPages(firstForm);
    QVERIFY(showSideBySide(held, first));

    const QHash<QString, QWidget *> heldWidgets = namedWidgets(&held);
    const QHash<QString, QWidget *> firstWidgets = namedWidgets(&first);
    // Equal sizes, together with the lookup of each held name in the other table, mean that both
    // forms have the same set of names. The lower bound of 500 keeps the test from passing on a
    // nearly empty table.
    QCOMPARE(heldWidgets.size(), firstWidgets.size());
    QVERIFY(heldWidgets.size() > 500);
    for (int page = 0; page < heldForm.mainTabWidget->count(); ++page) {
        heldForm.mainTabWidget->setCurrentIndex(page);
        firstForm.mainTabWidget->setCurrentIndex(page);
        // Layouts of a page that has just become current are carried out through posted events.
        // Comparing before these are delivered would measure positions left from before the
        // switch.
        QApplication::processEvents();
        // The whole table is gone through on each page, not just the widgets of that page, so a
        // control that shows up on a page where it does not belong is noticed through isVisible().
        for (auto it = heldWidgets.constBegin(); it != heldWidgets.constEnd(); ++it) {
            const QWidget *widget = it.value();
            const QWidget *other = firstWidgets.value(it.key());
            // Built into a variable because QVERIFY2 takes a plain character pointer. A failure
            // then reads, for instance, "blockX on page 1".
            const QByteArray name = it.key().toLatin1() + " on page " + QByteArray::number(page);
            QVERIFY2(other, name.constData());
            QVERIFY2(widget->font() == other->font(), name.constData());
            QVERIFY2(widget->palette() == other->palette(), name.constData());
            QVERIFY2(widget->isVisible() == other->isVisible(), name.constData());
            // A hidden widget may not have been laid out yet, so its geometry says nothing; it is
            // compared on the page where the widget shows.
            if (widget->isVisible())
                QVERIFY2(widget->geometry() == other->geometry(), name.constData());
        }
        // The pixel comparison covers what the property checks miss, such as nameless widgets and
        // frames drawn by a style sheet.
        QVERIFY2(heldForm.mainTabWidget->grab().toImage() == firstForm.mainTabWidget->grab().toImage(),
                 qPrintable(QStringLiteral("page %1").arg(page)));
    }
}

// Under the editor's look, a form built while the combo boxes' popups are held makes none of them, and
// looks as one built without the hold: every box the same font, palette, size hint and geometry on every
// page, the same pixels; a popup made later has the view font, palette and delegate of the other form's
// and, opened, draws the same pixels.
void TestOiForm::heldComboPopupsLookAsMadeFirst()
{
    const EditorLook look;

    FormStub held;
    Ui::CInspector heldForm;
    {
        // The hold lives for this block alone. It has to end before the second form is built, or
        // that form's popups would be held as well and there would be nothing to compare with.
        const CComboPopupHold hold;
        heldForm.setupUi(&held);
    }
    FormStub made;
    Ui::CInspector madeForm;
    madeForm.setupUi(&made);
    const QList<QComboBox *> heldBoxes = held.findChildren<QComboBox *>();
    // Guards the loops below against passing because hardly any box was found.
    QVERIFY(heldBoxes.size() > 40);
    // A font box makes its popup as it is made, to give it its own delegate.
    for (const QComboBox *box : heldBoxes) {
        if (qobject_cast<const QFontComboBox *>(box))
            continue;
        // QComboBox keeps its popup in a direct child that is a window of its own, so a box
        // without such a child has not made it yet. This has to be checked before view() is called
        // further down, because view() creates the popup.
        const QList<QWidget *> children = box->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
        const auto isWindow = [](const QWidget *child) { return child->isWindow(); };
        QVERIFY2(std::none_of(children.cbegin(), children.cend(), isWindow), qPrintable(box->objectName()));
    }
    QVERIFY(showSideBySide(held, made));
    for (int page = 0; page < heldForm.mainTabWidget->count(); ++page) {
        heldForm.mainTabWidget->setCurrentIndex(page);
        madeForm.mainTabWidget->setCurrentIndex(page);
        QApplication::processEvents();
        // First round: the closed boxes. The size hints are compared as well as the geometry,
        // since the layout derives the rows from them and a difference could be hidden by a box
        // being stretched.
        for (QComboBox *box : heldBoxes) {
            const auto *other = made.findChild<QComboBox *>(box->objectName());
            const QByteArray name = box->objectName().toLatin1() + " on page " + QByteArray::number(page);
            QVERIFY2(other, name.constData());
            QVERIFY2(box->font() == other->font(), name.constData());
            QVERIFY2(box->palette() == other->palette(), name.constData());
            QVERIFY2(box->sizeHint() == other->sizeHint(), name.constData());
            QVERIFY2(box->minimumSizeHint() == other->minimumSizeHint(), name.constData());
            QVERIFY2(box->isVisible() == other->isVisible(), name.constData());
            if (box->isVisible())
                QVERIFY2(box->geometry() == other->geometry(), name.constData());
        }
        QVERIFY2(heldForm.mainTabWidget->grab().toImage() == madeForm.mainTabWidget->grab().toImage(),
                 qPrintable(QStringLiteral("page %1").arg(page)));
        // Second round: the popups. It runs after the page's pixels have been compared, so opening
        // lists cannot influence that picture.
        for (QComboBox *box : heldBoxes) {
            auto *other = made.findChild<QComboBox *>(box->objectName());
            // showPopup() opens nothing for a box without items, and a hidden box has no place on
            // screen to open at. A box is thus examined on the page where it is visible.
            if (!box->isVisible() || box->count() == 0)
                continue;
            const QByteArray name = box->objectName().toLatin1();
            // For a held box this may be the moment the popup is created, now long after the form
            // was built and shown. That late creation is what the comparisons after it are about.
            QAbstractItemView *view = box->view();
            QAbstractItemView *otherView = other->view();
            QVERIFY2(view->font() == otherView->font(), name.constData());
            QVERIFY2(view->palette() == otherView->palette(), name.constData());
            // The two delegates are different objects, so their classes are compared. The class
            // decides how the rows are drawn.
            QCOMPARE(QByteArray(box->itemDelegate()->metaObject()->className()),
                     QByteArray(other->itemDelegate()->metaObject()->className()));
            box->showPopup();
            other->showPopup();
            // The window of the view is the popup's container, so the picture includes the frame
            // around the list and not just the rows.
            const QImage popup = view->window()->grab().toImage();
            const QImage otherPopup = otherView->window()->grab().toImage();
            // Both popups are closed before the result is checked: a failing QVERIFY2 returns at
            // once and would otherwise leave them open.
            box->hidePopup();
            other->hidePopup();
            QVERIFY2(popup == otherPopup, name.constData());
        }
    }
}

void TestOiForm::tabButtons_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("iconFile");
    // Counted among the buttons. tabButtons() adds one for the spacer at the start of the bar, so
    // "settings" at 0 is layout item 1 and "databases" at 6 is layout item 7.
    QTest::addColumn<int>("position");
    QTest::newRow("settings") << "tbSettings" << "Widget settings" << "..." << "model3d.svg" << 0;
    QTest::newRow("geometry") << "tbGeometry" << "Geometry" << "..." << "cursor-move.svg" << 1;
    QTest::newRow("style") << "tbStyle" << "Style" << "..." << "format-color-fill.svg" << 2;
    QTest::newRow("interaction") << "tbInteraction" << "Interaction" << "..." << "cursor-default-outline.svg" << 3;
    QTest::newRow("font") << "tbFont" << "Font" << "..." << "format-text.svg" << 4;
    QTest::newRow("project") << "tbProject" << "Project settings" << "..." << "cellphone.svg" << 5;
    QTest::newRow("databases") << "tbDatabases" << "Databases" << "" << "database.svg" << 6;
}

// The buttons stand in the table's order between the bar's two spacers; they check exclusively.
void TestOiForm::tabButtons()
{
    QFETCH(QString, name);
    QFETCH(QString, toolTip);
    QFETCH(QString, text);
    QFETCH(QString, iconFile);
    QFETCH(int, position);
    // Looked up by object name instead of through the Ui struct, because the name comes from the
    // row. A null result means that the name or the widget's type has changed.
    auto *button = m_stub->findChild<QToolButton *>(name);
    QVERIFY(button);
    QCOMPARE(m_ui->horizontalLayout_4->indexOf(button), position + 1);
    QCOMPARE(button->toolTip(), toolTip);
    QCOMPARE(button->text(), text);
    QVERIFY(button->isCheckable());
    // None of the seven is checked at first, although they are exclusive: an exclusive group may
    // start with no button checked.
    QVERIFY(!button->isChecked());
    QVERIFY(button->autoExclusive());
    QVERIFY(button->autoRaise());
    QCOMPARE(button->iconSize(), QSize(18, 18));
    QVERIFY(!button->icon().pixmap(18, 18).isNull());
    // QIcon can derive a greyed picture from the normal one, so a non-null disabled pixmap does
    // not prove that the icon has a disabled file. The file is therefore looked for separately at
    // the end.
    QVERIFY(!button->icon().pixmap(QSize(18, 18), QIcon::Disabled).isNull());
    // The databases button is the exception of the bar: it is fixed at 38 pixels wide and set to
    // show text beside its icon, though its text is empty. For the others 0 and QWIDGETSIZE_MAX
    // mean that no width limit was set.
    const bool databases = name == QLatin1String("tbDatabases");
    QCOMPARE(button->minimumWidth(), databases ? 38 : 0);
    QCOMPARE(button->maximumWidth(), databases ? 38 : QWIDGETSIZE_MAX);
    QCOMPARE(button->toolButtonStyle(), databases ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
    const QString folder = QStringLiteral(":/resources/designer/inspector/");
    QVERIFY(QFile::exists(folder + iconFile));
    QVERIFY(QFile::exists(folder + QLatin1String("disabled/") + iconFile));
}

void TestOiForm::tabWidget()
{
    QTabWidget *tabs = m_ui->mainTabWidget;
    // The style sheet shrinks the tabs themselves to nothing, so a user cannot switch pages
    // through them; tabBarTakesNoRoom() measures the effect.
    QCOMPARE(tabs->styleSheet(), QStringLiteral("QTabBar::tab {max-height:0px;max-width:0px;}"));
    QVERIFY(tabs->documentMode());
    QVERIFY(!tabs->usesScrollButtons());
    QVERIFY(tabs->autoFillBackground());
    QCOMPARE(tabs->iconSize(), QSize(0, 0));
    const QStringList pages = {"tabWidget", "tabWidgetGeometry", "tabWidgetFill", "tabWidgetInteraction",
                               "tabPresentation", "tabFont", "tabDatabases", "tabUserCode"};
    const QStringList tips = {"Widget settings", "Widget geometry", "Widget appearance", "", "Presentation settings",
                              "", "", ""};
    // Compared before the loop, so that at(i) stays inside both lists if a page is added to the
    // form.
    QCOMPARE(tabs->count(), pages.size());
    for (int i = 0; i < tabs->count(); ++i) {
        QCOMPARE(tabs->widget(i)->objectName(), pages.at(i));
        QCOMPARE(tabs->tabText(i), QString());
        QCOMPARE(tabs->tabToolTip(i), tips.at(i));
    }
    // The interaction page at index 3 is current after set-up. The line "mainTabWidget current=3"
    // in tool_data() states the same and changes with it.
    QCOMPARE(tabs->currentIndex(), 3);
    QCOMPARE(tabs->currentWidget(), m_ui->tabWidgetInteraction);
}

// With the panel at its design width, the hidden tab bar has no height and the page starts at the top.
void TestOiForm::tabBarTakesNoRoom()
{
    m_stub->resize(264, 999);
    m_stub->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_stub.get()));
    QTabWidget *tabs = m_ui->mainTabWidget;
    QCOMPARE(tabs->tabBar()->height(), 0);
    // The page's own origin expressed in the coordinates of the tab widget: y = 0 means that
    // neither the bar nor a margin lies above it.
    QCOMPARE(tabs->currentWidget()->mapTo(tabs, QPoint(0, 0)).y(), 0);
}

void TestOiForm::pages_data()
{
    QTest::addColumn<QString>("page");
    // Sections lie inside pages, so a control added to one section changes the count of the
    // section and of the page around it. Six of the main and inner page counts, such as 136, 21
    // and 198, are repeated in the lines of tool_data() and have to be changed there too.
    QTest::addColumn<int>("count");
    QTest::newRow("widget settings") << "tabWidget" << 136;
    QTest::newRow("database connection") << "frameDatabaseConnection" << 2;
    // A count of 0 marks a frame or page that is empty straight after setupUi().
    QTest::newRow("widget-settings holder") << "tabWidgetFrame" << 0;
    QTest::newRow("layout") << "frameGroupLayout" << 17;
    QTest::newRow("scroll") << "frameBlockGroupGeometry" << 16;
    QTest::newRow("scrollbar") << "frameStyleBlockGroupScrollbar" << 15;
    QTest::newRow("controls style") << "frameControlsStyle" << 54;
    QTest::newRow("playback") << "framePlaybackStyle" << 19;
    QTest::newRow("web view message") << "frameWebViewMessage" << 3;
    QTest::newRow("geometry") << "tabWidgetGeometry" << 58;
    QTest::newRow("style") << "tabWidgetFill" << 136;
    QTest::newRow("style, block sections") << "frameStyleBlock" << 104;
    QTest::newRow("interaction") << "tabWidgetInteraction" << 21;
    QTest::newRow("sensors") << "frameProjectSensors" << 0;
    QTest::newRow("presentation") << "tabPresentation" << 198;
    QTest::newRow("project settings") << "tabProjectSettings" << 66;
    QTest::newRow("publishing") << "tabProjectPublish" << 31;
    QTest::newRow("animation") << "tabProjectAnimation" << 34;
    QTest::newRow("project sensors") << "tabProjectSensors" << 16;
    QTest::newRow("typography") << "tabProjectParse" << 36;
    QTest::newRow("font") << "tabFont" << 31;
    QTest::newRow("databases") << "tabDatabases" << 30;
    QTest::newRow("user code") << "tabUserCode" << 0;
}

// How many widgets stand under each page and section (itself not counted).
void TestOiForm::pages()
{
    QFETCH(QString, page);
    QFETCH(int, count);
    QWidget *widget = m_stub->findChild<QWidget *>(page);
    QVERIFY(widget);
    // The expected numbers follow from which widgets CFormDump::walk() reports. The formdump lines
    // in tool_data() show the same numbers for the same pages.
    QCOMPARE(CFormDump::walk(widget).size(), count);
}

void TestOiForm::widgets_data()
{
    QTest::addColumn<QString>("name");
    // The page whose subtree is searched. A control moved to another page fails its row even if
    // nothing else about it changed.
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("text");
    // The name serves both as the row's label and as its first value, so a failing row can be
    // found by the control it is about.
    auto row = [](const char *name, const char *page, const char *className, const char *text) {
        QTest::newRow(name) << name << page << className << text;
    };
    row("label_34", "tabWidget", "QLabel", "Connected to database");
    row("pushButtonDatabaseConnection", "tabWidget", "QPushButton", "Database connection");
    // The text column holds what the form sets, even where it reads like an identifier, as here.
    // These rows pin the present state; a changed text in the form needs a changed row.
    row("fitContainer", "tabWidget", "QCheckBox", "styleBlockToolbarBlurred");
    row("labelAppearance_6", "tabWidget", "QLabel", "Scrollbar");
    row("Label1_5", "tabWidget", "QLabel", "Slider");
    row("tabWidgetFrame", "tabWidget", "QFrame", "");
    row("blockGroupContentWidthLabel_2", "tabWidget", "QLabel", "content x");
    row("label_13", "tabWidgetGeometry", "QLabel", "Position");
    row("blockXLabel", "tabWidgetGeometry", "QLabel", "x position");
    row("blockAnchorTop", "tabWidgetGeometry", "QToolButton", "...");
    row("blockRotationXOriginXLabel", "tabWidgetGeometry", "QLabel", "XOrigin");
    row("labelAppearance", "tabWidgetFill", "QLabel", "Style");
    row("stylePageItemBorderWidthLabel", "tabWidgetFill", "QLabel", "TextLabel");
    row("label_35", "tabWidgetFill", "QLabel", "Gradient color");
    row("dropShadowRadiusLabel", "tabWidgetFill", "QLabel", "radius");
    row("stylePageItemOverlayCached", "tabWidgetFill", "QCheckBox", "cached");
    row("stylePageItemEffectMediaLabel", "tabWidgetFill", "QLabel", "");
    row("takeScreenShot", "tabWidgetFill", "QPushButton", "");
    row("pageIconClear", "tabWidgetFill", "QPushButton", "-");
    row("blockMaximizable", "tabWidgetInteraction", "QCheckBox", "blockMaximizable");
    row("blockIsNotOptimize", "tabWidgetInteraction", "QCheckBox", "not optimize");
    row("pageStatic", "tabWidgetInteraction", "QCheckBox", "static");
    row("frameProjectSensors", "tabWidgetInteraction", "QFrame", "");
    row("label_33", "tabProjectSettings", "QLabel", "target device");
    row("lineEditPasswordCloseLabel", "tabProjectSettings", "QLabel", "password");
    row("pushButtonOpenDownloads", "tabProjectSettings", "QPushButton", "Open Downloads folder");
    row("magazineStyleNavBarDark", "tabProjectSettings", "QCheckBox", "nav bar dark");
    row("magazineShowCursor", "tabProjectPublish", "QCheckBox", "Show cursor");
    row("magazineStyleSplashScreen", "tabProjectPublish", "CIconedButton", "");
    row("magazineStyleSplashIconClear", "tabProjectPublish", "QPushButton", "-");
    row("frameSwipePage", "tabProjectAnimation", "QFrame", "");
    row("magazineGpsSensorEnabled", "tabProjectSensors", "QCheckBox", "GPS");
    row("magazineTiltSensorEnabled", "tabProjectSensors", "QCheckBox", "Tilt Sensor");
    row("magazineStyleDarkModeLabel", "tabProjectParse", "QLabel", "Link");
    row("label_41", "tabProjectParse", "QLabel", "Action Bar");
    row("styleFontBodyVerticalAlignmentLabel1", "tabFont", "QLabel", "Vertical");
    row("styleFontBodyFamily", "tabFont", "QFontComboBox", "");
    row("styleFontBodyUnderline", "tabFont", "QCheckBox", "u");
    row("styleFontBodyLineHeightLabel", "tabFont", "QLabel", "LineHeightLabel");
    row("databaseSelectedName", "tabDatabases", "QLineEdit", "No database connected");
    row("databaseSourceFile", "tabDatabases", "QLabel", "Folder");
    row("databasesIsLocalCheckBox", "tabDatabases", "QCheckBox", "Local");
    row("databaseEditParseQuery", "tabDatabases", "QPushButton", "Edit");
}

void TestOiForm::widgets()
{
    QFETCH(QString, name);
    QFETCH(QString, page);
    QFETCH(QString, className);
    QFETCH(QString, text);
    const QWidget *pageWidget = m_stub->findChild<QWidget *>(page);
    QVERIFY(pageWidget);
    const QWidget *widget = pageWidget->findChild<QWidget *>(name);
    QVERIFY(widget);
    // className() is the exact class, so a subclass put in place of the expected control fails
    // here, which a qobject_cast would let through.
    QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), className);
    QCOMPARE(textOf(widget), text);
    // The frames listed in the table are empty holders after set-up; a control placed in one of
    // them by the form fails the row.
    if (className == QLatin1String("QFrame"))
        QVERIFY(widget->findChildren<QWidget *>().isEmpty());
}

// The custom widgets the form places: colour fields and icon buttons, the page holding each.
void TestOiForm::customWidgets()
{
    // The first four pages are summed up, then the presentation and font pages are counted apart.
    // The totals fit together: 25 + 2 + 1 = 28 colour fields and 7 + 2 = 9 icon buttons, which is
    // what the whole form holds, so the databases and user-code pages have neither.
    const QList<QWidget *> pages = {m_ui->tabWidget, m_ui->tabWidgetGeometry, m_ui->tabWidgetFill,
                                    m_ui->tabWidgetInteraction};
    int colours = 0;
    int buttons = 0;
    for (const QWidget *page : pages) {
        colours += page->findChildren<CColorWidget *>().size();
        buttons += page->findChildren<CIconedButton *>().size();
    }
    QCOMPARE(colours, 25);
    QCOMPARE(buttons, 7);
    QCOMPARE(m_ui->tabWidget->findChildren<CColorWidget *>().size(), 19);
    QCOMPARE(m_ui->frameControlsStyle->findChildren<CColorWidget *>().size(), 14);
    // The controls-style grid has no colour for the normal font colour.
    QVERIFY(!m_ui->gridLayout_8->itemAtPosition(2, 1));
    // The gap in column 1 is kept as an empty cell; the selected colour stays in column 2 and does
    // not move up into it.
    QCOMPARE(m_ui->gridLayout_8->itemAtPosition(2, 2)->widget(), m_ui->styleControlSelectedFontColor);
    // The presentation and font pages hold the rest.
    QCOMPARE(m_ui->tabPresentation->findChildren<CColorWidget *>().size(), 2);
    QCOMPARE(m_ui->tabPresentation->findChildren<CIconedButton *>().size(), 2);
    QCOMPARE(m_ui->tabFont->findChildren<CColorWidget *>().size(), 1);
    QCOMPARE(m_stub->findChildren<CColorWidget *>().size(), 28);
    QCOMPARE(m_stub->findChildren<CIconedButton *>().size(), 9);
    for (const CIconedButton *splash : {m_ui->magazineStyleSplashScreen, m_ui->magazineStyleSplashIcon}) {
        // Equal minimum and maximum sizes fix the button at 54 by 54 whatever the layout offers.
        QCOMPARE(splash->minimumSize(), QSize(54, 54));
        QCOMPARE(splash->maximumSize(), QSize(54, 54));
    }
}

void TestOiForm::doubleRanges_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("step");
    // The double parameters convert whole numbers such as -1 and 2. Streamed straight into a
    // column of type double, an int would be rejected by QtTest as the wrong type.
    auto row = [](const char *name, double minimum, double maximum, int decimals, double step) {
        QTest::newRow(name) << name << minimum << maximum << decimals << step;
    };
    row("blockX", -1, 2, 4, 0.01);
    row("blockHeight", -1, 2, 4, 0.01);
    row("blockMarginLeft", -1, 2, 4, 0.01);
    row("blockScale", 0, 5, 2, 0.1);
    row("blockRotationXOriginX", -10, 10, 2, 0.1);
    row("blockGroupContentX", -3, 3, 2, 0.01);
    row("blockGroupContentY", 0, 1, 2, 0.01);
    row("styleBlockGroupScrollSize", 0, 99.99, 3, 0.001);
    row("styleBlockGroupScrollRadius", 0, 99.99, 3, 0.001);
    // The number of decimals matters for more than display, since QDoubleSpinBox rounds its range
    // and value to it. At 4 decimals a step of 0.0005 takes effect; at 3 it would be rounded. In
    // the same way a maximum of 99.99 would become 100.0 at one decimal.
    row("styleControlButtonImagePadding", 0, 0.5, 4, 0.0005);
    row("styleControlSliderSize", 0, 1, 2, 0.1);
    row("layoutSpacing", 0, 0.5, 2, 0.01);
    row("stylePageItemOpacity", 0, 1, 2, 0.01);
    row("stylePageItemBorderRadius", 0, 99.99, 3, 0.001);
    row("stylePageItemGradientAngle", 0, 1, 2, 0.05);
    row("stylePageItemMarginTop", 0, 10, 3, 0.001);
    row("stylePageItemDropShadowHorizontalOffset", 0, 99.99, 2, 1);
    row("magazineStyleTurningAreaSize", 0, 99.99, 3, 0.01);
    row("magazineStyleFontTitleLargeSize", 0, 99.99, 2, 1);
    row("magazineStyleFontActionSize", 0, 99.99, 2, 1);
    row("styleFontBodyLetterSpacing", -10, 10, 1, 1);
}

void TestOiForm::doubleRanges()
{
    QFETCH(QString, name);
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(int, decimals);
    QFETCH(double, step);
    const auto *box = m_stub->findChild<QDoubleSpinBox *>(name);
    QVERIFY(box);
    // QCOMPARE on doubles allows a tiny relative error, which covers limits such as 99.99 after
    // rounding. Where 0 is expected there is no such room and the value must be exactly 0.
    QCOMPARE(box->minimum(), minimum);
    QCOMPARE(box->maximum(), maximum);
    QCOMPARE(box->decimals(), decimals);
    QCOMPARE(box->singleStep(), step);
}

void TestOiForm::intRanges_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::newRow("blockXPx") << "blockXPx" << -20000 << 20000;
    QTest::newRow("blockHeightPx") << "blockHeightPx" << -20000 << 20000;
    QTest::newRow("blockRotationX") << "blockRotationX" << -359 << 359;
    QTest::newRow("blockRotationZ") << "blockRotationZ" << -359 << 359;
    QTest::newRow("stylePageItemDropShadowRadius") << "stylePageItemDropShadowRadius" << 0 << 100;
    QTest::newRow("stylePageItemDropShadowSamples") << "stylePageItemDropShadowSamples" << 0 << 100;
    QTest::newRow("stylePageItemBorderWidth") << "stylePageItemBorderWidth" << 0 << 99;
    QTest::newRow("styleControlBorderSize") << "styleControlBorderSize" << 0 << 1000;
    QTest::newRow("styleControlRadius") << "styleControlRadius" << 0 << 10000;
    // A spin box starts at 0 and is lifted to its minimum when the range is set. That is why
    // projectSettings() finds the width at 320 without the form giving a value.
    QTest::newRow("magazineWidth") << "magazineWidth" << 320 << 10000;
    QTest::newRow("magazineHeight") << "magazineHeight" << 320 << 10000;
    QTest::newRow("magazineScreensaverActivationTime") << "magazineScreensaverActivationTime" << 0 << 99;
    QTest::newRow("magazineVolume") << "magazineVolume" << 0 << 100;
    QTest::newRow("magazineProjectCacheSize") << "magazineProjectCacheSize" << 0 << 10000;
    QTest::newRow("magazineParticlesSize") << "magazineParticlesSize" << 5 << 100;
    QTest::newRow("magazineStyleBlockResizeDuration") << "magazineStyleBlockResizeDuration" << 0 << 2000;
    QTest::newRow("magazineStylePageChangingDuration") << "magazineStylePageChangingDuration" << 0 << 2000;
    QTest::newRow("styleFontBodySize") << "styleFontBodySize" << 0 << 99;
    QTest::newRow("styleFontBodyLineHeight") << "styleFontBodyLineHeight" << 1 << 99;
}

void TestOiForm::intRanges()
{
    QFETCH(QString, name);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    // QDoubleSpinBox is not a QSpinBox, so a field turned into a decimal one is not found here and
    // the row fails at the next check.
    const auto *box = m_stub->findChild<QSpinBox *>(name);
    QVERIFY(box);
    QCOMPARE(box->minimum(), minimum);
    QCOMPARE(box->maximum(), maximum);
}

void TestOiForm::initialStates()
{
    // Pixel fields: no step buttons, no frame.
    QCOMPARE(m_ui->blockXPx->buttonSymbols(), QAbstractSpinBox::NoButtons);
    QVERIFY(!m_ui->blockXPx->hasFrame());
    // Margins and the centre of the anchor pad start disabled; their neighbours do not.
    for (QWidget *widget : {static_cast<QWidget *>(m_ui->blockMarginTop), static_cast<QWidget *>(m_ui->blockMarginLeft),
                            static_cast<QWidget *>(m_ui->blockMarginRight),
                            static_cast<QWidget *>(m_ui->blockMarginBottom),
                            static_cast<QWidget *>(m_ui->toolButton_2)})
        QVERIFY2(!widget->isEnabled(), qPrintable(widget->objectName()));
    QVERIFY(m_ui->blockAnchorTop->isEnabled());
    QVERIFY(m_ui->blockAnchorTop->isCheckable());
    // The pad's centre is neither enabled nor checkable, unlike blockAnchorTop beside it, which is
    // both.
    QVERIFY(!m_ui->toolButton_2->isCheckable());
    QCOMPARE(m_ui->blockAnchorLeft->iconSize(), QSize(16, 16));
    QVERIFY(!m_ui->pushButtonDatabaseConnection->isDefault());
    // With autoDefault off, pressing Enter in a dialog that contains the form does not trigger
    // this button.
    QVERIFY(!m_ui->pushButtonDatabaseConnection->autoDefault());
    QCOMPARE(m_ui->label_28->text(),
             QStringLiteral("Due to mobile platform limitations, overlapping the WebView with other components is "
                            "not supported. \n\nTo disable mobile compatibility mode uncheck \nEdit > Editor "
                            "preferences > Mobile compatibility."));
    QVERIFY(m_ui->label_28->wordWrap());
    // Goes through the whole form, so a check box added with its initial state on fails here by
    // name.
    for (const QCheckBox *box : m_stub->findChildren<QCheckBox *>())
        QVERIFY2(!box->isChecked(), qPrintable(box->objectName()));
    // Only the font family box (the system's fonts) and the three boxes with items of their own have items.
    const QStringList filled = {"styleFontBodyFamily", "magazineStylePageChangerType",
                                "magazineStylePageChangerSwipeDirection", "styleFontBodyLineHeightMode"};
    // The test holds when exactly one side is true. An empty box that is not listed gives true !=
    // false and passes, as does a filled box that is listed; an empty listed box gives true !=
    // true and fails, and so does a filled one missing from the list.
    for (const QComboBox *box : m_stub->findChildren<QComboBox *>())
        QVERIFY2((box->count() == 0) != filled.contains(box->objectName()), qPrintable(box->objectName()));
    QVERIFY(m_ui->verticalLayout_11->isEmpty());
}

void TestOiForm::projectButtons_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<QString>("iconFile");
    // Says whether an icon of the same name exists in the "disabled" folder. Typography is the one
    // row without it.
    QTest::addColumn<bool>("greyed");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<int>("position");
    QTest::newRow("settings") << "tbProjectSettings" << "Settings" << "settings.svg" << true << true << 0;
    QTest::newRow("animation") << "tbProjectAnimation" << "Animation" << "speedometer.svg" << true << false << 1;
    QTest::newRow("publish") << "tbProjectPublish" << "Publish" << "export.svg" << true << false << 2;
    QTest::newRow("sensors") << "tbProjectSensors" << "Sensors" << "compass.svg" << true << false << 3;
    QTest::newRow("typography") << "tbProjectParse" << "Typography" << "typography.svg" << false << false << 4;
}

// The presentation page's own bar: five buttons in the table's order between two spacers, the first checked.
void TestOiForm::projectButtons()
{
    QFETCH(QString, name);
    QFETCH(QString, toolTip);
    QFETCH(QString, iconFile);
    QFETCH(bool, greyed);
    QFETCH(bool, checked);
    QFETCH(int, position);
    // Searched under the inner bar's frame, so a button of the same name elsewhere in the form
    // would not do.
    auto *button = m_ui->frameTabsProjectButtons->findChild<QToolButton *>(name);
    QVERIFY(button);
    QCOMPARE(m_ui->horizontalLayout_9->indexOf(button), position + 1);
    QCOMPARE(button->toolTip(), toolTip);
    QCOMPARE(button->text(), QStringLiteral("..."));
    QVERIFY(button->isCheckable());
    QVERIFY(button->autoExclusive());
    QVERIFY(button->autoRaise());
    QCOMPARE(button->isChecked(), checked);
    const QString folder = QStringLiteral(":/resources/designer/inspector/");
    QVERIFY(QFile::exists(folder + iconFile));
    // Compared in both directions: adding a disabled typography icon fails its row just as a
    // missing one fails the other four, and the table then has to follow.
    QCOMPARE(QFile::exists(folder + QLatin1String("disabled/") + iconFile), greyed);
    QVERIFY(!button->icon().pixmap(18, 18).isNull());
    if (greyed)
        QCOMPARE(button->iconSize(), QSize(18, 18));
    // This spacing and the margin below belong to the bar as a whole; they are simply checked
    // again with each row.
    QCOMPARE(m_ui->horizontalLayout_9->spacing(), 8);
    QCOMPARE(m_ui->horizontalLayout_9->contentsMargins().top(), 1);
}

// The inner tab widget shows its first page; its tab texts are never seen; its buttons and the main bar's
// are separate groups of exclusive buttons.
void TestOiForm::projectTabs()
{
    QTabWidget *tabs = m_ui->tabWidgetProject;
    QCOMPARE(m_ui->verticalLayout_10->indexOf(m_ui->frameTabsProjectButtons), 0);
    QCOMPARE(m_ui->verticalLayout_10->indexOf(m_ui->line), 1);
    QCOMPARE(m_ui->verticalLayout_10->indexOf(m_ui->scrollAreaProject), 2);
    QCOMPARE(m_ui->line->frameShape(), QFrame::HLine);
    QCOMPARE(tabs->styleSheet(), QStringLiteral("QTabBar::tab {max-height:0px;max-width:0px;}"));
    QVERIFY(tabs->documentMode());
    QVERIFY(!tabs->usesScrollButtons());
    const QStringList pages = {"tabProjectSettings", "tabProjectPublish", "tabProjectAnimation",
                               "tabProjectSensors", "tabProjectParse"};
    const QString page = QStringLiteral("Страница");
    // Tab texts in page order; the last three tabs share one text. They can be read here although
    // the style sheet above leaves the tabs no size.
    const QStringList texts = {"Tab 1", "Tab 2", page, page, page};
    QCOMPARE(tabs->count(), pages.size());
    for (int i = 0; i < tabs->count(); ++i) {
        QCOMPARE(tabs->widget(i)->objectName(), pages.at(i));
        QCOMPARE(tabs->tabText(i), texts.at(i));
    }
    QCOMPARE(tabs->currentIndex(), 0);

    // Auto-exclusive buttons form a group with the siblings under the same parent, and the two
    // bars have different parents. Clicking tbProject therefore leaves tbProjectSettings checked,
    // and the later click on tbFont unchecks tbProject but not tbProjectAnimation. Putting both
    // bars under one parent would merge the groups.
    m_ui->tbProject->click();
    QVERIFY(m_ui->tbProject->isChecked());
    QVERIFY(m_ui->tbProjectSettings->isChecked());
    m_ui->tbProjectAnimation->click();
    QVERIFY(m_ui->tbProject->isChecked());
    QVERIFY(!m_ui->tbProjectSettings->isChecked());
    m_ui->tbFont->click();
    QVERIFY(!m_ui->tbProject->isChecked());
    QVERIFY(m_ui->tbProjectAnimation->isChecked());
}

// The settings page after set-up: landscape checked, no device, the password masked, full volume; no
// handler ran while the form was built.
void TestOiForm::projectSettings()
{
    // An entry here would mean that set-up changed a control after the slots had been connected
    // and so ran a handler on a half-built form.
    QVERIFY(m_stub->calls.isEmpty());
    QVERIFY(m_ui->btnLandscape->isChecked());
    QVERIFY(!m_ui->btnPortrait->isChecked());
    for (const QToolButton *button : {m_ui->btnPortrait, m_ui->btnLandscape}) {
        QVERIFY(button->autoExclusive());
        QCOMPARE(button->text(), QString());
        QVERIFY(!button->icon().pixmap(18, 18).isNull());
        QVERIFY(!button->icon().pixmap(QSize(18, 18), QIcon::Disabled).isNull());
    }
    QCOMPARE(m_ui->btnPortrait->toolTip(), QStringLiteral("Portrait orientation"));
    QCOMPARE(m_ui->magazineTargetDevice->count(), 0);
    // A combo box without items has no current one, hence -1. comboItems() shows the counterpart:
    // boxes given items by the form stand at 0.
    QCOMPARE(m_ui->magazineTargetDevice->currentIndex(), -1);
    // In this mode the characters show while they are being typed and are masked once editing
    // ends.
    QCOMPARE(m_ui->lineEditPasswordClose->echoMode(), QLineEdit::PasswordEchoOnEdit);
    QVERIFY(m_ui->lineEditPasswordClose->text().isEmpty());
    QCOMPARE(m_ui->magazineVolume->value(), 100);
    QCOMPARE(m_ui->magazineWidth->value(), 320);
    QCOMPARE(m_ui->magazineStyleBlockResizeDuration->singleStep(), 100);
    QCOMPARE(m_ui->magazineStylePageChangingDuration->singleStep(), 100);
    QCOMPARE(m_ui->magazineStyleTurningAreaSize->value(), 0.0);
    QCOMPARE(m_ui->magazineStyleSplashScreenClear->text(), QStringLiteral("-"));
    QVERIFY(!m_ui->magazineStyleSplashScreenClear->isHidden());
    QCOMPARE(m_ui->magazineStyleSystemColors->maximumHeight(), 50);
    QVERIFY(m_ui->magazineStyleSystemColors->toPlainText().isEmpty());
    // The font page's check boxes carry fonts of their own with underline and italic off.
    QVERIFY(m_ui->styleFontBodyUnderline->testAttribute(Qt::WA_SetFont));
    // WA_SetFont tells that a font was set on the widget itself and not just inherited. Both facts
    // are needed: underline would also read as off if no font had been set.
    QVERIFY(!m_ui->styleFontBodyUnderline->font().underline());
    QVERIFY(m_ui->styleFontBodyItalic->testAttribute(Qt::WA_SetFont));
    QVERIFY(!m_ui->styleFontBodyItalic->font().italic());
    QCOMPARE(m_ui->frameBodyFont->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
}

// Row placement the inspector relies on: empty rows, the sensor grid's two columns, the bodies' settings.
void TestOiForm::projectLayouts()
{
    QFormLayout *publish = m_ui->formLayout_48;
    // rowCount() includes rows without any item. Rows 0 and 12 are such gaps, and the splash
    // screen label stands at row 13 because of them; closing a gap would shift the rows after it.
    QCOMPARE(publish->rowCount(), 18);
    for (int row : {0, 12}) {
        QVERIFY(!publish->itemAt(row, QFormLayout::LabelRole));
        QVERIFY(!publish->itemAt(row, QFormLayout::FieldRole));
    }
    QCOMPARE(publish->itemAt(13, QFormLayout::LabelRole)->widget(), m_ui->magazineStyleSplashScreenLabel);
    QCOMPARE(m_ui->gridLayout_19->itemAtPosition(0, 1)->widget(), m_ui->magazineStyleSplashScreenClear);
    // spacerItem() returns null for anything but a spacer, so this proves both that the cell is
    // taken and that no widget stands in it.
    QVERIFY(m_ui->gridLayout_19->itemAtPosition(0, 2)->spacerItem());

    QFormLayout *sensors = m_ui->formLayout_6;
    // AlignLeading and AlignLeft are the same value in Qt, as are AlignTrailing and AlignRight
    // further down; naming both does not change what is compared.
    QCOMPARE(sensors->labelAlignment(), Qt::AlignLeading | Qt::AlignLeft | Qt::AlignVCenter);
    QCOMPARE(sensors->contentsMargins(), QMargins(20, 0, 4, 0));
    QVERIFY(!sensors->itemAt(0, QFormLayout::LabelRole));
    QCOMPARE(sensors->itemAt(1, QFormLayout::LabelRole)->widget(), m_ui->magazineAmbientTemperatureSensorEnabled);
    // The form layout serves as a two-column grid here: the field column holds a second check box
    // instead of an editor for the label. The GPS box is alone in row 7, so its field cell is
    // empty.
    QCOMPARE(sensors->itemAt(6, QFormLayout::FieldRole)->widget(), m_ui->magazineProximitySensorEnabled);
    QCOMPARE(sensors->itemAt(7, QFormLayout::LabelRole)->widget(), m_ui->magazineGpsSensorEnabled);
    QVERIFY(!sensors->itemAt(7, QFormLayout::FieldRole));

    QCOMPARE(m_ui->formLayout_17->contentsMargins(), QMargins(8, 0, 4, 4));
    QCOMPARE(m_ui->formLayout_17->rowWrapPolicy(), QFormLayout::WrapLongRows);
    QCOMPARE(m_ui->formLayout_4->labelAlignment(), Qt::AlignRight | Qt::AlignTrailing | Qt::AlignTop);
    QCOMPARE(m_ui->formLayout_19->rowWrapPolicy(), QFormLayout::DontWrapRows);
    QVERIFY(!m_ui->formLayout_19->itemAt(4, QFormLayout::FieldRole));
    QCOMPARE(m_ui->formLayout_8->itemAt(2, QFormLayout::FieldRole)->widget(), m_ui->framePageChangerShadow);
    QCOMPARE(m_ui->gridLayout_9->itemAtPosition(7, 2)->widget(), m_ui->magazineStyleFontActionWeight);
    QCOMPARE(m_ui->label_33->minimumWidth(), 81);
    QCOMPARE(m_ui->verticalLayout_42->spacing(), 2);
    // The layout exists but has no items after set-up.
    QCOMPARE(m_ui->verticalLayout_6->count(), 0);
}

void TestOiForm::comboItems_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("page changer") << "magazineStylePageChangerType"
                                  << QStringList{"Flip", "Transform", "Swipe", "Transition", "Scale", "Card"};
    QTest::newRow("swipe direction") << "magazineStylePageChangerSwipeDirection"
                                     << QStringList{"Horizontal", "Vertical"};
    QTest::newRow("line height mode") << "styleFontBodyLineHeightMode"
                                      << QStringList{"Proportional height", "Fixed height"};
}

// The three boxes with items of their own hold them without data, the first current.
void TestOiForm::comboItems()
{
    QFETCH(QString, name);
    QFETCH(QStringList, items);
    const auto *box = m_stub->findChild<QComboBox *>(name);
    QVERIFY(box);
    // Checked before the loop, so that a box with more items than expected fails here instead of
    // running past the end of the list.
    QCOMPARE(box->count(), items.size());
    for (int i = 0; i < box->count(); ++i) {
        QCOMPARE(box->itemText(i), items.at(i));
        // An invalid variant means that no user data was stored: code using these boxes can go by
        // index or text, not by data.
        QVERIFY(!box->itemData(i).isValid());
    }
    QCOMPARE(box->currentIndex(), 0);
}

// The system-colour table: four headed columns and no rows, read-only cells, its style sheet verbatim.
void TestOiForm::colourTable()
{
    QTableWidget *table = m_ui->tableSystemColor;
    QCOMPARE(table->columnCount(), 4);
    QCOMPARE(table->rowCount(), 0);
    const QStringList headers = {"", "Light", "", "Dark"};
    for (int column = 0; column < 4; ++column) {
        // An item exists for the blank columns too, with an empty text. A column whose header was
        // never set would return null here, and the next line would read through it.
        QVERIFY(table->horizontalHeaderItem(column));
        QCOMPARE(table->horizontalHeaderItem(column)->text(), headers.at(column));
    }
    QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(table->selectionMode(), QAbstractItemView::SingleSelection);
    QVERIFY(table->verticalHeader()->isHidden());
    QCOMPARE(table->horizontalHeader()->minimumSectionSize(), 10);
    QCOMPARE(table->horizontalHeader()->defaultSectionSize(), 150);
    QVERIFY(table->minimumHeight() >= 450);
    // Compared character for character, including the space before the first line break.
    QCOMPARE(table->styleSheet(),
             QStringLiteral("QTableWidget { background: #333;selection-background-color:white;} \n"
                            "QTableWidget:item { padding: 2px;margin:margin:2px;}\n"
                            "QTableWidget::item:selected { background-color: transparent;border: 2px solid yellow;}"));
    QCOMPARE(m_ui->magazineStyleDarkModeLabel->minimumWidth(), 70);
    QCOMPARE(m_ui->magazineStyleDarkModeLabel->maximumWidth(), 70);
}

// The databases page: tables edited on double click only, whole rows selected one at a time, the
// connection fields read-only, the buttons that need a selection disabled.
void TestOiForm::databasePage()
{
    for (const QTableView *table : {m_ui->databasesTableView, m_ui->parseQueriesTable}) {
        // DoubleClicked as the whole value means that typing or a key press does not start
        // editing.
        QCOMPARE(table->editTriggers(), QAbstractItemView::DoubleClicked);
        QCOMPARE(table->selectionMode(), QAbstractItemView::SingleSelection);
        QCOMPARE(table->selectionBehavior(), QAbstractItemView::SelectRows);
        // No model is set by the form; the views stay empty until one is given to them.
        QVERIFY(!table->model());
        QCOMPARE(table->styleSheet(),
                 QStringLiteral("QTableView { background: #333;} \nQTableView:item { padding: 2px;}\n"
                                "QTableView::item:selected { background-color: #0381ef;}"));
    }
    QVERIFY(m_ui->databaseSelectedName->isReadOnly());
    QCOMPARE(m_ui->databaseSelectedName->toolTip(), QStringLiteral("Connected database"));
    QPlainTextEdit *url = m_ui->databaseUrl;
    QCOMPARE(url->maximumHeight(), 35);
    QVERIFY(url->isReadOnly());
    QCOMPARE(url->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(url->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    // For QPlainTextEdit a maximum of 0 blocks means no limit.
    QCOMPARE(url->maximumBlockCount(), 0);
    QCOMPARE(m_ui->databaseSourceFile->minimumWidth(), 40);
    QCOMPARE(m_ui->databaseSourceFile->maximumWidth(), 40);
    for (const QWidget *button : {m_ui->interactionOpenDatabase, m_ui->interactionDisconnectDatabase,
                                  m_ui->databaseRemoveButton, m_ui->interactionAddDatabase,
                                  m_ui->interactionSqlDesigner})
        QVERIFY2(!button->isEnabled(), qPrintable(button->objectName()));
    // The list mixes widget classes, and a braced list in a range-for needs one common type, hence
    // the casts. These three are usable from the start, unlike the five buttons before them.
    for (const QWidget *control : {static_cast<QWidget *>(m_ui->databaseUpdateFromRemote),
                                   static_cast<QWidget *>(m_ui->databasesIsLocalCheckBox),
                                   static_cast<QWidget *>(m_ui->databaseRemoveParseQuery)})
        QVERIFY2(control->isEnabled(), qPrintable(control->objectName()));
    QCOMPARE(m_ui->frameParse->frameShape(), QFrame::StyledPanel);
}

// Building the form warns of nothing: every icon loads and every slot of the stub finds its signal.
void TestOiForm::buildsWithoutWarnings()
{
    // The list was filled in init(). Comparing it with an empty list, and not just asking for its
    // size, lets a failure show the text of a warning.
    QCOMPARE(m_warnings, QStringList());
}

// However wide the panel, the interaction page's contents stay at most 300 pixels wide.
void TestOiForm::interactionColumnWidth()
{
    // 500 is well above the 300 allowed, so the limit really has to take effect; at the design
    // width of 264 the test would prove nothing.
    m_stub->resize(500, 999);
    m_stub->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_stub.get()));
    // Retries while events are processed, because the contents get their width from a layout pass
    // that may follow the exposure.
    QTRY_VERIFY(m_ui->scrollAreaWidgetContents_3->width() > 0);
    QVERIFY(m_ui->scrollAreaWidgetContents_3->width() <= 300);
    // The limit must come from the contents being narrow and not from their being cut off and
    // scrolled sideways.
    QVERIFY(!m_ui->scrollArea_3->horizontalScrollBar()->isVisible());
}

void TestOiForm::slotsByName_data()
{
    // The table has 49 rows, one for each slot of FormStub. The sender and the signal in a row
    // together give the slot's name.
    QTest::addColumn<QString>("sender");
    QTest::addColumn<QByteArray>("signal");
    for (const char *name :
         {"tbSettings", "tbGeometry", "tbStyle", "tbInteraction", "tbFont", "tbProject", "tbDatabases",
          "stylePageItemBackgroundMedia", "stylePageItemBackgroundMediaClear", "stylePageItemMaskMedia",
          "stylePageItemMaskMediaClear", "stylePageItemOverlayMedia", "stylePageItemOverlayMediaClear",
          "stylePageItemEffectMedia", "stylePageItemEffectMediaClear", "stylePageBackgroundMedia",
          "stylePageBackgroundMediaClear", "stylePageOverlayMedia", "stylePageOverlayMediaClear", "pageIcon",
          "pageIconClear", "takeScreenShot", "blockFixed"})
        QTest::newRow(name) << name << QByteArray("clicked");
    for (const char *name : {"blockXPx", "blockYPx", "blockWidthPx", "blockHeightPx"})
        QTest::newRow(name) << name << QByteArray("editingFinished");
    QTest::newRow("mainTabWidget") << "mainTabWidget" << QByteArray("tabBarClicked");
    for (const char *name :
         {"tbProjectSettings", "tbProjectPublish", "tbProjectAnimation", "tbProjectSensors", "tbProjectParse",
          "btnPortrait", "btnLandscape", "pushButtonOpenDownloads", "magazineStyleSplashScreen",
          "magazineStyleSplashScreenClear", "magazineStyleSplashIcon", "magazineStyleSplashIconClear",
          "interactionDisconnectDatabase", "databaseUpdateFromRemote", "databaseRemoveParseQuery",
          "databaseCreateParseQuery", "databaseEditParseQuery"})
        QTest::newRow(name) << name << QByteArray("clicked");
    QTest::newRow("magazineTargetDevice") << "magazineTargetDevice" << QByteArray("currentIndexChanged");
    QTest::newRow("tableSystemColor") << "tableSystemColor" << QByteArray("cellClicked");
    for (const char *name : {"databasesIsLocalCheckBox", "databasesDownloadOnStartupCheckBox"})
        QTest::newRow(name) << name << QByteArray("stateChanged");
}

// Each by-name signal reaches its own slot once, and the form finds a control for every slot of the stub.
void TestOiForm::slotsByName()
{
    QFETCH(QString, sender);
    QFETCH(QByteArray, signal);
    QObject *object = m_stub->findChild<QObject *>(sender);
    QVERIFY(object);
    // Signals can be invoked through the meta-object like other methods, which emits them without
    // real input, even from a control on a hidden page. The arguments have to match a signature of
    // the signal, so the branches are grouped by parameter type; a mismatch makes invokeMethod()
    // return false and fails the row.
    if (signal == "clicked")
        QVERIFY(QMetaObject::invokeMethod(object, signal.constData(), Q_ARG(bool, false)));
    else if (signal == "tabBarClicked" || signal == "stateChanged")
        QVERIFY(QMetaObject::invokeMethod(object, signal.constData(), Q_ARG(int, 1)));
    else if (signal == "cellClicked")
        QVERIFY(QMetaObject::invokeMethod(object, signal.constData(), Q_ARG(int, 0), Q_ARG(int, 1)));
    else if (signal == "currentIndexChanged") // the text overload: the slot takes the device's name
        QVERIFY(QMetaObject::invokeMethod(object, signal.constData(), Q_ARG(QString, QStringLiteral("Phone"))));
    else
        QVERIFY(QMetaObject::invokeMethod(object, signal.constData()));
    // The whole list is compared, so a slot that ran twice or a second slot that ran as well fails
    // too. For the row "blockXPx" with "editingFinished" the list must be exactly
    // "on_blockXPx_editingFinished".
    QCOMPARE(m_stub->calls, QStringList(QStringLiteral("on_%1_%2").arg(sender, QString::fromLatin1(signal))));
    // The other half of the check: a stub slot for which the form has no control leaves this
    // warning from connectSlotsByName() during init(), whichever row is running.
    for (const QString &warning : qAsConst(m_warnings))
        QVERIFY2(!warning.contains(QLatin1String("No matching signal")), qPrintable(warning));
}

// A translator installed before the form is built translates the marked texts, and only those.
void TestOiForm::translatorFirst()
{
    MarkingTranslator translator;
    QVERIFY(QCoreApplication::installTranslator(&translator));
    // The form from init() was built before the translator was installed, so the test needs one of
    // its own.
    FormStub stub;
    Ui::CInspector ui;
    ui.setupUi(&stub);
    // Removed as soon as the form stands and before the first check, since a failing check returns
    // early. The texts already set and the record of requests stay as they are.
    QCoreApplication::removeTranslator(&translator);

    // The second part is the disambiguation, which lets a translator treat the same word
    // differently in different places. "Layout" below is asked for without one.
    QVERIFY(translator.asked.contains(qMakePair(QStringLiteral("Geometry"), QStringLiteral("widget geometry"))));
    QVERIFY(translator.asked.contains(qMakePair(QStringLiteral("Rotation"), QStringLiteral("widget geometry"))));
    QVERIFY(translator.asked.contains(qMakePair(QStringLiteral("Scroll"), QStringLiteral("widget geometry"))));
    QVERIFY(translator.asked.contains(qMakePair(QStringLiteral("Layout"), QString())));
    // The first texts asked for are the tab buttons' tool tips.
    QCOMPARE(translator.asked.first().first, QStringLiteral("Widget settings"));

    QCOMPARE(ui.labelInteraction_12->text(), QStringLiteral("tr:Layout"));
    QCOMPARE(ui.blockGroupContentWidthLabel_2->text(), QStringLiteral("tr:content x"));
    QCOMPARE(ui.pushButtonInfoWidgetGeometry->toolTip(), QStringLiteral("tr:Help"));
    QCOMPARE(ui.pushButtonInfoWidgetStyle->toolTip(), QStringLiteral("tr:Help"));
    QCOMPARE(ui.pushButtonInfoWidgetInteraction->toolTip(), QStringLiteral("tr:Help"));
    QCOMPARE(ui.pushButtonResetWidgetStyle->toolTip(), QStringLiteral("tr:Reset"));
    QCOMPARE(ui.tbGeometry->toolTip(), QStringLiteral("tr:Geometry"));
    // The texts without the prefix were set without asking the translator. Marking one of them for
    // translation in the form changes its expectation here.
    QCOMPARE(ui.labelAppearance_6->text(), QStringLiteral("Scrollbar"));
    QCOMPARE(stub.windowTitle(), QStringLiteral("Inspector"));
    QCOMPARE(ui.stylePageItemOpacityLabel->text(), QStringLiteral("Opacity"));
    QCOMPARE(ui.blockXLabel->text(), QStringLiteral("x position"));
    QCOMPARE(ui.stylePageItemOverlayCached->text(), QStringLiteral("cached"));
    QCOMPARE(ui.blockMaximizable->text(), QStringLiteral("blockMaximizable"));
    // The same words as the tool tip of tbSettings, yet the tab's tool tip is not translated while
    // the button's is.
    QCOMPARE(ui.mainTabWidget->tabToolTip(0), QStringLiteral("Widget settings"));

    // Presentation, font and databases pages: of the inner tab texts only the fifth is translated.
    const QString page = QStringLiteral("Страница");
    QCOMPARE(ui.tabWidgetProject->tabText(0), QStringLiteral("Tab 1"));
    QCOMPARE(ui.tabWidgetProject->tabText(2), page);
    QCOMPARE(ui.tabWidgetProject->tabText(3), page);
    QCOMPARE(ui.tabWidgetProject->tabText(4), QStringLiteral("tr:") + page);
    // Even "..." goes through the translator on this button but not on tbProjectSettings; the two
    // differ in how the form sets them, not in the text.
    QCOMPARE(ui.tbProjectParse->text(), QStringLiteral("tr:..."));
    QCOMPARE(ui.tbProjectSettings->text(), QStringLiteral("..."));
    QCOMPARE(ui.tbProjectSettings->toolTip(), QStringLiteral("tr:Settings"));
    QCOMPARE(ui.magazineGpsSensorEnabled->text(), QStringLiteral("tr:GPS"));
    QCOMPARE(ui.magazineAmbientTemperatureSensorEnabled->text(), QStringLiteral("Temperature"));
    QCOMPARE(ui.tableSystemColor->horizontalHeaderItem(1)->text(), QStringLiteral("tr:Light"));
    QCOMPARE(ui.tableSystemColor->horizontalHeaderItem(3)->text(), QStringLiteral("tr:Dark"));
    // An empty text sent through this translator would come back as "tr:", so an empty result
    // shows that the blank headers are not translated. The last check of this test, on
    // pushButtonInfoDb, works the same way.
    QCOMPARE(ui.tableSystemColor->horizontalHeaderItem(0)->text(), QString());
    QCOMPARE(ui.tableSystemColor->horizontalHeaderItem(2)->text(), QString());
    QCOMPARE(ui.magazineStylePageChangerType->itemText(0), QStringLiteral("tr:Flip"));
    QCOMPARE(ui.magazineStylePageChangerSwipeDirection->itemText(1), QStringLiteral("tr:Vertical"));
    QCOMPARE(ui.styleFontBodyLineHeightMode->itemText(1), QStringLiteral("tr:Fixed height"));
    QCOMPARE(ui.magazineStyleStatusBarVisibility->text(), QStringLiteral("visible"));
    QCOMPARE(ui.magazineVolumeLabel->text(), QStringLiteral("tr:volume"));
    QCOMPARE(ui.magazineWidthLabel->text(), QStringLiteral("width"));
    QCOMPARE(ui.styleFontBodyUnderline->text(), QStringLiteral("u"));
    QCOMPARE(ui.label_19->text(), QStringLiteral("tr:opacity"));
    QCOMPARE(ui.databaseSelectedName->text(), QStringLiteral("tr:No database connected"));
    QCOMPARE(ui.databaseSelectedName->toolTip(), QStringLiteral("tr:Connected database"));
    QCOMPARE(ui.pushButtonResetFont->toolTip(), QStringLiteral("tr:Reset"));
    QCOMPARE(ui.pushButtonInfoDb->toolTip(), QString());
}

// A translator installed after the form is built changes nothing: the form is not translated again.
void TestOiForm::translatorLater()
{
    MarkingTranslator translator;
    QVERIFY(QCoreApplication::installTranslator(&translator));
    // Installing a translator posts a language-change event to the top-level widgets. It has to be
    // delivered while the translator is still installed, or the test would pass without the form
    // having had a chance to react.
    QCoreApplication::processEvents();
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(m_ui->labelInteraction_12->text(), QStringLiteral("Layout"));
    QCOMPARE(m_ui->tbGeometry->toolTip(), QStringLiteral("Geometry"));
    QCOMPARE(m_ui->pushButtonInfoWidgetGeometry->toolTip(), QStringLiteral("Help"));
}

void TestOiForm::tool_data()
{
    // The first word selects the form, the second either asks for the list of pages or names a
    // control.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("lines"); // whole lines the output holds
    QTest::addColumn<QStringList>("parts"); // words of the one line printed for one name
    // A page line reads tab widget, index, page name and number of widgets below it. The numbers
    // equal those in pages_data(), so a change to the form has to be entered in both tables.
    QTest::newRow("pages") << QStringList{"oi", "--pages"}
                           << QStringList{"mainTabWidget 0 tabWidget 136", "mainTabWidget 3 tabWidgetInteraction 21",
                                          "mainTabWidget current=3 tabWidgetInteraction",
                                          "mainTabWidget 4 tabPresentation 198", "mainTabWidget 7 tabUserCode 0",
                                          "tabWidgetProject 0 tabProjectSettings 66",
                                          "tabWidgetProject 4 tabProjectParse 36",
                                          "tabWidgetProject current=0 tabProjectSettings"}
                           << QStringList();
    QTest::newRow("one name") << QStringList{"oi", "blockX"} << QStringList()
                              << QStringList{"QDoubleSpinBox", "range=-1..2", "decimals=4", "step=0.01"};
    // The output line is split at spaces and the parts are compared with whole words, so a part
    // must not contain a space itself. These item texts have none, which is what makes the quoted
    // list a single word.
    QTest::newRow("page changer") << QStringList{"oi", "magazineStylePageChangerType"} << QStringList()
                                  << QStringList{"QComboBox", "items=\"Flip|Transform|Swipe|Transition|Scale|Card\"",
                                                 "current=0"};
    QTest::newRow("target device") << QStringList{"oi", "magazineTargetDevice"} << QStringList()
                                   << QStringList{"QComboBox", "items=\"\"", "current=-1"};
}

// The formdump tool builds the form on a bare widget: its pages and the line of one control.
void TestOiForm::tool()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, parts);
    QProcess process;
    // The environment variable FORMDUMP has to hold the path of the program. If it is unset the
    // process does not start, waitForFinished() returns false and the row fails.
    process.start(qEnvironmentVariable("FORMDUMP"), arguments);
    QVERIFY(process.waitForFinished(60000));
    // The exit code has a meaning only once the process has finished, hence the wait before it.
    QCOMPARE(process.exitCode(), 0);
    const QStringList out = QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // contains() on the list looks for an equal line, not for part of one; further lines in the
    // output are allowed.
    for (const QString &line : lines)
        QVERIFY2(out.contains(line), qPrintable(out.join('\n')));
    if (!parts.isEmpty()) {
        // Asking for one name must print exactly one line. The order of the words on it is not
        // checked.
        QCOMPARE(out.size(), 1);
        const QStringList words = out.first().split(' ');
        for (const QString &part : parts)
            QVERIFY2(words.contains(part), qPrintable(out.first()));
    }
}

// The moc output is included after this because FormStub and TestOiForm declare Q_OBJECT in a
// source file and not in a header; their meta-object code has to be compiled where the classes are
// visible.
KESTROVA_WIDGETS_TEST_MAIN(TestOiForm)
#include "tst_oi_form.moc"

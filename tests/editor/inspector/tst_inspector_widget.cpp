// The widget-settings panel on a stub editor host (offscreen): its meta-object and the connection by name,
// the control-to-model binders made from its table of pairs, the initial visibility, the option lists, the
// group lists and the field table of the table page, and user edits through the pairs on selected blocks.
#include "stubeditorhost.h"
#include "kinds/cabstractdelegate.h"
#include "cabstractgeneratedclasscommand.h"
#include "utilities/cappaths.h"
#include "cbindingprocessor.h"
#include "blockdata/cblockprocessor.h"
#include "blockdata/cchartmodel.h"
#include "ccontentcontroller.h"
#include "ceditorhooks.h"
#include "cmapmodelcommand.h"
#include "styles/cstylemagazine.h"
#include "tree/cblock.h"
#include "ceditorbinder.h"
#include "ceditorutils.h"
#include "cdelegatepropertycommand.h"
#include "kinds/diorama/cdioramadelegate.h"
#include "kinds/gallery/cgallerydelegate.h"
#include "kinds/animation/canimationdelegate.h"
#include "kinds/camera/ccameradelegate.h"
#include "blockdata/cgenericmapmodel.h"
#include "kinds/record/crecorddelegate.h"
#include "kinds/table/ctabledelegate.h"
#include "kinds/web/cwebdelegate.h"
#include "ciconedbutton.h"
#include "clottiefile.h"
#include "cinspectorwidget.h"
#include "tree/cmagazine.h"
#include "cmessagelog.h"
#include "emitsignal.h"
#include "tree/cpage.h"
#include "ctableview.h"
#include "widgetstestmain.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QMetaEnum>
#include <QMessageBox>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTreeView>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMetaMethod>
#include <QSignalSpy>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTranslator>

#include <map>
#include <memory>

// Qt's signal-spy hooks (exported by QtCore, used by its test library's signal dumper): they report every
// slot a signal reaches, so a test counts how often a connection delivers.
struct QSignalSpyCallbackSet
{
    // Both typedefs, and the order of the four pointers below, have to agree with the struct
    // QtCore keeps under the same name. The library reads the object through a pointer by its
    // layout, so a swapped pair would compile and then run a signal's callback where a slot's was
    // meant.
    typedef void (*BeginCallback)(QObject *caller, int signal_or_method_index, void **argv);
    typedef void (*EndCallback)(QObject *caller, int signal_or_method_index);
    BeginCallback signal_begin_callback, slot_begin_callback;
    EndCallback signal_end_callback, slot_end_callback;
};
// Declared by hand at global scope so the linker finds the symbol QtCore exports; inside the
// unnamed namespace below it would name a different function.
void Q_CORE_EXPORT qt_register_signal_spy_callbacks(QSignalSpyCallbackSet *callback_set);

namespace {
// The data processor's file requests, recorded instead of asking and caching.
class RecordingProcessor : public CEditorDataProcessor
{
public:
    // One call to the data processor. The type is kept as a plain int so that test tables can
    // compare it with numbers, and files stays empty for a browse request, which has no file list
    // to record.
    struct Request
    {
        int type;
        QStringList paths;
        QStringList files;
    };
    // Requests stay in call order and are not cleared between steps of one test, so a test that
    // clicks twice reads entries 0 and 1. A new host per test starts with empty lists.
    QList<Request> browsed;
    QList<Request> cached;

    RecordingProcessor() : CEditorDataProcessor(nullptr, nullptr) {}
    bool browseForFile(QueriedFileType askType, const QStringList &paths) override
    {
        // Nothing is opened and no file is chosen here. The entry keeps what the panel asked for,
        // namely the kind of file and the block paths it wants the file for, which is what
        // fileChoosers, itemMaps and mapViewDoubleClick compare.
        browsed.append({askType, paths, {}});
        return false;
    }
    void cacheFiles(QueriedFileType askType, const QStringList &paths, const QStringList &files) override
    {
        cached.append({askType, paths, files});
    }
};

// The main window's announcement of a table block whose path text was applied, recorded.
class PathWindow : public QWidget
{
    Q_OBJECT

public:
    PathWindow()
    {
        // The window listens to its own signal, so emitting it on this object is enough to leave
        // the block's id in tablePaths. With the window as context the connection also ends with
        // it.
        connect(this, &PathWindow::applyTableDelegatePath, this, [this](uint id) { tablePaths.append(id); });
    }

    QList<uint> tablePaths;

signals:
    void applyTableDelegatePath(uint id);
};

// The stub host with a binding processor, a recording data processor, a current block, the project's root
// and a main window; it keeps the help addresses it gets, the window the table-path announcements.
class PanelHost : public StubEditorHost
{
public:
    // Held by value, so the binders registered by the panel can be counted by a test after build
    // or show, and the processor lives exactly as long as the host. The panel has to go first, as
    // cleanup does.
    CBindingProcessor processor;
    RecordingProcessor files;
    // Not owned. The select function points it at the first block of a test's selection, and the
    // blocks belong to the project, or in refreshBindsGallery to the test function itself.
    CBlock *current = nullptr;
    // Set in init to the root of the test's project, which therefore has to outlive the host.
    CMagazine *root = nullptr;
    QStringList helpUrls;
    PathWindow window;

    // The interface asks for a mutable pointer from a const method. The members are held by value
    // and so are const in here, which is why the cast is needed in this method and the next.
    CBindingProcessor *bindingProcessor() const override { return const_cast<CBindingProcessor *>(&processor); }
    CEditorDataProcessor *dataProcessor() const override { return const_cast<RecordingProcessor *>(&files); }
    CBlock *currentBlock() const override { return current; }
    // The current base is the current block, so in these tests the panel does not meet a page or a
    // group as the current base.
    CBase *currentBase() const override { return current; }
    CMagazine *magazine() const override { return root; }
    void showHelpUrl(const QString &url) override { helpUrls.append(url); }
    QWidget *mainWindow() override { return &window; }
};

// A registered project; blocks and groups are added where a test needs them.
struct Project
{
    CProject project{nullptr, true};

    // Titles need not be unique: groupLists creates two pages called P2 to see that they get
    // separate headings.
    CPage *page(const QString &title)
    {
        CPage *added = project.magazine()->createPage();
        added->setTitle(title);
        return added;
    }
    // The kind is a key name of CBlock::DelegateEnum, such as Gallery; pairsWalkTheForm passes the
    // keys straight from the meta-enum. A child that is not a CBlock comes back as null through
    // the cast.
    static CBlock *block(CBase *parent, const QString &kind)
    {
        return qobject_cast<CBlock *>(parent->createChild(CEnums::Block, kind));
    }
    // The parent may be a page or another group. The groupLists test nests one group in another to
    // see that the inner one is left out of the boxes.
    static CBase *group(CBase *parent, const QString &title)
    {
        CBase *added = parent->createChild(CEnums::BlockGroup, QString());
        added->setTitle(title);
        return added;
    }
};

// Counts the deliveries of slots of one receiver while it is registered.
struct SlotCounter
{
    // The spy callbacks are plain function pointers without a context argument, so the observed
    // object and the counts have to be static. A test sets the receiver and clears the counts
    // before it registers the callback.
    static inline QObject *receiver = nullptr;
    static inline QHash<int, int> calls;

    static void begin(QObject *caller, int index, void **)
    {
        // For a slot callback Qt passes the receiving object as caller and the method's absolute
        // index. That is the same index QMetaObject::method takes, so connectsByNameOnce can look
        // up a count with its own loop variable. Slots run on other objects are skipped.
        if (caller == receiver)
            ++calls[index];
    }
};

QStringList methodSignatures(const QMetaObject *meta, QMetaMethod::MethodType type)
{
    QStringList result;
    // Starting at methodOffset leaves out what the class inherits from QWidget and QObject, so the
    // counts in metaObject concern the panel's own declarations. The signatures come back
    // normalised and in the order of the meta-object, which the comparison of the signals relies
    // on.
    for (int index = meta->methodOffset(); index < meta->methodCount(); ++index) {
        if (meta->method(index).methodType() == type)
            result.append(QString::fromLatin1(meta->method(index).methodSignature()));
    }
    return result;
}

QStringList itemTexts(const QComboBox *combo)
{
    QStringList texts;
    for (int index = 0; index < combo->count(); ++index)
        texts.append(combo->itemText(index));
    return texts;
}

QStringList asTexts(const QVariantList &values)
{
    // Turning values into text lets number lists and string lists share one kind of expected
    // column: the number 64 becomes "64" and "roadmap" stays as it is. An invalid variant becomes
    // an empty text.
    QStringList texts;
    for (const QVariant &value : values)
        texts.append(value.toString());
    return texts;
}

QStringList itemData(const QComboBox *combo)
{
    // Goes through asTexts, so an item without user data shows up as an empty text and the result
    // still has one entry per item.
    QVariantList values;
    for (int index = 0; index < combo->count(); ++index)
        values.append(combo->itemData(index));
    return asTexts(values);
}

QStringList rowTexts(const QTableWidget *table, int column)
{
    QStringList texts;
    // A cell without an item counts as empty text. The list has one entry per row, so comparing it
    // with an expected list checks the number of rows as well.
    for (int row = 0; row < table->rowCount(); ++row)
        texts.append(table->item(row, column) ? table->item(row, column)->text() : QString());
    return texts;
}

// Replaces the panel's texts of one context with fixed translations.
class FixedTranslator : public QTranslator
{
public:
    // A QTranslator with no loaded file counts as empty, and installing an empty one reports
    // failure and announces no language change. This one answers from code, so it has to say that
    // it holds something.
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *disambiguation, int) const override
    {
        // A null string means "no translation here", and Qt then asks the next translator or falls
        // back to the source text. Texts of other classes therefore stay untouched while this
        // translator is installed.
        if (qstrcmp(context, "CInspectorWidget") != 0)
            return QString();
        if (qstrcmp(sourceText, "Default") == 0)
            return QStringLiteral("Standard");
        // The disambiguation is part of the match, so "Vertical" is translated just where it is
        // looked up as an orientation of a list view. "Default" above is translated whatever its
        // disambiguation.
        if (qstrcmp(sourceText, "Vertical") == 0 && qstrcmp(disambiguation, "ListView orientations") == 0)
            return QStringLiteral("Senkrecht");
        return QString();
    }
};

// Every property value of a delegate as text, to see that an edit left it alone.
QStringList allValues(CAbstractGeneratedClass *object)
{
    QStringList values;
    for (int index = 0; index < object->propertiesCount(); ++index)
        values.append(object->getProperty(index));
    return values;
}

// The pairs of a widget kind in the list of the panel's pairs, each "index property control".
QStringList listedPairs(const QString &kind)
{
    // The list is read from the source tree, whose root comes from the environment variable.
    // Without the variable the path starts at "/tests" and the file will normally not open.
    QFile file(qEnvironmentVariable("KESTROVA_SOURCE_DIR")
               + QStringLiteral("/tests/editor/inspector/data/control-pairs.txt"));
    // A file that cannot be opened becomes an entry of the result instead of an empty list. The
    // comparison in pairsWalkTheForm then fails and prints the file name, also for a kind that has
    // no pairs.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {QStringLiteral("unreadable: ") + file.fileName()};
    QStringList pairs;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        // The space after the kind keeps one kind from matching another whose name merely begins
        // with it. For "Gallery" the first 8 characters are cut, so a line "Gallery 7 name
        // control" yields "7 name control", the form the test builds from the panel's table.
        if (line.startsWith(kind + QLatin1Char(' ')))
            pairs.append(line.mid(kind.size() + 1));
    }
    return pairs;
}

// The named controls below parent that hold a value the user sets (a value property; a button only when
// it toggles), not those inside such a control.
void collectValueControls(const QWidget *parent, QStringList *names)
{
    // Walks one level at a time instead of searching the whole tree, because the walk has to stop
    // at a named value control. Names are appended in tree order, so callers that compare whole
    // lists sort them first.
    for (QWidget *child : parent->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        const char *value = CEditorUtils::getValuePropertyName(child);
        const auto *button = qobject_cast<QAbstractButton *>(child);
        // Buttons have a "checked" property even when they cannot be toggled. Such a push button
        // holds no value and must not be demanded as a bound control.
        const bool clickOnly = value && qstrcmp(value, "checked") == 0 && button && !button->isCheckable();
        const QString name = child->objectName();
        // Names beginning with "qt_" are those Qt gives to parts of its own widgets, such as the
        // line edit in a spin box. A spin box with a name of its own is recorded and not entered,
        // so its inner edit does not turn up as a second control.
        if (value && !clickOnly && !name.isEmpty() && !name.startsWith(QLatin1String("qt_")))
            names->append(name);
        else
            collectValueControls(child, names);
    }
}

QStringList commandTexts(const QUndoStack &stack)
{
    // The stack's count includes entries that were undone, so the result describes the stack's
    // whole content and not just the part in effect.
    QStringList texts;
    for (int index = 0; index < stack.count(); ++index)
        texts.append(stack.text(index));
    return texts;
}
}

// Drives the real panel without showing it. A test adds pages and blocks to the project, calls
// build, then select or show, and reads the outcome from the controls, the delegates, the undo
// stack or the host's recorded requests. The slots ending in _data supply the rows for the test of
// the same name, and init and cleanup run around each row, so rows share no project, host or
// panel.
class TestInspectorWidget : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void metaObject();
    void connectsByNameOnce();
    void bindersOfConstruction();
    void initialVisibility();
    void lists_data();
    void lists();
    void cameraList();
    void translatedLists();
    void groupLists();
    void fieldTable();
    void pairsNameTheirProperties();
    void pairsWalkTheForm_data();
    void pairsWalkTheForm();
    void editsSelectedDelegatesOfKind();
    void chartTypeAndFingerprint();
    void programmaticChangesPushNothing();
    void passwordStaysOutOfUndoAndLog();
    void refreshPages_data();
    void refreshPages();
    void refreshBindsGallery();
    void dataSourceLocks_data();
    void dataSourceLocks();
    void animationSource_data();
    void animationSource();
    void fileChoosers_data();
    void fileChoosers();
    void clearButtons_data();
    void clearButtons();
    void itemMaps();
    void buttonIcon();
    void helpPages_data();
    void helpPages();
    void tableLayoutAndPath();
    void webArchive();
    void snapshotCrop_data();
    void snapshotCrop();
    void presets();
    void groupSelection();
    void selectionWritesNothing();
    void lottieFiles_data();
    void lottieFiles();
    void mapViewDoubleClick();
    void typeDependentControls();
    void recorderDefaults();
    void chartLineKeepsAlpha();

private:
    template<typename T = QWidget>
    T *control(const char *name) const
    {
        // The search covers the whole panel, including pages of the stack that are not current, so
        // a test can reach a control of another kind's page. The class counts too: a control of
        // the right name but another type is not found. The assertion stops debug builds at the
        // lookup itself; build has to have run before.
        T *found = m_panel->findChild<T *>(QLatin1String(name));
        Q_ASSERT(found);
        return found;
    }
    // Kept apart from init so that a test can prepare blocks, delegate values or a translator
    // before the panel's constructor runs.
    void build();
    // Selects the blocks as the editor would; the first becomes the current block.
    void select(const QVector<CBlock *> &blocks);
    // Selects the blocks and refreshes as the editor does for a new current base.
    void show(const QVector<CBlock *> &blocks);

    // The three members are destroyed in reverse order, so the panel goes first, then the host it
    // was given, then the project whose blocks and root the host points to. Moving one of them
    // would let a later destructor meet a dead object; cleanup resets them in the same order.
    std::unique_ptr<Project> m_project;
    std::unique_ptr<PanelHost> m_host;
    std::unique_ptr<CInspectorWidget> m_panel;
};

void TestInspectorWidget::init()
{
    // Nothing modal runs: menus choose nothing, dialogs and boxes are rejected, folder dialogs cancelled.
    CEditorHooks::setMenuHook([](QMenu &, const QPoint &) { return nullptr; });
    CEditorHooks::setDialogHook([](QDialog &) { return int(QDialog::Rejected); });
    CEditorHooks::setMessageBoxHook([](QMessageBox &) { return int(QMessageBox::Ok); });
    // An empty path is how a cancelled file dialog reports itself. A test that needs an answer
    // installs its own hook after this one, as webArchive does.
    CEditorHooks::setFileDialogHook(
        [](CEditorHooks::FileDialogKind, const QString &, const QString &, const QString &) { return QString(); });
    // The project comes before the host, whose root points into it. The two global editor pointers
    // are set last and before any test body runs, since the panel and its commands look for the
    // editor there as well as in the constructor's argument.
    m_project = std::make_unique<Project>();
    m_host = std::make_unique<PanelHost>();
    m_host->root = m_project->project.magazine();
    CEditorBinder::m_editor = m_host.get();
    IEditor::setInstance(m_host.get());
}

void TestInspectorWidget::cleanup()
{
    // The panel is taken down while the host, its binding processor and the global editor pointers
    // still exist. After that the pointers are cleared before the host goes, so neither of them is
    // left pointing at a deleted object.
    m_panel.reset();
    // Empty functions take the hooks out again. Several tests install lambdas that hold references
    // to their own local variables, and those references are dead by the time cleanup runs.
    CEditorHooks::setMenuHook({});
    CEditorHooks::setDialogHook({});
    CEditorHooks::setMessageBoxHook({});
    CEditorHooks::setFileDialogHook({});
    CEditorBinder::m_editor = nullptr;
    IEditor::setInstance(nullptr);
    m_host.reset();
    m_project.reset();
}

void TestInspectorWidget::build()
{
    // The panel gets no parent widget, so the unique pointer is its sole owner. Construction also
    // fills the host's binding processor, which is why bindersOfConstruction can count binders
    // with no block present.
    m_panel = std::make_unique<CInspectorWidget>(m_host.get(), IInspector::Widget, nullptr);
}

void TestInspectorWidget::select(const QVector<CBlock *> &blocks)
{
    // The host's lists hold paths, not pointers, and the selection is made equal to them. The
    // panel is not told, so edits can be tried without a refresh; an empty argument clears the
    // selection and leaves no current block.
    m_host->blocks.clear();
    for (const CBlock *block : blocks)
        m_host->blocks.append(block->path());
    m_host->selection = m_host->blocks;
    m_host->current = blocks.isEmpty() ? nullptr : blocks.constFirst();
}

void TestInspectorWidget::show(const QVector<CBlock *> &blocks)
{
    select(blocks);
    // The processor hears of the change before the panel, the same order refreshBindsGallery uses
    // by hand. Its binder counts rest on this: after a switch they have to describe the new
    // current block alone.
    m_host->processor.whenCurrentBaseChanged();
    m_panel->whenCurrentBaseChanged();
}

void TestInspectorWidget::metaObject()
{
    build();
    const QMetaObject *meta = m_panel->metaObject();
    // The whole list is compared, so adding, removing or reordering a signal shows here. Code that
    // connects by signature text would otherwise fail at run time and not at compile time.
    QCOMPARE(methodSignatures(meta, QMetaMethod::Signal),
             QStringList({"openDatabase()", "openFontTab()", "resetWidget()", "controlType(QString)",
                          "openDatabaseConnection()"}));
    const QStringList slotList = methodSignatures(meta, QMetaMethod::Slot);
    // Of the 78 slots, 47 follow the on_control_signal pattern that Qt connects by name. A new
    // slot of either sort has to be counted here, and a new one by name also at the end of
    // connectsByNameOnce.
    QCOMPARE(slotList.size(), 78);
    QCOMPARE(slotList.filter(QRegularExpression("^on_")).size(), 47);
    // These signatures are compared as plain text, letter for letter with the class declaration,
    // so renaming a slot means changing its text here too.
    for (const char *slot : {"setControlsText(double)", "whenSqlTemplateSelected(int)", "setupTableComboBox()",
                             "on_delegateTableSelectedGroup_currentIndexChanged(QString)",
                             "on_delegateChartsLineName_currentItemChanged(QTableWidgetItem*,QTableWidgetItem*)",
                             "whenFileHashed(QString,QString)", "wheMapViewCustomClicked(QModelIndex)",
                             "whenSelectedGroupChanged(int)"})
        QVERIFY2(slotList.contains(QLatin1String(slot)), slot);
    const QMetaMethod password = meta->method(meta->indexOfSlot("setControlsText(double)"));
    // The meta-object stores parameter names along with types, so even a renamed parameter is
    // noticed.
    QCOMPARE(password.parameterNames(), QList<QByteArray>{"newIndex"});
}

// Each slot named after a control and a signal is reached exactly once per emission of that signal, and
// building the panel warns of no slot without its signal.
void TestInspectorWidget::connectsByNameOnce()
{
    {
        // The log has to exist before the panel is built, because Qt prints "No matching signal"
        // while the constructor connects the slots by name. The inner scope ends the recording
        // before signals are emitted below.
        CMessageLog log;
        build();
        QVERIFY2(!CMessageLog::contains(QStringLiteral("No matching signal")),
                 qPrintable(CMessageLog::lines().join('\n')));
    }
    const QMetaObject *meta = m_panel->metaObject();
    // Qt keeps the pointer, not a copy, until it is unregistered.
    static QSignalSpyCallbackSet callbacks = {nullptr, &SlotCounter::begin, nullptr, nullptr};
    // The receiver and an empty count table are in place before the callback is registered, since
    // from that moment Qt reports slot calls from the whole process.
    SlotCounter::receiver = m_panel.get();
    SlotCounter::calls.clear();
    qt_register_signal_spy_callbacks(&callbacks);
    int byName = 0;
    for (int index = meta->methodOffset(); index < meta->methodCount(); ++index) {
        const QMetaMethod slot = meta->method(index);
        const QString name = QString::fromLatin1(slot.name());
        if (!name.startsWith(QLatin1String("on_")))
            continue;
        ++byName;
        // The last underscore is the border, so a control's own name may contain one, as
        // pushButtonTemplate_5 does. In on_delegateTableSelectedGroup_currentIndexChanged the
        // split is at 29, and mid(3, 26) gives delegateTableSelectedGroup.
        const int split = name.lastIndexOf(QLatin1Char('_'));
        QObject *sender = m_panel->findChild<QObject *>(name.mid(3, split - 3));
        QVERIFY2(sender, qPrintable(name));
        // The slot's own parameter list completes the signal's signature. This picks the right
        // overload, currentIndexChanged(QString) and not the int one, and it demands that slot and
        // signal agree exactly, as connecting by name does.
        const QByteArray parameters = slot.methodSignature().mid(slot.methodSignature().indexOf('('));
        const QByteArray signature =
            QMetaObject::normalizedSignature(QByteArray(name.mid(split + 1).toLatin1() + parameters).constData());
        const int signalIndex = sender->metaObject()->indexOfSignal(signature.constData());
        QVERIFY2(signalIndex >= 0, signature.constData());
        // An emission earlier in the loop may already have reached this slot by way of another
        // control. Dropping the old count makes the check below speak of the coming emission
        // alone.
        SlotCounter::calls.remove(index);
        QVERIFY(KestrovaTest::emitWithDefaultArguments(sender, sender->metaObject()->method(signalIndex)));
        // A count of 0 means the slot is not connected; 2 would mean that it is connected by name
        // and once more by an explicit connect, so that one user action would run it twice.
        QVERIFY2(SlotCounter::calls.value(index) == 1,
                 qPrintable(name + QStringLiteral(" ran %1 times").arg(SlotCounter::calls.value(index))));
    }
    // Without this, Qt would go on calling back for slot calls in the tests that follow. The set
    // is static, so the pointer stays valid even when a failed check returns before this point.
    qt_register_signal_spy_callbacks(nullptr);
    SlotCounter::receiver = nullptr;
    // Guards the loop itself: if the name filter matched nothing, the checks inside would not run
    // and the test would pass without testing.
    QCOMPARE(byName, 47);
}

void TestInspectorWidget::bindersOfConstruction()
{
    build();
    // One binder from control to model exists per row of the table as soon as the panel does. The
    // opposite direction needs a block to read from, so its count is 0 until a current base is
    // shown.
    QCOMPARE(m_host->processor.binders(CBindingProcessor::UiToModelBinding).size(),
             CInspectorWidget::delegateControlBindings().size());
    QCOMPARE(m_host->processor.binders(CBindingProcessor::CurrentBaseBinding).size(), 0);
    for (const CEditorBinder *binder : m_host->processor.binders(CBindingProcessor::UiToModelBinding))
        QCOMPARE(binder->kind(), CEditorBinder::UiToDelegates);
    QVERIFY(m_host->stack.count() == 0);
}

void TestInspectorWidget::initialVisibility()
{
    build();
    auto *clear = control("delegateWebClearSnapshot");
    auto *snapshot = control<CIconedButton>("delegateWebSnapshot");
    // The panel is not shown in these tests, so isVisible would be false for every control.
    // isHidden tells whether the control itself was hidden, and that is what the panel's code
    // decides.
    QVERIFY(clear->isHidden());
    // The clear button follows the image of the snapshot button by itself: setting a name shows it
    // and an empty name hides it, without a refresh of the panel.
    snapshot->setImageFileName(QStringLiteral("icon:camera"));
    QVERIFY(!clear->isHidden());
    snapshot->setImageFileName(QString());
    QVERIFY(clear->isHidden());

    // The form-control page shows a button's controls.
    const QStringList typeDependent = {
        "delegateControlsCheckable", "delegateControlsChecked", "delegateControlsExclusive",
        "delegateControlsLabel", "delegateControlsLabelLabel", "delegateControlsValue",
        "delegateControlsValueLabel", "delegateControlsPlaceholderText", "delegateControlsPlaceholderTextLabel",
        "delegateControlsInputMask", "delegateControlsInputMaskLabel", "delegateControlsReadOnly",
        "delegateControlsSelectByMouse", "delegateControlsInputValidator", "delegateControlsInputValidatorLabel",
        "delegateControlsMaxTextLength", "delegateControlsMaxTextLengthLabel", "delegateControlsCurrentIndex",
        "delegateControlsLabelCurrentIndex", "sliderRangeFrame", "delegateControlsMinimumValueLabel",
        "delegateControlsStepSize", "delegateControlsStepSizeLabel", "delegateControlsModel",
        "delegateControlsModelLabel", "delegateControlsModelData", "delegateControlsModelDataLabel",
        "delegateControlsOrientation", "delegateControlsOrientationLabel", "controlImageFrame",
        "delegateControlsButtonImageLabel", "controlSelectedImageFrame",
        "delegateControlsButtonSelectedImageLabel", "delegateControlsOkButton", "delegateControlsCancelButton",
        "delegateControlsMsgBoxInfo"};
    // The visible names are gathered first and compared as a list, so one failure prints the
    // complete set instead of stopping at the first wrong control.
    QStringList shown;
    for (const QString &name : typeDependent) {
        if (!control(name.toLatin1().constData())->isHidden())
            shown.append(name);
    }
    QCOMPARE(shown, QStringList({"delegateControlsCheckable", "delegateControlsChecked",
                                 "delegateControlsExclusive", "delegateControlsLabel",
                                 "delegateControlsLabelLabel"}));
    QVERIFY(control("frameGalleryBookSettings")->isHidden());
    QVERIFY(control("frameGalleryCarouselSettings")->isHidden());
    QVERIFY(control("delegateInitialDate")->isHidden());
    QVERIFY(control("delegateInitialDateLabel")->isHidden());
    QVERIFY(control("delegateComponentEditable")->isHidden());
    // A component's name and title are shown for information; the fields are read-only from the
    // start, before any block is selected.
    QVERIFY(control<QLineEdit>("delegateComponentName")->isReadOnly());
    QVERIFY(control<QPlainTextEdit>("delegateComponentTitle")->isReadOnly());
    // Addresses, header lines, fingerprints and cookies can be long runs without a blank. Wrapping
    // at word borders would leave such a run on one line, so these fields may break between any
    // two characters.
    for (const char *edit : {"httpUrl", "httpRequestHeader", "httpSslFingerprint", "httpCookies"})
        QCOMPARE(control<QPlainTextEdit>(edit)->wordWrapMode(), QTextOption::WrapAnywhere);
    const QHeaderView *rows = control<CTableView>("delegateGalleryMapView")->verticalHeader();
    QCOMPARE(rows->sectionResizeMode(0), QHeaderView::Fixed);
    QCOMPARE(rows->defaultSectionSize(), 40);
    for (const char *view : {"delegateGalleryMapView", "delegateDioramaMapView", "delegateVideoMapView",
                             "delegateCustomMapView"})
        QVERIFY2(control<CTableView>(view)->deleteEnabled(), view);
}

void TestInspectorWidget::lists_data()
{
    QTest::addColumn<QByteArray>("combo");
    QTest::addColumn<QStringList>("texts");
    // "list": "uiValuesList" of the box; "data": the items' user data (then the box has no value list);
    // "backend": the same for the first items, the back end's items after them.
    QTest::addColumn<QString>("source");
    QTest::addColumn<QStringList>("values");

    const QStringList orientations{"Horizontal", "Vertical"};
    // The values are not in numeric order: the second item stands for 2 and the third for 1. Code
    // that took the box's index for the chart type would mix up these two. No texts are given, so
    // the row checks the values alone.
    QTest::newRow("chart types") << QByteArray("delegateChartsType") << QStringList() << "list"
                                 << QStringList({"0", "2", "1", "3", "4", "5", "6", "7", "8", "9"});
    QTest::newRow("frame rates") << QByteArray("delegateAnimationFrameRate")
                                 << QStringList({"Default", "1", "10", "24", "25", "30", "50", "60"}) << "list"
                                 << QStringList({"-1", "1", "10", "24", "25", "30", "50", "60"});
    // The values are Qt's alignment flags: 64 is AlignBottom, 1 AlignLeft, 32 AlignTop and 2
    // AlignRight. They have to stay in step with the texts, since the position in the list is all
    // that joins the two.
    QTest::newRow("legend") << QByteArray("delegateChartsLegendAlignment")
                            << QStringList({"Bottom", "Left", "Top", "Right"}) << "list"
                            << QStringList({"64", "1", "32", "2"});
    // The values 1 and 2 are Qt::Horizontal and Qt::Vertical, so they are one higher than the
    // index of the item. The same filler result is expected of all four boxes.
    for (const char *name : {"delegateGalleryOrientation", "delegateTableDelegateOrientation",
                             "delegateControlsOrientation", "delegateCalendarOrientation"})
        QTest::newRow(name) << QByteArray(name) << orientations << "list" << QStringList({"1", "2"});
    QTest::newRow("map types") << QByteArray("delegateGoogleMapsMapType")
                               << QStringList({"Roadmap", "Satellite", "Hybrid", "Terrain"}) << "list"
                               << QStringList({"roadmap", "satellite", "hybrid", "terrain"});
    QTest::newRow("event fill") << QByteArray("delegateCalendarEventFill")
                                << QStringList({"Solid", "Border", "Dot"}) << "list"
                                << QStringList({"0", "1", "2"});
    // Index and value agree in this list, which is why tableLayoutAndPath can hand CEnums::Chat
    // and CEnums::Path to setCurrentIndex directly.
    QTest::newRow("layouts") << QByteArray("delegateTableLayoutType")
                             << QStringList({"Path", "List", "Table", "Chat", "Photo Grid", "Text Grid",
                                             "Photo with Text Grid", "Column", "Row", "Flow"})
                             << "list" << QStringList({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"});
    // This box keeps its values in the items and has no value list. The first item, "Default",
    // carries -1, the number setDefaultRecordDelegate writes back.
    QTest::newRow("channels") << QByteArray("delegateRecordChannels") << QStringList({"Default", "1", "2", "4"})
                              << "data" << QStringList({"-1", "1", "2", "4"});
    // The back end's formats follow the first item, each its own text as data; without a back end there
    // are none.
    QTest::newRow("containers") << QByteArray("delegateRecordFileContainer") << QStringList({"Default"})
                                << "backend" << QStringList({""});
    QTest::newRow("sample rates") << QByteArray("delegateRecordSampleRate") << QStringList({"Default"})
                                  << "backend" << QStringList({"0"});
}

void TestInspectorWidget::lists()
{
    QFETCH(QByteArray, combo);
    QFETCH(QStringList, texts);
    QFETCH(QString, source);
    QFETCH(QStringList, values);
    build();
    const auto *box = control<QComboBox>(combo.constData());
    const QVariant valueList = box->property(CEditorUtils::uiValuesList());
    if (source == QLatin1String("backend")) {
        QVERIFY(!valueList.isValid());
        // Just the leading items are fixed. With one expected text, item 0 is compared with
        // "Default" and its data with the row's value; from item 1 on, data and text have to be
        // equal. With no back end both remainders are empty and the check holds as well.
        QCOMPARE(itemTexts(box).mid(0, texts.size()), texts);
        QCOMPARE(itemData(box).mid(0, values.size()), values);
        QCOMPARE(itemData(box).mid(values.size()), itemTexts(box).mid(texts.size()));
        return;
    }
    // An empty text list means that the row makes no statement about the texts, as for the chart
    // types, and not that the box should be empty.
    if (!texts.isEmpty())
        QCOMPARE(itemTexts(box), texts);
    if (source == QLatin1String("data")) {
        QVERIFY(!valueList.isValid());
        QCOMPARE(itemData(box), values);
    } else {
        QCOMPARE(asTexts(valueList.toList()), values);
    }
}

void TestInspectorWidget::cameraList()
{
    build();
    auto *cameras = control<QComboBox>("delegateCameraDevice");
    // Building the panel does not fill the camera box; that is left to setupCameraDevices.
    QCOMPARE(cameras->count(), 0);
    QVERIFY(!cameras->property(CEditorUtils::uiValuesList()).isValid());
    cameras->addItem(QStringLiteral("Front"), QStringLiteral("/dev/video0"));
    // A box that already has an item keeps it, and nothing is added beside it. The
    // selectionWritesNothing test uses this to put two devices of its own into the box before
    // showing camera blocks.
    m_panel->setupCameraDevices();
    QCOMPARE(itemTexts(cameras), QStringList{"Front"});
}

void TestInspectorWidget::translatedLists()
{
    FixedTranslator translator;
    // The item texts are looked up while the panel is being built, so the translator is needed
    // just around build. It is a local object and is taken out before the comparisons, which then
    // read what was stored in the boxes.
    QCoreApplication::installTranslator(&translator);
    build();
    QCoreApplication::removeTranslator(&translator);
    for (const char *recorder : {"delegateRecordFileContainer", "delegateRecordSampleRate", "delegateRecordChannels"})
        QCOMPARE(control<QComboBox>(recorder)->itemText(0), QStringLiteral("Standard"));
    // The frame-rate box keeps the source text although the translator knows the word, whereas the
    // three recorder boxes above take the translation. Other code may thus compare frame-rate
    // texts without regard to the language.
    QCOMPARE(control<QComboBox>("delegateAnimationFrameRate")->itemText(0), QStringLiteral("Default"));
    for (const char *name : {"delegateGalleryOrientation", "delegateTableDelegateOrientation",
                             "delegateControlsOrientation", "delegateCalendarOrientation"})
        QCOMPARE(itemTexts(control<QComboBox>(name)), QStringList({"Horizontal", "Senkrecht"}));
}

// Only groups directly under a page are listed, under one heading per page, even for equal titles.
void TestInspectorWidget::groupLists()
{
    CPage *first = m_project->page(QStringLiteral("P1"));
    CBlock *table = Project::block(first, QStringLiteral("Table"));
    CPage *second = m_project->page(QStringLiteral("P2"));
    CBase *a = Project::group(second, QStringLiteral("A"));
    Project::group(a, QStringLiteral("C"));
    CBase *b = Project::group(second, QStringLiteral("B"));
    build();
    select({table});
    m_panel->setupTableComboBox();
    // The first 0 belongs to "No group selected". A page heading has no id of its own and carries
    // that of its first group, so the id of A appears twice, once for P2 and once for A itself. P1
    // has no group and gets no heading, and C is left out because it lies inside A.
    const QStringList ids = {"0", QString::number(a->id()), QString::number(a->id()), QString::number(b->id())};
    for (const char *name : {"delegateTableSelectedGroup", "delegateTableSelectedGroupActive"}) {
        const auto *box = control<QComboBox>(name);
        QCOMPARE(itemTexts(box), QStringList({"No group selected", "P2", "    A", "    B"}));
        QCOMPARE(asTexts(box->property(CEditorUtils::uiValuesList()).toList()), ids);
    }
    QCOMPARE(m_host->stack.count(), 0);

    CPage *third = m_project->page(QStringLiteral("P2"));
    CBase *d = Project::group(third, QStringLiteral("D"));
    // A second call rebuilds both boxes. If it appended, the five expected new and old lines would
    // be preceded by the earlier ones.
    m_panel->setupTableComboBox();
    const auto *box = control<QComboBox>("delegateTableSelectedGroupActive");
    QCOMPARE(itemTexts(box), QStringList({"No group selected", "P2", "    A", "    B", "P2", "    D"}));
    // The second page called P2 gets a heading of its own with D's id, so the id list grows by the
    // same id twice. Merging headings by title would give one entry less and shift the values
    // after it.
    QCOMPARE(asTexts(box->property(CEditorUtils::uiValuesList()).toList()),
             ids + QStringList({QString::number(d->id()), QString::number(d->id())}));
    QCOMPARE(m_host->stack.count(), 0);
}

void TestInspectorWidget::fieldTable()
{
    CPage *page = m_project->page(QStringLiteral("P1"));
    CBlock *table = Project::block(page, QStringLiteral("Table"));
    build();
    auto *fields = control<QTableWidget>("tableItemFields");
    const int formRows = fields->rowCount();
    // No block is selected yet, so the call has no table to read from and leaves the rows of the
    // form as they were.
    m_panel->setupTableItemFields(CEnums::Table);
    QCOMPARE(fields->rowCount(), formRows);

    select({table});
    // An empty field list still yields one row, because splitting an empty text at commas gives
    // one empty part. The row is numbered from 1 and named "item 1".
    table->setDbFieldName(QString());
    m_panel->setupTableItemFields(CEnums::Table);
    QCOMPARE(rowTexts(fields, 0), QStringList{"1"});
    QCOMPARE(rowTexts(fields, 1), QStringList{"item 1"});
    QCOMPARE(rowTexts(fields, 2), QStringList{""});
    QCOMPARE(fields->columnWidth(0), 30);

    table->setDbFieldName(QStringLiteral("x,,y"));
    m_panel->setupTableItemFields(CEnums::Table);
    // The empty name between two commas keeps its row. Dropping it would move "y" from the third
    // role to the second.
    QCOMPARE(rowTexts(fields, 2), QStringList({"x", "", "y"}));

    table->setDbFieldName(QStringLiteral("a,b"));
    m_panel->setupTableItemFields(CEnums::Chat);
    // The chat layout has seven roles, so there are seven rows although the block names two
    // fields. The names fill the roles from the top, and the other five rows get a placeholder.
    QCOMPARE(rowTexts(fields, 0), QStringList({"1", "2", "3", "4", "5", "6", "7"}));
    QCOMPARE(rowTexts(fields, 1), QStringList({"Message", "Date", "User name", "User id", "User photo",
                                               "Media url", "Media thumb url"}));
    QCOMPARE(rowTexts(fields, 2), QStringList({"a", "b", "<SELECT FIELD>", "<SELECT FIELD>", "<SELECT FIELD>",
                                               "<SELECT FIELD>", "<SELECT FIELD>"}));
    // Row 1 is the last one with a field and has no background of its own, while rows 2 to 6 are
    // marked red.
    QCOMPARE(fields->item(1, 2)->background().style(), Qt::NoBrush);
    for (int row = 2; row < 7; ++row)
        QCOMPARE(fields->item(row, 2)->background().color(), QColor(Qt::red));

    // Two roles meet the two stored fields, so no placeholder is needed and the rows shrink from
    // seven to two.
    m_panel->setupTableItemFields(CEnums::PhotoTextGrid);
    QCOMPARE(rowTexts(fields, 1), QStringList({"Photo url", "Text"}));
    // Path keeps the rows and writes no role names.
    m_panel->setupTableItemFields(CEnums::Path);
    QCOMPARE(rowTexts(fields, 1), QStringList({"", ""}));
    QCOMPARE(rowTexts(fields, 2), QStringList({"a", "b"}));
}

void TestInspectorWidget::pairsNameTheirProperties()
{
    build();
    const QVector<CInspectorWidget::DelegateControlBinding> &pairs = CInspectorWidget::delegateControlBindings();
    // Collects the control names seen so far. A control may occur in one pair at most; two pairs
    // on it would write one edit into two properties.
    QSet<QString> controls;
    // One block per kind is created on first use and kept for the rest of the loop. The map is a
    // std::map because its values are unique pointers, which Qt's implicitly shared containers
    // cannot hold.
    std::map<int, std::unique_ptr<CBlock>> blocks;
    for (const CInspectorWidget::DelegateControlBinding &pair : pairs) {
        const QString where = QStringLiteral("%1/%2 %3").arg(pair.kind).arg(pair.index).arg(pair.control);
        // The Pdf kind has to stay without pairs here, because programmaticChangesPushNothing uses
        // it as the kind that takes no edit.
        QVERIFY2(pair.kind != CBlock::Pdf, qPrintable(where));
        std::unique_ptr<CBlock> &block = blocks[pair.kind];
        if (!block)
            block = std::make_unique<CBlock>(CBlock::DelegateEnum(pair.kind), nullptr);
        QVERIFY2(block->delegate(), qPrintable(where));
        // A pair addresses its property by number. When a property is inserted into a delegate the
        // numbers behind it move, and an edit would then land in a neighbour; comparing the name
        // at that number catches this.
        QCOMPARE(block->delegate()->propertyName(pair.index), QString::fromLatin1(pair.property));
        QObject *found = m_panel->findChild<QObject *>(QLatin1String(pair.control));
        QVERIFY2(found, qPrintable(where));
        QVERIFY2(CEditorUtils::getValuePropertyName(found), qPrintable(where));
        QVERIFY2(!controls.contains(QLatin1String(pair.control)), qPrintable(where));
        controls.insert(QLatin1String(pair.control));
    }
}

void TestInspectorWidget::pairsWalkTheForm_data()
{
    QTest::addColumn<int>("kind");
    const QMetaEnum kinds = QMetaEnum::fromType<CBlock::DelegateEnum>();
    // Runs over the numbers from 0 to DelegateTypeCount, exclusive, so a new kind gets a row
    // without a change here, provided that the enum has no gaps. The key serves as the row's name.
    for (int kind = 0; kind < CBlock::DelegateTypeCount; ++kind)
        QTest::newRow(kinds.valueToKey(kind)) << kind;
}

// A kind's pairs are those of the list the panel was made by; each pair's control sits on the page the
// kind's block shows, and every control there that holds a value is a pair's, unless a handler drives it.
void TestInspectorWidget::pairsWalkTheForm()
{
    QFETCH(int, kind);
    const QString key = QLatin1String(QMetaEnum::fromType<CBlock::DelegateEnum>().valueToKey(kind));
    QStringList pairs;
    QStringList bound;
    for (const CInspectorWidget::DelegateControlBinding &pair : CInspectorWidget::delegateControlBindings()) {
        if (pair.kind != kind)
            continue;
        pairs.append(QStringLiteral("%1 %2 %3").arg(pair.index).arg(pair.property, pair.control));
        bound.append(QLatin1String(pair.control));
    }
    // The order counts as well as the content, so the text file has to list a kind's pairs in the
    // sequence of the panel's table.
    QCOMPARE(pairs, listedPairs(key));

    CBlock *block = Project::block(m_project->page(QStringLiteral("P1")), key);
    build();
    show({block});
    // The page is the kind's own: the form holds it under the name the panel gives the kind.
    QWidget *page = control<QStackedWidget>("delegatesStackWidget")->currentWidget();
    QCOMPARE(page->objectName(), CInspectorWidget::kindPageName(kind));
    QVERIFY(page->objectName() != QLatin1String("unknownDelegate"));
    QStringList onPage;
    collectValueControls(page, &onPage);
    // First half of a check in two directions: a bound control that lies on another kind's page
    // would be missing from the names collected on this one.
    for (const QString &name : qAsConst(bound))
        QVERIFY2(onPage.contains(name), qPrintable(name));
    QStringList unbound;
    for (const QString &name : qAsConst(onPage)) {
        if (!bound.contains(name))
            unbound.append(name);
    }
    // The rich-text view shows what the text holds; the others are the handlers' (camera, chart lines,
    // the table's list presets, recorder).
    static const QHash<QString, QStringList> handlerDriven = {
        {QStringLiteral("Article"), {QStringLiteral("delegateArticleRichText")}},
        {QStringLiteral("Camera"), {QStringLiteral("delegateCameraDevice")}},
        {QStringLiteral("Charts"), {QStringLiteral("delegateChartsLineColor")}},
        {QStringLiteral("Table"),
         {QStringLiteral("pushButtonTemplate_1"), QStringLiteral("pushButtonTemplate_2"),
          QStringLiteral("pushButtonTemplate_3"), QStringLiteral("pushButtonTemplate_4"),
          QStringLiteral("pushButtonTemplate_5"), QStringLiteral("pushButtonTemplate_6"),
          QStringLiteral("pushButtonTemplate_7"), QStringLiteral("pushButtonTemplate_8")}},
        {QStringLiteral("Record"),
         {QStringLiteral("delegateRecordFileContainer"), QStringLiteral("delegateRecordSampleRate"),
          QStringLiteral("delegateRecordChannels")}},
    };
    // Second half: what is on the page and not bound has to be exactly the handlers' list. A kind
    // absent from that table gets an empty list, so a value control added to its page fails the
    // test until it is given a pair or listed above. Both lists are sorted because the collected
    // names come in tree order.
    unbound.sort();
    QStringList expected = handlerDriven.value(key);
    expected.sort();
    QCOMPARE(unbound, expected);
}

// An edit reaches the delegates of the selected blocks of the control's kind, in one undo entry.
void TestInspectorWidget::editsSelectedDelegatesOfKind()
{
    CPage *page = m_project->page(QStringLiteral("P1"));
    CBlock *g1 = Project::block(page, QStringLiteral("Gallery"));
    CBlock *g2 = Project::block(page, QStringLiteral("Gallery"));
    CBlock *text = Project::block(page, QStringLiteral("Article"));
    build();
    // The text block sits between the two galleries on purpose: an edit has to pass over it and
    // still reach the second gallery.
    select({g1, text, g2});
    const QStringList textBefore = allValues(text->delegate());
    const QString spacingBefore = g1->delegate()->getProperty(7);
    auto *spacing = control<QDoubleSpinBox>("delegateGallerySpacing");
    // The typed characters have to replace the old number and not be inserted into it.
    spacing->selectAll();
    QTest::keyClicks(spacing, QStringLiteral("0.3"));
    // The keys arrive one by one and the edit covers two galleries, yet the stack holds a single
    // entry, whose undo brings back the value from before the first key in both blocks.
    QCOMPARE(m_host->stack.count(), 1);
    for (CBlock *gallery : {g1, g2})
        QCOMPARE(gallery->delegate()->getProperty(7).toDouble(), 0.3);
    QCOMPARE(allValues(text->delegate()), textBefore);
    m_host->stack.undo();
    for (CBlock *gallery : {g1, g2})
        QCOMPARE(gallery->delegate()->getProperty(7), spacingBefore);
}

void TestInspectorWidget::chartTypeAndFingerprint()
{
    CPage *page = m_project->page(QStringLiteral("P1"));
    CBlock *chart = Project::block(page, QStringLiteral("Charts"));
    CBlock *request = Project::block(page, QStringLiteral("HttpRequest"));
    build();
    select({chart, request});
    auto *types = control<QComboBox>("delegateChartsType");
    // "Spline chart" is the item whose value is 2. The delegate has to receive this value from the
    // list, not the item's index.
    types->setCurrentIndex(types->findText(QStringLiteral("Spline chart")));
    QCOMPARE(chart->delegate()->getProperty(0), QStringLiteral("2"));

    const QString otherBefore = request->delegate()->getProperty(21);
    // Typing may add more than one entry, so the test compares with the earlier count and then
    // looks at the newest entry.
    const int entries = m_host->stack.count();
    QTest::keyClicks(control<QPlainTextEdit>("httpSslFingerprint"), QStringLiteral("ab"));
    QVERIFY(m_host->stack.count() > entries);
    // The cast is unchecked. It holds because the newest entry comes from an edit through a pair,
    // and such an entry is a command on a delegate's properties.
    const auto *last = static_cast<const CAbstractGeneratedClassCommand *>(
        m_host->stack.command(m_host->stack.count() - 1));
    QCOMPARE(last->propertyIndex(), 11);
    QCOMPARE(request->delegate()->propertyName(11), QStringLiteral("httpSslFingerprintAllowed"));
    QCOMPARE(request->delegate()->getProperty(11), QStringLiteral("ab"));
    // Property 21 of the same delegate has to keep its value, so the typed text went to property
    // 11 alone.
    QCOMPARE(request->delegate()->getProperty(21), otherBefore);
}

// Fillers and values the program writes push nothing, and a kind without pairs takes no edit.
void TestInspectorWidget::programmaticChangesPushNothing()
{
    CPage *page = m_project->page(QStringLiteral("P1"));
    CBlock *gallery = Project::block(page, QStringLiteral("Gallery"));
    CBlock *pdf = Project::block(page, QStringLiteral("Pdf"));
    build();
    select({gallery});
    CInspectorWidget::setupOrientation(control<QComboBox>("delegateGalleryOrientation"));
    CInspectorWidget::setupLegendAlignment(control<QComboBox>("delegateChartsLegendAlignment"));
    // Writing through this helper does not count as an edit, although a gallery is selected.
    // Calling setCurrentIndex on a box does, as chartTypeAndFingerprint shows, so code that fills
    // controls from a block has to take the helper's way.
    CEditorUtils::setPropertyValue(control("delegateGallerySpacing"), "value", 0.7);
    // The value is inverted so that the box really changes. Writing the state it already has would
    // prove nothing.
    CEditorUtils::setPropertyValue(control("delegateGalleryShadow"), "checked",
                                   !control("delegateGalleryShadow")->property("checked").toBool());
    QCOMPARE(m_host->stack.count(), 0);

    select({pdf});
    // From here on the edits are genuine, but the selected block's kind owns no pair, so they find
    // no target. The controls belong to the pages of three other kinds.
    const QStringList pdfBefore = allValues(pdf->delegate());
    auto *spacing = control<QDoubleSpinBox>("delegateGallerySpacing");
    spacing->selectAll();
    QTest::keyClicks(spacing, QStringLiteral("0.2"));
    control<QComboBox>("delegateChartsType")->setCurrentIndex(3);
    QTest::keyClicks(control<QLineEdit>("httpRequestUserName"), QStringLiteral("u"));
    QCOMPARE(m_host->stack.count(), 0);
    QCOMPARE(allValues(pdf->delegate()), pdfBefore);
}

// The document keeps the typed password; the undo entries and the log never show it.
void TestInspectorWidget::passwordStaysOutOfUndoAndLog()
{
    CPage *page = m_project->page(QStringLiteral("P1"));
    CBlock *request = Project::block(page, QStringLiteral("HttpRequest"));
    build();
    select({request});
    QStringList texts;
    {
        // The log covers the typing, the undo and the redo, because each of these runs the command
        // and could print its text.
        CMessageLog log;
        QTest::keyClicks(control<QLineEdit>("httpRequestUserPassword"), QStringLiteral("s3cret"));
        QCOMPARE(request->delegate()->getProperty(10), QStringLiteral("s3cret"));
        texts = commandTexts(m_host->stack);
        m_host->stack.undo();
        m_host->stack.redo();
        QVERIFY(!CMessageLog::contains(QStringLiteral("s3c")));
    }
    // The six characters of the password give six entries, and the loop checks the text of each
    // one.
    QCOMPARE(texts.size(), 6);
    for (const QString &text : texts) {
        // The first entry would hold just "s", which a search for "s3" misses, so an ending of ":
        // s" is looked for as well. The later entries would contain "s3" or more.
        QVERIFY2(!text.contains(QLatin1String("s3")) && !text.endsWith(QLatin1String(": s")), qPrintable(text));
        QVERIFY(!text.isEmpty());
    }
    // A plain text field of the same page still shows its value in the entry.
    QTest::keyClicks(control<QLineEdit>("httpRequestUserName"), QStringLiteral("bob"));
    QVERIFY(m_host->stack.text(m_host->stack.count() - 1).contains(QLatin1String("bob")));
}

void TestInspectorWidget::refreshPages_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("header");
    QTest::addColumn<int>("maximumHeight");
    QTest::newRow("gallery") << "Gallery" << "galleryDelegate" << "Image" << 700;
    // QWIDGETSIZE_MAX is Qt's value for "no maximum", so the camera and text pages leave the panel
    // free to grow.
    QTest::newRow("camera after a limit") << "Camera" << "cameraDelegate" << "Camera" << QWIDGETSIZE_MAX;
    QTest::newRow("form control") << "Controls" << "controlsDelegate" << "Form" << 400;
    QTest::newRow("3-D model") << "Model3D" << "model3dDelegate" << "3D Model" << 560;
    QTest::newRow("text") << "Article" << "articleDelegate" << "Text" << QWIDGETSIZE_MAX;
}

// The gallery comes first, so the camera's row shows that its page lifts the gallery's limit.
void TestInspectorWidget::refreshPages()
{
    QFETCH(QString, kind);
    QFETCH(QString, page);
    QFETCH(QString, header);
    QFETCH(int, maximumHeight);
    CPage *onPage = m_project->page(QStringLiteral("P1"));
    CBlock *gallery = Project::block(onPage, QStringLiteral("Gallery"));
    CBlock *block = Project::block(onPage, kind);
    build();
    show({gallery});
    // Shows that the limit was in force before the switch; otherwise the camera's row could pass
    // without lifting anything.
    QCOMPARE(m_panel->maximumHeight(), 700);
    show({block});
    QCOMPARE(control<QStackedWidget>("delegatesStackWidget")->currentWidget()->objectName(), page);
    QCOMPARE(control<QLabel>("labelWidget")->text(), header);
    QCOMPARE(m_panel->maximumHeight(), maximumHeight);
    QCOMPARE(m_host->stack.count(), 0);
}

void TestInspectorWidget::refreshBindsGallery()
{
    CPage *page = m_project->page(QStringLiteral("P1"));
    CBlock *gallery = Project::block(page, QStringLiteral("Gallery"));
    CBlock *audio = Project::block(page, QStringLiteral("Audio"));
    CGalleryDelegate *galleryDelegate = gallery->processor()->galleryDelegate();
    // Set before the panel exists, so the value can reach the spin box just by the refresh in
    // show.
    galleryDelegate->setListSpacing(0.25);
    build();
    show({gallery});
    QCOMPARE(control<QCheckBox>("delegateGallerySnapOneItem")->text(), QStringLiteral("Snap"));
    auto *spacing = control<QDoubleSpinBox>("delegateGallerySpacing");
    // The value 0.25 has to lie inside the range when it is written, since a spin box clamps what
    // is outside. The range, the label and the check box's text all depend on the kind of gallery
    // and are set by the refresh.
    QCOMPARE(spacing->minimum(), 0.0);
    QCOMPARE(spacing->maximum(), 1.0);
    QCOMPARE(control<QLabel>("delegateGallerySpacingLabel")->text(), QStringLiteral("Spacing"));
    QCOMPARE(spacing->value(), 0.25);
    // A change made directly on the delegate appears in the control without another refresh,
    // through the bindings the current block got.
    galleryDelegate->setListSpacing(0.5);
    QCOMPARE(spacing->value(), 0.5);
    // The expected number is counted from the table of pairs, so new gallery pairs need no change
    // here. It covers the gallery alone; binders of other kinds would make the sum larger.
    QCOMPARE(m_host->processor.binders(CBindingProcessor::CurrentBaseBinding).size(),
             int(std::count_if(CInspectorWidget::delegateControlBindings().begin(),
                               CInspectorWidget::delegateControlBindings().end(),
                               [](const CInspectorWidget::DelegateControlBinding &pair) {
                                   return pair.kind == CBlock::Gallery;
                               })));
    show({audio});
    QCOMPARE(control<QStackedWidget>("delegatesStackWidget")->currentWidget()->objectName(),
             QStringLiteral("audioDelegate"));
    // Pins the page's position in the form as well as its name, so moving the audio page in the
    // stack shows up here.
    QCOMPARE(control<QStackedWidget>("delegatesStackWidget")->currentIndex(), 13);

    // A kind past the widget kinds has no delegate: the unknown page, nothing bound.
    CBlock addon(CBlock::QmlAddon, nullptr);
    // The steps of show are done by hand because this block belongs to no page, and show would put
    // its path into the host's selection.
    m_host->processor.whenCurrentBaseChanged();
    m_host->current = &addon;
    m_panel->whenCurrentBaseChanged();
    QCOMPARE(control<QStackedWidget>("delegatesStackWidget")->currentWidget()->objectName(),
             QStringLiteral("unknownDelegate"));
    QVERIFY(m_host->processor.binders(CBindingProcessor::CurrentBaseBinding).isEmpty());
    QCOMPARE(m_host->stack.count(), 0);
}

void TestInspectorWidget::dataSourceLocks_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("control");
    // True: read-only with a data source; false: disabled with one.
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("text") << "Article" << QByteArray("delegateArticleText") << true;
    QTest::newRow("form control's model") << "Controls" << QByteArray("delegateControlsModel") << true;
    QTest::newRow("boolean value") << "VarBoolean" << QByteArray("delegateBooleanValue") << false;
    QTest::newRow("initial date") << "VarDate" << QByteArray("delegateInitialDate") << false;
    QTest::newRow("gallery's item table") << "Gallery" << QByteArray("frameGalleryTable") << false;
    QTest::newRow("form control's image") << "Controls" << QByteArray("controlImageFrame") << false;
}

// A control whose content comes from the data source is locked while the block has one, and free again
// for a block without one and once the source is removed.
void TestInspectorWidget::dataSourceLocks()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, control);
    QFETCH(bool, readOnly);
    CPage *page = m_project->page(QStringLiteral("P1"));
    CBlock *sourced = Project::block(page, kind);
    CBlock *plain = Project::block(page, kind);
    // The database's name alone makes the block count as having a data source; the second block of
    // the same kind has none and serves for comparison.
    sourced->setDatabase(QStringLiteral("people"));
    build();
    // The fetched column named control hides the member function, so the function has to be called
    // through this.
    QWidget *locked = this->control(control.constData());
    const auto isLocked = [locked, readOnly] {
        // Read-only text can still be scrolled, selected and copied, whereas the other controls
        // are disabled as a whole. The row says which of the two states means locked.
        return readOnly ? locked->property("readOnly").toBool() : !locked->isEnabled();
    };
    show({sourced});
    QVERIFY(isLocked());
    show({plain});
    QVERIFY(!isLocked());
    // Locks again after the free block, so the state depends on the current block and not on the
    // order of visits.
    show({sourced});
    QVERIFY(isLocked());
    sourced->setDatabase(QString());
    // The block stays current and just its source has gone, so this slot has to work out the lock
    // anew without a change of base.
    m_panel->whenDatabaseSelected();
    QVERIFY(!isLocked());
}

void TestInspectorWidget::animationSource_data()
{
    QTest::addColumn<QString>("images");
    QTest::addColumn<QString>("label");
    // The suffix is compared with its case, so a.JSON is not taken for an animation file and
    // counts as a list of one frame.
    QTest::newRow("upper-case suffix") << "a.JSON" << "Converted frames: 1";
    // The frame count is the number of parts between line feeds. An empty text has one part, and
    // "a\nb\nc\n" in the next row has four, because the last feed is followed by an empty part.
    QTest::newRow("empty") << "" << "Converted frames: 1";
    QTest::newRow("trailing line feed") << "a\nb\nc\n" << "Converted frames: 4";
    QTest::newRow("lottie") << "a.json" << "Lottie Animation";
    QTest::newRow("gif") << "a.gif" << "Animated Gif";
}

void TestInspectorWidget::animationSource()
{
    QFETCH(QString, images);
    QFETCH(QString, label);
    CBlock *animation = Project::block(m_project->page(QStringLiteral("P1")), QStringLiteral("Animation"));
    animation->processor()->animationDelegate()->setImagesList(images);
    build();
    show({animation});
    QCOMPARE(control<QLabel>("labelCurrenAnimationSource")->text(), label);
}

void TestInspectorWidget::fileChoosers_data()
{
    QTest::addColumn<QByteArray>("button");
    // The type is written as a number, so the rows also hold the values of the QueriedFileType
    // enum in place; renumbering it would show here.
    QTest::addColumn<int>("type");
    QTest::newRow("3-D model") << QByteArray("delegateModel3DSelectFile") << 16;
    QTest::newRow("animation") << QByteArray("delegateAnimationSelectButton") << 19;
    QTest::newRow("audio") << QByteArray("delegateAudioSelectFileButton") << 20;
    QTest::newRow("pdf") << QByteArray("delegatePdfSelectPdfButton") << 21;
    QTest::newRow("pdf viewer") << QByteArray("pdfViewerDelegateSelectFile") << 22;
    QTest::newRow("diorama background") << QByteArray("delegateDioramaSelectBackgroundButton") << 23;
    QTest::newRow("diorama mask") << QByteArray("delegateDioramaSelectMaskButton") << 24;
    QTest::newRow("diffuse") << QByteArray("delegateModel3DSelectTextureDiffuse") << 28;
    QTest::newRow("normal") << QByteArray("delegateModel3DSelectTextureNormal") << 29;
    QTest::newRow("specular") << QByteArray("delegateModel3DSelectTextureSpecular") << 30;
}

void TestInspectorWidget::fileChoosers()
{
    QFETCH(QByteArray, button);
    QFETCH(int, type);
    CPage *page = m_project->page(QStringLiteral("P1"));
    CBlock *a = Project::block(page, QStringLiteral("Model3D"));
    CBlock *b = Project::block(page, QStringLiteral("Audio"));
    build();
    // The two selected blocks are of different kinds, and for many rows neither matches the
    // button. The request still names both paths, so the panel passes the selection on as it is.
    show({a, b});
    control<QAbstractButton>(button.constData())->click();
    QCOMPARE(m_host->files.browsed.size(), 1);
    QCOMPARE(m_host->files.browsed.first().type, type);
    QCOMPARE(m_host->files.browsed.first().paths, QStringList({a->path(), b->path()}));
}

void TestInspectorWidget::clearButtons_data()
{
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("index");
    QTest::newRow("web snapshot") << QByteArray("delegateWebClearSnapshot") << "Web" << 3;
    QTest::newRow("diorama mask") << QByteArray("mapMaskRemove") << "Diorama" << 9;
    QTest::newRow("diffuse") << QByteArray("delegateModel3DRemoveTextureDiffuse") << "Model3D" << 1;
    QTest::newRow("normal") << QByteArray("delegateModel3DRemoveTextureNormal") << "Model3D" << 2;
    QTest::newRow("specular") << QByteArray("delegateModel3DRemoveTextureSpecular") << "Model3D" << 3;
    QTest::newRow("button image") << QByteArray("delegateControlsRemoveButtonImage") << "Controls" << 11;
    QTest::newRow("selected image") << QByteArray("delegateControlsRemoveSelectedImage") << "Controls" << 12;
}

void TestInspectorWidget::clearButtons()
{
    QFETCH(QByteArray, button);
    QFETCH(QString, kind);
    QFETCH(int, index);
    CPage *page = m_project->page(QStringLiteral("P1"));
    CBlock *first = Project::block(page, kind);
    CBlock *second = Project::block(page, kind);
    build();
    show({first, second});
    // The command carries both paths and writes the value into both blocks when it is pushed,
    // because QUndoStack::push runs redo. The stack owns it from then on.
    auto *set = new CDelegatePropertyCommand({first->path(), second->path()}, first->delegateType());
    set->setPropertyValue(index, QStringLiteral("picture.png"));
    m_host->stack.push(set);
    QCOMPARE(first->delegate()->getProperty(index), QStringLiteral("picture.png"));
    // Clearing the stack does not undo anything, so the pictures stay and the count below starts
    // from zero.
    m_host->stack.clear();
    // The slot is called by its name, which needs no click on the button. Were there no such slot,
    // the call would fail and the count of entries below would stay 0.
    QMetaObject::invokeMethod(m_panel.get(), QByteArray("on_" + button + "_clicked").constData());
    // One entry for two blocks, so a single undo gives the picture back to both.
    QCOMPARE(m_host->stack.count(), 1);
    for (CBlock *block : {first, second})
        QCOMPARE(block->delegate()->getProperty(index), QString());
    m_host->stack.undo();
    QCOMPARE(first->delegate()->getProperty(index), QStringLiteral("picture.png"));
}

void TestInspectorWidget::itemMaps()
{
    CPage *page = m_project->page(QStringLiteral("P1"));
    CBlock *gallery = Project::block(page, QStringLiteral("Gallery"));
    CBlock *video = Project::block(page, QStringLiteral("Video"));
    CBlock *diorama = Project::block(page, QStringLiteral("Diorama"));
    build();
    show({gallery});
    control<QPushButton>("delegateGalleryAddItem")->click();
    show({video});
    control<QPushButton>("delegateVideoAddItem")->click();
    QCOMPARE(m_host->files.browsed.size(), 2);
    QCOMPARE(m_host->files.browsed.at(0).type, 13);
    QCOMPARE(m_host->files.browsed.at(0).paths, QStringList{gallery->path()});
    QCOMPARE(m_host->files.browsed.at(1).type, 18);

    show({diorama});
    control<QPushButton>("delegateDioramaAddItem")->click();
    // A diorama without a background image takes no item, so the first click changes nothing and
    // pushes no entry. The second click, after the image is set, adds one.
    QCOMPARE(m_host->stack.count(), 0);
    diorama->processor()->dioramaDelegate()->setBackgroundImage(QStringLiteral("back.png"));
    control<QPushButton>("delegateDioramaAddItem")->click();
    QCOMPARE(commandTexts(m_host->stack), QStringList{"Add text item on delegate"});
    CGenericMapModel *pins = diorama->processor()->mapModel();
    QCOMPARE(pins->count(), 1);
    // Columns 0 and 1 hold the new item's place, 0.5 each, and column 3 its text. A new item is
    // put there without asking the user.
    QCOMPARE(pins->getData(0, 0).toDouble(), 0.5);
    QCOMPARE(pins->getData(0, 1).toDouble(), 0.5);
    QCOMPARE(pins->getData(0, 3).toString(), QStringLiteral("Information"));

    // The URL dialog: an answer adds one image item, an empty one nothing.
    QString answer = QStringLiteral("http://h/a.png");
    // The hook holds a reference to the answer, so emptying the text between the two clicks
    // changes what the second dialog returns while both are accepted.
    CEditorHooks::setDialogHook([&answer](QDialog &dialog) {
        qobject_cast<QInputDialog *>(&dialog)->setTextValue(answer);
        return int(QDialog::Accepted);
    });
    show({gallery});
    // Cleared after the show so that the list below contains just what the two clicks pushed.
    m_host->stack.clear();
    control<QPushButton>("delegateGalleryAddUrl")->click();
    answer.clear();
    control<QPushButton>("delegateGalleryAddUrl")->click();
    // Exactly one text in the list proves both halves: the address added an item and the accepted
    // but empty answer added none.
    QCOMPARE(commandTexts(m_host->stack), QStringList{"Add image item on delegate"});
    QCOMPARE(gallery->processor()->mapModel()->getData(0, 4).toString(), QStringLiteral("http://h/a.png"));

    // "Remove all" removes the video's three items in one step.
    for (const char *file : {"a.mp4", "b.mp4", "c.mp4"}) {
        // Each item comes from a command of its own, which leaves three entries on the stack. They
        // are cleared below so that the removal can be counted by itself.
        auto *add = new CMapModelCommand(video->path());
        add->addImageItem(0.5, 0.5, QLatin1String(file));
        m_host->stack.push(add);
    }
    show({video});
    m_host->stack.clear();
    control<QPushButton>("delegateVideoRemoveAll")->click();
    // A single entry removes the three items, so the user gets them back with one undo.
    QCOMPARE(commandTexts(m_host->stack), QStringList{"Remove items on delegate"});
    QCOMPARE(video->processor()->mapModel()->count(), 0);
}

// The menu's "Icon" and the picker's "alarm": the selected-image button stores the icon.
void TestInspectorWidget::buttonIcon()
{
    CBlock *form = Project::block(m_project->page(QStringLiteral("P1")), QStringLiteral("Controls"));
    build();
    show({form});
    QStringList menuTexts;
    // Records the texts and picks the first action. The value(0) call gives null on an empty menu,
    // which counts as nothing chosen.
    CEditorHooks::setMenuHook([&menuTexts](QMenu &menu, const QPoint &) {
        for (QAction *action : menu.actions())
            menuTexts.append(action->text());
        return menu.actions().value(0);
    });
    CEditorHooks::setDialogHook([](QDialog &dialog) {
        // The picker is a table of icon names. Emitting cellClicked on the matching cell does what
        // a mouse click would, and accepting the dialog then confirms the choice.
        auto *table = dialog.findChild<QTableWidget *>();
        const QList<QTableWidgetItem *> found = table->findItems(QStringLiteral("alarm"), Qt::MatchExactly);
        if (!found.isEmpty())
            emit table->cellClicked(found.first()->row(), found.first()->column());
        return int(QDialog::Accepted);
    });
    control<QAbstractButton>("delegateControlsButtonSelectedImage")->click();
    QCOMPARE(menuTexts, QStringList({"Icon", "Image"}));
    QCOMPARE(m_host->stack.count(), 1);
    // An icon is stored as a text with the prefix "icon:", in the same property that otherwise
    // holds an image file. Property 12 belongs to the selected image, so the icon did not go to
    // the normal one.
    QCOMPARE(form->delegate()->getProperty(12), QStringLiteral("icon:alarm"));
    QCOMPARE(form->delegate()->propertyName(12), QStringLiteral("buttonSelectedImage"));

    // "Image" asks for the file of the image the menu was opened for.
    CEditorHooks::setMenuHook([](QMenu &menu, const QPoint &) { return menu.actions().value(1); });
    control<QAbstractButton>("delegateControlsButtonImage")->click();
    QCOMPARE(m_host->files.browsed.size(), 1);
    // The other image button was used this time, and the request is of the type that belongs to
    // it.
    QCOMPARE(m_host->files.browsed.first().type, 31);
}

void TestInspectorWidget::helpPages_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<QString>("page");
    QTest::newRow("table page") << "Table" << QByteArray("pushButtonInfo") << "widget/table.html";
    // Variables have no help page of their own, so the address ends after "/api/". That differs
    // from the "-" two rows below, which marks a button that opens nothing.
    QTest::newRow("variable page") << "VarString" << QByteArray("pushButtonInfo") << "";
    QTest::newRow("equalizer") << "Audio" << QByteArray("pushButtonInfoAudioEq") << "widget/audio.html#equalizer";
    QTest::newRow("unconnected") << "Table" << QByteArray("pushButtonInfoTablePath") << "-";
}

void TestInspectorWidget::helpPages()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, button);
    QFETCH(QString, page);
    CBlock *block = Project::block(m_project->page(QStringLiteral("P1")), kind);
    build();
    show({block});
    control<QAbstractButton>(button.constData())->click();
    // The dash is this table's own sign and is no part of an address.
    if (page == QLatin1String("-"))
        QVERIFY(m_host->helpUrls.isEmpty());
    else
        QCOMPARE(m_host->helpUrls, QStringList{CContentController::docsDomain() + "/api/" + page});
}

void TestInspectorWidget::tableLayoutAndPath()
{
    CBlock *table = Project::block(m_project->page(QStringLiteral("P1")), QStringLiteral("Table"));
    build();
    show({table});
    // Changing the box acts like a user's choice: the frames switch at once, without another
    // refresh of the panel, and the field table is refilled with the roles of the chat layout.
    control<QComboBox>("delegateTableLayoutType")->setCurrentIndex(CEnums::Chat);
    QVERIFY(!control("frameTableChat")->isHidden());
    QVERIFY(control("frameTableList")->isHidden());
    QVERIFY(!control("frameTableFields")->isHidden());
    QCOMPARE(rowTexts(control<QTableWidget>("tableItemFields"), 1).value(0), QStringLiteral("Message"));
    control<QComboBox>("delegateTableLayoutType")->setCurrentIndex(CEnums::Path);
    QVERIFY(!control("frameUserPath")->isHidden());
    // The presets fall into two sets by layout. Number 5 is offered for a path and number 1 is
    // hidden then, since it belongs to the list layout.
    QVERIFY(!control("pushButtonTemplate_5")->isHidden());
    QVERIFY(control("pushButtonTemplate_1")->isHidden());
    control<QAbstractButton>("delegateTablePathActivate")->click();
    // The announcement carries the id of the current table block and comes once per click.
    QCOMPARE(m_host->window.tablePaths, QList<uint>{table->id()});
}

// A folder with a file, a file in a sub-folder and a link to its parent becomes a new cache folder holding
// the two files; a cancelled dialog makes none.
void TestInspectorWidget::webArchive()
{
    QTemporaryDir source;
    QDir folder(source.path());
    QVERIFY(folder.mkpath(QStringLiteral("site/sub")));
    for (const char *name : {"site/index.html", "site/sub/style.css"}) {
        QFile file(folder.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    // The link inside the folder leads to the folder's own parent. A copy that followed it would
    // meet the folder again and not come to an end, so links have to be left out.
    QVERIFY(QFile::link(source.path(), folder.filePath(QStringLiteral("site/up"))));
    CBlock *web = Project::block(m_project->page(QStringLiteral("P1")), QStringLiteral("Web"));
    build();
    show({web});
    QString answer = folder.filePath(QStringLiteral("site"));
    // Answers just the question for an existing folder; a dialog of another kind would be treated
    // as cancelled. The answer is held by reference so that it can be emptied later.
    CEditorHooks::setFileDialogHook(
        [&answer](CEditorHooks::FileDialogKind kind, const QString &, const QString &, const QString &) {
            return kind == CEditorHooks::ExistingFolder ? answer : QString();
        });
    CAppPaths::init();
    QVERIFY(!CAppPaths::cachePath().isEmpty());
    QDir().mkpath(CAppPaths::cachePath());
    // The cache may hold folders of earlier runs, so the test counts what is added and not what is
    // there.
    const QStringList before = QDir(CAppPaths::cachePath()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    control<QAbstractButton>("delegateWebArchive")->click();
    const QString name = web->processor()->webDelegate()->webArchive();
    // The folder's name is 32 letters and digits. It contains no separator or dots, so joined to
    // the cache path it names a direct sub-folder.
    QVERIFY(QRegularExpression(QStringLiteral("^[A-Za-z0-9]{32}$")).match(name).hasMatch());
    // The two texts are joined without a slash, so cachePath has to end in one.
    QDir archive(CAppPaths::cachePath() + name);
    QVERIFY(archive.exists(QStringLiteral("index.html")));
    QVERIFY(archive.exists(QStringLiteral("sub/style.css")));
    QVERIFY(!QFileInfo::exists(archive.filePath(QStringLiteral("up"))));
    // Choosing an archive is not an undoable step: the delegate changes while the stack stays
    // empty.
    QCOMPARE(m_host->stack.count(), 0);
    QVERIFY(!control("delegateWebBlockTree")->isHidden());
    QVERIFY(control("delegateWebBlockValue")->isHidden());

    control<QAbstractButton>("delegateWebArchive")->click();
    const QString second = web->processor()->webDelegate()->webArchive();
    // The same source folder gives a new name the second time, so an archive is not written over
    // an older one.
    QVERIFY(second != name && second.size() == 32);
    answer.clear();
    control<QAbstractButton>("delegateWebArchive")->click();
    QCOMPARE(web->processor()->webDelegate()->webArchive(), second);
    // Two more folders than before: one per accepted dialog, none for the cancelled one, and the
    // first archive is still there after the second replaced it on the block.
    QCOMPARE(QDir(CAppPaths::cachePath()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), before.size() + 2);

    // A stored name that leaves the cache shows the address field and opens nothing.
    web->processor()->webDelegate()->setWebArchive(QStringLiteral("../outside"));
    show({web});
    QVERIFY(control("delegateWebBlockTree")->isHidden());
    QVERIFY(!control("delegateWebBlockValue")->isHidden());
}

void TestInspectorWidget::snapshotCrop_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<QSize>("project");
    QTest::addColumn<QSize>("view");
    QTest::addColumn<QSizeF>("block");
    QTest::addColumn<QRect>("crop");
    // The block measures 1920 * 0.5 * 0.5 = 480 by 1080 * 0.5 * 0.5 = 270 pixels on screen.
    // Centred in the view it starts at (1200 - 480) / 2 = 360 and (800 - 270) / 2 = 265.
    QTest::newRow("half scale") << 0.5 << QSize(1920, 1080) << QSize(1200, 800) << QSizeF(0.5, 0.5)
                                << QRect(360, 265, 480, 270);
    // The width is 1000 * 0.75 * 0.25 = 187.5 and becomes 187; the height is 225. The corner is at
    // 406.25 and 237.5, which become 406 and 237, so fractions are dropped and not rounded.
    QTest::newRow("cut toward zero") << 0.75 << QSize(1000, 600) << QSize(1000, 700) << QSizeF(0.25, 0.5)
                                     << QRect(406, 237, 187, 225);
}

void TestInspectorWidget::snapshotCrop()
{
    QFETCH(double, scale);
    QFETCH(QSize, project);
    QFETCH(QSize, view);
    QFETCH(QSizeF, block);
    QFETCH(QRect, crop);
    // The calculation is static and depends on its arguments alone, so this test needs neither a
    // panel nor a block.
    QCOMPARE(CInspectorWidget::snapshotCropRect(scale, project, view, block), crop);
}

void TestInspectorWidget::presets()
{
    CBlock *table = Project::block(m_project->page(QStringLiteral("P1")), QStringLiteral("Table"));
    build();
    show({table});
    // Reads one quantity at the five points of the path. The control names are put together from
    // point and suffix, so "Opacity" reads tableP1Opacity to tableP5Opacity.
    auto values = [this](const char *suffix) {
        QList<double> shown;
        for (int point = 1; point <= 5; ++point)
            shown.append(control(QStringLiteral("tableP%1%2").arg(point).arg(QLatin1String(suffix)).toLatin1().constData())
                             ->property("value")
                             .toDouble());
        return shown;
    };
    m_panel->whenSqlTemplateSelected(1);
    QCOMPARE(control<QComboBox>("delegateTableLayoutType")->currentText(), QStringLiteral("List"));
    QCOMPARE(control<QComboBox>("delegateTableDelegateOrientation")->currentText(), QStringLiteral("Horizontal"));
    QCOMPARE(control<QSpinBox>("delegateTableDelegateRows")->value(), 1);
    QCOMPARE(control<QSpinBox>("delegateTableDelegateCols")->value(), 3);
    QCOMPARE(values("Opacity"), QList<double>({1, 1, 1, 1, 1}));
    QCOMPARE(values("Order"), QList<double>({0, 1, 2, 1, 0}));
    for (const char *rotation : {"ZRot", "XRot", "YRot"})
        QCOMPARE(values(rotation), QList<double>({0, 0, 0, 0, 0}));
    // The preset reaches the block and not just the controls: property 16 holds the 3 shown as the
    // number of columns.
    QCOMPARE(table->delegate()->getProperty(16).toInt(), 3);
    const int afterFirst = m_host->stack.count();
    QVERIFY(afterFirst > 0);
    m_panel->whenSqlTemplateSelected(1);
    // Applying the same preset again changes no value and therefore adds no entry to the stack.
    QCOMPARE(m_host->stack.count(), afterFirst);

    m_panel->whenSqlTemplateSelected(7);
    QCOMPARE(control<QComboBox>("delegateTableLayoutType")->currentText(), QStringLiteral("Path"));
    // The path preset in between changed the layout and the points, so this shows that preset 1
    // writes its values in full and does not depend on what the controls held.
    m_panel->whenSqlTemplateSelected(1);
    QCOMPARE(values("Scale"), QList<double>({0, 1, 0.7, 0.5, 0}));

    // Any other number writes only the common values.
    control<QSpinBox>("delegateTablePathCount")->setValue(3);
    m_panel->whenSqlTemplateSelected(9);
    // The count was set to 3 and comes back as 5, so it belongs to the common values. The layout
    // is still the List from preset 1, because number 9 writes none of its own.
    QCOMPARE(control<QSpinBox>("delegateTablePathCount")->value(), 5);
    QCOMPARE(control<QComboBox>("delegateTableLayoutType")->currentText(), QStringLiteral("List"));
}

void TestInspectorWidget::groupSelection()
{
    CPage *first = m_project->page(QStringLiteral("P1"));
    CBlock *table = Project::block(first, QStringLiteral("Table"));
    CPage *second = m_project->page(QStringLiteral("P2"));
    CBase *a = Project::group(second, QStringLiteral("A"));
    CBase *b = Project::group(second, QStringLiteral("B"));
    auto *delegate = table->processor()->tableDelegate();
    // The ids are stored on the delegate before the panel exists, so the boxes can get them just
    // from the refresh. The two boxes point to different groups to show that they are not mixed
    // up.
    delegate->setTableSelectedGroup(int(a->id()));
    delegate->setTableSelectedGroupActive(int(b->id()));
    build();
    show({table});
    QCOMPARE(control<QComboBox>("delegateTableSelectedGroup")->currentText(), QStringLiteral("    A"));
    QCOMPARE(control<QComboBox>("delegateTableSelectedGroupActive")->currentText(), QStringLiteral("    B"));
    // An id that matches no listed group, as after a group's removal. The box falls back to its
    // first item, and showing this pushes nothing.
    delegate->setTableSelectedGroup(int(b->id()) + 1000);
    show({table});
    QCOMPARE(control<QComboBox>("delegateTableSelectedGroup")->currentText(), QStringLiteral("No group selected"));
    QCOMPARE(m_host->stack.count(), 0);

    // A chosen heading moves on to its first group.
    control<QComboBox>("delegateTableSelectedGroup")->setCurrentIndex(1);
    // Entry 1 is the heading P2. It is not a group, so the box moves on to entry 2, and the
    // delegate receives the id of A.
    QCOMPARE(control<QComboBox>("delegateTableSelectedGroup")->currentText(), QStringLiteral("    A"));
    QCOMPARE(delegate->tableSelectedGroup(), int(a->id()));
}

// The refresh of a table or camera block writes nothing to the others selected with it.
void TestInspectorWidget::selectionWritesNothing()
{
    CPage *page = m_project->page(QStringLiteral("P1"));
    CPage *groups = m_project->page(QStringLiteral("P2"));
    CBase *a = Project::group(groups, QStringLiteral("A"));
    CBlock *t1 = Project::block(page, QStringLiteral("Table"));
    CBlock *t2 = Project::block(page, QStringLiteral("Table"));
    CBlock *c1 = Project::block(page, QStringLiteral("Camera"));
    CBlock *c2 = Project::block(page, QStringLiteral("Camera"));
    // The first table has a group and the second has none. If the refresh's own change of the box
    // were taken for an edit, it would go to both selected tables and the second would show A.
    t1->processor()->tableDelegate()->setTableSelectedGroup(int(a->id()));
    build();
    // The two devices are put into the box by hand, so the test does not depend on cameras of the
    // machine it runs on.
    control<QComboBox>("delegateCameraDevice")->addItem(QStringLiteral("Front"), QStringLiteral("/dev/video0"));
    control<QComboBox>("delegateCameraDevice")->addItem(QStringLiteral("Back"), QStringLiteral("/dev/video1"));
    // The cameras hold different devices, and the first is the current one. The box has to show
    // "Back" for it while the second keeps "/dev/video0".
    c1->processor()->cameraDelegate()->setDeviceId(QStringLiteral("/dev/video1"));
    c2->processor()->cameraDelegate()->setDeviceId(QStringLiteral("/dev/video0"));
    show({t1, t2});
    show({c1, c2});
    QCOMPARE(control<QComboBox>("delegateCameraDevice")->currentText(), QStringLiteral("Back"));
    QCOMPARE(m_host->stack.count(), 0);
    QCOMPARE(t2->processor()->tableDelegate()->tableSelectedGroup(), 0);
    QCOMPARE(c2->processor()->cameraDelegate()->deviceId(), QStringLiteral("/dev/video0"));
    // A user's choice sets every selected camera.
    control<QComboBox>("delegateCameraDevice")->setCurrentIndex(0);
    QCOMPARE(c1->processor()->cameraDelegate()->deviceId(), QStringLiteral("/dev/video0"));
    // One entry covers both cameras, although the second already had the chosen device.
    QCOMPARE(m_host->stack.count(), 1);
}

void TestInspectorWidget::lottieFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QList<double>>("values");
    // The same 7, 8 and 9 that lottieFiles writes to the delegate beforehand as width, height and
    // frame rate. Finding them again means that nothing was taken from the file.
    const QList<double> untouched{7, 8, 9};
    QTest::newRow("lottie") << "a.json" << QByteArray(R"({"v":"5","fr":29.97,"ip":0,"op":60,"w":512,"h":256,"layers":[]})")
                            << "Lottie Animation" << QList<double>({512, 256, 29.97});
    // The composition's own members, wherever they stand and however they are spaced.
    QTest::newRow("height before a brace")
        << "a.json" << QByteArray(R"({"v":"5","fr":25,"ip":0,"op":10,"w":512,"layers":[],"h":256})")
        << "Lottie Animation" << QList<double>({512, 256, 25});
    QTest::newRow("key with a blank")
        << "a.json" << QByteArray(R"({"v":"5", "fr" : 1, "ip":0, "op":10, "w" :10, "h": 5, "layers":[]})")
        << "Lottie Animation" << QList<double>({10, 5, 1});
    // The asset has a width of 1 and a height of 2 and stands before the composition's own
    // members. A search for the first "w" in the text would take these instead of 640 and 480.
    QTest::newRow("an asset's size first")
        << "a.json"
        << QByteArray(R"({"v":"5","assets":[{"id":"p","w":1,"h":2,"layers":[]}],"fr":30,"ip":0,"op":10,)"
                      R"("w":640,"h":480,"layers":[]})")
        << "Lottie Animation" << QList<double>({640, 480, 30});
    // What does not load as an animation changes nothing.
    QTest::newRow("not an animation") << "a.json" << QByteArray(R"({"fr":25,"w":512,"h":256})")
                                      << "Lottie Animation" << untouched;
    // The content has the members of a proper animation, but a filler member as long as the limit
    // pushes the whole over it. Size alone is thus the reason for leaving the values untouched.
    QTest::newRow("larger than an animation may be")
        << "a.json"
        << QByteArray(R"({"v":"5","fr":25,"ip":0,"op":10,"w":512,"h":256,"layers":[],"x":")")
               + QByteArray(CLottieFile::maxBytes, 'x') + QByteArray(R"("})")
        << "Lottie Animation" << untouched;
    QTest::newRow("gif") << "b.gif" << QByteArray("GIF89a") << "Animated Gif" << untouched;
    // The suffix is compared with its case here too, so c.GIF is treated as converted frames and
    // the label shows the 12 names passed along.
    QTest::newRow("upper-case gif") << "c.GIF" << QByteArray("GIF89a") << "Converted frames: 12" << untouched;
}

void TestInspectorWidget::lottieFiles()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, label);
    QFETCH(QList<double>, values);
    // The values are read from the file itself, so it has to exist on disk; it is closed before
    // the signal so that its content is written out.
    QTemporaryDir folder;
    QFile file(folder.filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    CBlock *animation = Project::block(m_project->page(QStringLiteral("P1")), QStringLiteral("Animation"));
    CAnimationDelegate *delegate = animation->processor()->animationDelegate();
    delegate->setLottieWidth(7);
    delegate->setLottieHeight(8);
    delegate->setLottieFps(9);
    build();
    show({animation});
    QStringList frames;
    for (int frame = 0; frame < 12; ++frame)
        frames.append(QStringLiteral("f%1.png").arg(frame));
    // Plays the data processor's report that a file has been handled. It carries the file's name
    // and twelve frame names joined by line feeds; the name decides the label, and the frames
    // count just when it is neither kind of animation file.
    emit m_host->files.fileHashed(file.fileName(), frames.join(QLatin1Char('\n')));
    QCOMPARE(control<QLabel>("labelCurrenAnimationSource")->text(), label);
    QCOMPARE(QList<double>({double(delegate->lottieWidth()), double(delegate->lottieHeight()), delegate->lottieFps()}),
             values);
    // The values go straight to the delegate, so taking them from the file is no step the user can
    // undo.
    QCOMPARE(m_host->stack.count(), 0);
}

void TestInspectorWidget::mapViewDoubleClick()
{
    CBlock *gallery = Project::block(m_project->page(QStringLiteral("P1")), QStringLiteral("Gallery"));
    // Three items, so that row 2 is the last and differs from the first; a handler that ignored
    // the row would ask for the wrong one.
    for (const char *file : {"a.png", "b.png", "c.png"})
        gallery->processor()->mapModel()->addFileItem(QLatin1String(file));
    build();
    show({gallery});
    auto *view = control<CTableView>("delegateGalleryMapView");
    QVERIFY(view->model());
    emit view->doubleClicked(view->model()->index(2, 3));
    // Column 3 holds the item's text, which a double click leaves to the view. Column 4 holds the
    // file, and there it opens the file request.
    QVERIFY(m_host->files.browsed.isEmpty());
    emit view->doubleClicked(view->model()->index(2, 4));
    QCOMPARE(m_host->files.browsed.size(), 1);
    QCOMPARE(m_host->files.browsed.first().type, 13);
    // The path is the block's own with ":2" added, the item's row counted from 0. The plain block
    // path, as itemMaps sees it, asks for a new item instead.
    QCOMPARE(m_host->files.browsed.first().paths, QStringList{gallery->path() + ":2"});
}

void TestInspectorWidget::typeDependentControls()
{
    CPage *page = m_project->page(QStringLiteral("P1"));
    CBlock *form = Project::block(page, QStringLiteral("Controls"));
    CBlock *chart = Project::block(page, QStringLiteral("Charts"));
    build();
    show({form});
    // Made after show, so a type announced by the refresh is not counted and the one signal below
    // comes from the user's choice.
    QSignalSpy types(m_panel.get(), &CInspectorWidget::controlType);
    auto *type = control<QComboBox>("delegateControlsControlsType");
    type->setCurrentIndex(type->findText(QStringLiteral("Text field")));
    for (const char *shown : {"delegateControlsValue", "delegateControlsPlaceholderText", "delegateControlsInputMask",
                              "delegateControlsReadOnly", "delegateControlsSelectByMouse",
                              "delegateControlsInputValidator", "delegateControlsMaxTextLength"})
        QVERIFY2(!control(shown)->isHidden(), shown);
    // These belong to a button, the type the page shows at first, or to a slider; they have to
    // vanish as the text field's controls appear.
    for (const char *hidden : {"delegateControlsCheckable", "delegateControlsLabel", "sliderRangeFrame"})
        QVERIFY2(control(hidden)->isHidden(), hidden);
    QCOMPARE(types.count(), 1);
    QCOMPARE(types.first().first().toString(), QStringLiteral("Text field"));

    show({chart});
    auto *charts = control<QComboBox>("delegateChartsType");
    charts->setCurrentIndex(charts->findText(QStringLiteral("Scatter chart")));
    // A scatter chart has no line to give a width to. Going back to a line type shows the control
    // again, so hiding it is not final.
    QVERIFY(control("delegateChartsLineWidth")->isHidden());
    charts->setCurrentIndex(charts->findText(QStringLiteral("Spline chart")));
    QVERIFY(!control("delegateChartsLineWidth")->isHidden());
}

void TestInspectorWidget::recorderDefaults()
{
    CBlock *recorder = Project::block(m_project->page(QStringLiteral("P1")), QStringLiteral("Record"));
    CRecordDelegate *delegate = recorder->processor()->recordDelegate();
    build();
    auto *channels = control<QComboBox>("delegateRecordChannels");
    // Just the 2 is on the list of channels. The sample rate and the container are values that no
    // list is expected to offer.
    delegate->setChannels(2);
    delegate->setSampleRate(12345);
    delegate->setFileContainer(QStringLiteral("no such container"));
    show({recorder});
    // An unknown value leaves the box with no item chosen. Falling back to "Default" would show a
    // setting the block does not have, and the stored 12345 is checked to be still there.
    QCOMPARE(control<QComboBox>("delegateRecordFileContainer")->currentIndex(), -1);
    QCOMPARE(channels->currentText(), QStringLiteral("2"));
    QCOMPARE(control<QComboBox>("delegateRecordSampleRate")->currentIndex(), -1);
    QCOMPARE(delegate->sampleRate(), 12345);
    m_panel->setDefaultRecordDelegate();
    // The defaults -1, 0 and the empty text are the data of the first item in the three boxes, so
    // after this call each of them stands for "Default".
    QCOMPARE(delegate->channels(), -1);
    QCOMPARE(delegate->sampleRate(), 0);
    QCOMPARE(delegate->fileContainer(), QString());
    QCOMPARE(m_host->stack.count(), 0);
}

// A clicked line keeps its colour with alpha; filling the table wrote nothing to the model.
void TestInspectorWidget::chartLineKeepsAlpha()
{
    CBlock *chart = Project::block(m_project->page(QStringLiteral("P1")), QStringLiteral("Charts"));
    CChartModel *model = chart->processor()->chartModel();
    QVERIFY(model);
    model->setDefaultData();
    QVERIFY(model->rowCount() > 0);
    QStringList colors = model->colors();
    // The first two digits after the sign are the alpha, so this is a half-transparent red. A
    // colour without alpha would not show the loss this test looks for.
    colors[0] = QStringLiteral("#80ff0000");
    model->setColors(colors);
    build();
    // Made before show, so that it catches a write during the filling of the table.
    QSignalSpy changes(model, &CChartModel::colorsChanged);
    show({chart});
    QCOMPARE(changes.count(), 0);
    auto *lines = control<QTableWidget>("delegateChartsLineName");
    QCOMPARE(lines->rowCount(), model->rowCount());
    // Moves the current cell as a click would and runs the handler that shows the line's colour.
    // If the colour went through a format without alpha on its way back, the model would then hold
    // "#ff0000".
    lines->setCurrentCell(0, 0);
    QCOMPARE(model->colors().first(), QStringLiteral("#80ff0000"));
    QCOMPARE(m_host->stack.count(), 0);
}

// Supplies the program's main function for this class. The generated moc source has to be included
// after it, because classes with Q_OBJECT are declared in this source file and not in a header.
KESTROVA_WIDGETS_TEST_MAIN(TestInspectorWidget)

#include "tst_inspector_widget.moc"

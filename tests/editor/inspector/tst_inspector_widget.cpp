// The widget-settings panel on a stub editor host (offscreen): its meta-object and the connection by name,
// the control-to-model binders made from its table of pairs, the initial visibility, the option lists, the
// group lists and the field table of the table page, and user edits through the pairs on selected blocks.
#include "../editing/stubeditorhost.h"
#include "cabstractdelegate.h"
#include "cabstractgeneratedclasscommand.h"
#include "cbindingprocessor.h"
#include "cblock.h"
#include "ceditorbinder.h"
#include "ceditorutils.h"
#include "ciconedbutton.h"
#include "cinspectorwidget.h"
#include "cmagazine.h"
#include "cmessagelog.h"
#include "emitsignal.h"
#include "cpage.h"
#include "ctableview.h"
#include "widgetstestmain.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTranslator>

#include <map>
#include <memory>

// Qt's signal-spy hooks (exported by QtCore, used by its test library's signal dumper): they report every
// slot a signal reaches, so a test counts how often a connection delivers.
struct QSignalSpyCallbackSet
{
    typedef void (*BeginCallback)(QObject *caller, int signal_or_method_index, void **argv);
    typedef void (*EndCallback)(QObject *caller, int signal_or_method_index);
    BeginCallback signal_begin_callback, slot_begin_callback;
    EndCallback signal_end_callback, slot_end_callback;
};
void Q_CORE_EXPORT qt_register_signal_spy_callbacks(QSignalSpyCallbackSet *callback_set);

namespace {
// The stub host with a binding processor, a current block and the project's root.
class PanelHost : public StubEditorHost
{
public:
    CBindingProcessor processor;
    CBlock *current = nullptr;
    CMagazine *root = nullptr;

    CBindingProcessor *bindingProcessor() const override { return const_cast<CBindingProcessor *>(&processor); }
    CBlock *currentBlock() const override { return current; }
    CBase *currentBase() const override { return current; }
    CMagazine *magazine() const override { return root; }
};

// A registered project; blocks and groups are added where a test needs them.
struct Project
{
    CProject project{nullptr, true};

    CPage *page(const QString &title)
    {
        CPage *added = project.magazine()->createPage();
        added->setTitle(title);
        return added;
    }
    static CBlock *block(CBase *parent, const QString &kind)
    {
        return qobject_cast<CBlock *>(parent->createChild(CEnums::Block, kind));
    }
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
    static inline QObject *receiver = nullptr;
    static inline QHash<int, int> calls;

    static void begin(QObject *caller, int index, void **)
    {
        if (caller == receiver)
            ++calls[index];
    }
};

QStringList methodSignatures(const QMetaObject *meta, QMetaMethod::MethodType type)
{
    QStringList result;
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
    QStringList texts;
    for (const QVariant &value : values)
        texts.append(value.toString());
    return texts;
}

QStringList itemData(const QComboBox *combo)
{
    QVariantList values;
    for (int index = 0; index < combo->count(); ++index)
        values.append(combo->itemData(index));
    return asTexts(values);
}

QStringList rowTexts(const QTableWidget *table, int column)
{
    QStringList texts;
    for (int row = 0; row < table->rowCount(); ++row)
        texts.append(table->item(row, column) ? table->item(row, column)->text() : QString());
    return texts;
}

// Replaces the panel's texts of one context with fixed translations.
class FixedTranslator : public QTranslator
{
public:
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *disambiguation, int) const override
    {
        if (qstrcmp(context, "CInspectorWidget") != 0)
            return QString();
        if (qstrcmp(sourceText, "Default") == 0)
            return QStringLiteral("Standard");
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

QStringList commandTexts(const QUndoStack &stack)
{
    QStringList texts;
    for (int index = 0; index < stack.count(); ++index)
        texts.append(stack.text(index));
    return texts;
}
}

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
    void editsSelectedDelegatesOfKind();
    void chartTypeAndFingerprint();
    void programmaticChangesPushNothing();
    void passwordStaysOutOfUndoAndLog();

private:
    template<typename T = QWidget>
    T *control(const char *name) const
    {
        T *found = m_panel->findChild<T *>(QLatin1String(name));
        Q_ASSERT(found);
        return found;
    }
    void build();
    // Selects the blocks as the editor would; the first becomes the current block.
    void select(const QVector<CBlock *> &blocks);

    std::unique_ptr<Project> m_project;
    std::unique_ptr<PanelHost> m_host;
    std::unique_ptr<CInspectorWidget> m_panel;
};

void TestInspectorWidget::init()
{
    m_project = std::make_unique<Project>();
    m_host = std::make_unique<PanelHost>();
    m_host->root = m_project->project.magazine();
    CEditorBinder::m_editor = m_host.get();
    CBindingProcessor::setEditor(m_host.get());
}

void TestInspectorWidget::cleanup()
{
    m_panel.reset();
    CEditorBinder::m_editor = nullptr;
    CBindingProcessor::setEditor(nullptr);
    m_host.reset();
    m_project.reset();
}

void TestInspectorWidget::build()
{
    m_panel = std::make_unique<CInspectorWidget>(m_host.get(), IInspector::Widget, nullptr);
}

void TestInspectorWidget::select(const QVector<CBlock *> &blocks)
{
    m_host->blocks.clear();
    for (const CBlock *block : blocks)
        m_host->blocks.append(block->path());
    m_host->selection = m_host->blocks;
    m_host->current = blocks.isEmpty() ? nullptr : blocks.constFirst();
}

void TestInspectorWidget::metaObject()
{
    build();
    const QMetaObject *meta = m_panel->metaObject();
    QCOMPARE(methodSignatures(meta, QMetaMethod::Signal),
             QStringList({"openDatabase()", "openFontTab()", "resetWidget()", "controlType(QString)",
                          "openDatabaseConnection()"}));
    const QStringList slotList = methodSignatures(meta, QMetaMethod::Slot);
    QCOMPARE(slotList.size(), 78);
    QCOMPARE(slotList.filter(QRegularExpression("^on_")).size(), 47);
    for (const char *slot : {"setControlsText(double)", "whenSqlTemplateSelected(int)", "setupTableComboBox()",
                             "on_delegateTableSelectedGroup_currentIndexChanged(QString)",
                             "on_delegateChartsLineName_currentItemChanged(QTableWidgetItem*,QTableWidgetItem*)",
                             "whenFileHashed(QString,QString)", "wheMapViewCustomClicked(QModelIndex)",
                             "whenSelectedGroupChanged(int)"})
        QVERIFY2(slotList.contains(QLatin1String(slot)), slot);
    const QMetaMethod password = meta->method(meta->indexOfSlot("setControlsText(double)"));
    QCOMPARE(password.parameterNames(), QList<QByteArray>{"newIndex"});
}

// Each slot named after a control and a signal is reached exactly once per emission of that signal, and
// building the panel warns of no slot without its signal.
void TestInspectorWidget::connectsByNameOnce()
{
    {
        CMessageLog log;
        build();
        QVERIFY2(!CMessageLog::contains(QStringLiteral("No matching signal")),
                 qPrintable(CMessageLog::lines().join('\n')));
    }
    const QMetaObject *meta = m_panel->metaObject();
    // Qt keeps the pointer, not a copy, until it is unregistered.
    static QSignalSpyCallbackSet callbacks = {nullptr, &SlotCounter::begin, nullptr, nullptr};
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
        const int split = name.lastIndexOf(QLatin1Char('_'));
        QObject *sender = m_panel->findChild<QObject *>(name.mid(3, split - 3));
        QVERIFY2(sender, qPrintable(name));
        const QByteArray parameters = slot.methodSignature().mid(slot.methodSignature().indexOf('('));
        const QByteArray signature =
            QMetaObject::normalizedSignature(QByteArray(name.mid(split + 1).toLatin1() + parameters).constData());
        const int signalIndex = sender->metaObject()->indexOfSignal(signature.constData());
        QVERIFY2(signalIndex >= 0, signature.constData());
        SlotCounter::calls.remove(index);
        QVERIFY(KestrovaTest::emitWithDefaultArguments(sender, sender->metaObject()->method(signalIndex)));
        QVERIFY2(SlotCounter::calls.value(index) == 1,
                 qPrintable(name + QStringLiteral(" ran %1 times").arg(SlotCounter::calls.value(index))));
    }
    qt_register_signal_spy_callbacks(nullptr);
    SlotCounter::receiver = nullptr;
    QCOMPARE(byName, 47);
}

void TestInspectorWidget::bindersOfConstruction()
{
    build();
    QCOMPARE(m_host->processor.binders(CBindingProcessor::UiToModelBinding).size(), 296);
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
    QVERIFY(clear->isHidden());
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
    QVERIFY(control<QLineEdit>("delegateComponentName")->isReadOnly());
    QVERIFY(control<QPlainTextEdit>("delegateComponentTitle")->isReadOnly());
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
    QTest::newRow("chart types") << QByteArray("delegateChartsType") << QStringList() << "list"
                                 << QStringList({"0", "2", "1", "3", "4", "5", "6", "7", "8", "9"});
    QTest::newRow("frame rates") << QByteArray("delegateAnimationFrameRate")
                                 << QStringList({"Default", "1", "10", "24", "25", "30", "50", "60"}) << "list"
                                 << QStringList({"-1", "1", "10", "24", "25", "30", "50", "60"});
    QTest::newRow("legend") << QByteArray("delegateChartsLegendAlignment")
                            << QStringList({"Bottom", "Left", "Top", "Right"}) << "list"
                            << QStringList({"64", "1", "32", "2"});
    for (const char *name : {"delegateGalleryOrientation", "delegateTableDelegateOrientation",
                             "delegateControlsOrientation", "delegateCalendarOrientation"})
        QTest::newRow(name) << QByteArray(name) << orientations << "list" << QStringList({"1", "2"});
    QTest::newRow("map types") << QByteArray("delegateGoogleMapsMapType")
                               << QStringList({"Roadmap", "Satellite", "Hybrid", "Terrain"}) << "list"
                               << QStringList({"roadmap", "satellite", "hybrid", "terrain"});
    QTest::newRow("event fill") << QByteArray("delegateCalendarEventFill")
                                << QStringList({"Solid", "Border", "Dot"}) << "list"
                                << QStringList({"0", "1", "2"});
    QTest::newRow("layouts") << QByteArray("delegateTableLayoutType")
                             << QStringList({"Path", "List", "Table", "Chat", "Photo Grid", "Text Grid",
                                             "Photo with Text Grid", "Column", "Row", "Flow"})
                             << "list" << QStringList({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"});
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
        QCOMPARE(itemTexts(box).mid(0, texts.size()), texts);
        QCOMPARE(itemData(box).mid(0, values.size()), values);
        QCOMPARE(itemData(box).mid(values.size()), itemTexts(box).mid(texts.size()));
        return;
    }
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
    QCOMPARE(cameras->count(), 0);
    QVERIFY(!cameras->property(CEditorUtils::uiValuesList()).isValid());
    cameras->addItem(QStringLiteral("Front"), QStringLiteral("/dev/video0"));
    m_panel->setupCameraDevices();
    QCOMPARE(itemTexts(cameras), QStringList{"Front"});
}

void TestInspectorWidget::translatedLists()
{
    FixedTranslator translator;
    QCoreApplication::installTranslator(&translator);
    build();
    QCoreApplication::removeTranslator(&translator);
    for (const char *recorder : {"delegateRecordFileContainer", "delegateRecordSampleRate", "delegateRecordChannels"})
        QCOMPARE(control<QComboBox>(recorder)->itemText(0), QStringLiteral("Standard"));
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
    const QStringList ids = {"0", QString::number(a->id()), QString::number(a->id()), QString::number(b->id())};
    for (const char *name : {"delegateTableSelectedGroup", "delegateTableSelectedGroupActive"}) {
        const auto *box = control<QComboBox>(name);
        QCOMPARE(itemTexts(box), QStringList({"No group selected", "P2", "    A", "    B"}));
        QCOMPARE(asTexts(box->property(CEditorUtils::uiValuesList()).toList()), ids);
    }
    QCOMPARE(m_host->stack.count(), 0);

    CPage *third = m_project->page(QStringLiteral("P2"));
    CBase *d = Project::group(third, QStringLiteral("D"));
    m_panel->setupTableComboBox();
    const auto *box = control<QComboBox>("delegateTableSelectedGroupActive");
    QCOMPARE(itemTexts(box), QStringList({"No group selected", "P2", "    A", "    B", "P2", "    D"}));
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
    m_panel->setupTableItemFields(CEnums::Table);
    QCOMPARE(fields->rowCount(), formRows);

    select({table});
    table->setDbFieldName(QString());
    m_panel->setupTableItemFields(CEnums::Table);
    QCOMPARE(rowTexts(fields, 0), QStringList{"1"});
    QCOMPARE(rowTexts(fields, 1), QStringList{"item 1"});
    QCOMPARE(rowTexts(fields, 2), QStringList{""});
    QCOMPARE(fields->columnWidth(0), 30);

    table->setDbFieldName(QStringLiteral("x,,y"));
    m_panel->setupTableItemFields(CEnums::Table);
    QCOMPARE(rowTexts(fields, 2), QStringList({"x", "", "y"}));

    table->setDbFieldName(QStringLiteral("a,b"));
    m_panel->setupTableItemFields(CEnums::Chat);
    QCOMPARE(rowTexts(fields, 0), QStringList({"1", "2", "3", "4", "5", "6", "7"}));
    QCOMPARE(rowTexts(fields, 1), QStringList({"Message", "Date", "User name", "User id", "User photo",
                                               "Media url", "Media thumb url"}));
    QCOMPARE(rowTexts(fields, 2), QStringList({"a", "b", "<SELECT FIELD>", "<SELECT FIELD>", "<SELECT FIELD>",
                                               "<SELECT FIELD>", "<SELECT FIELD>"}));
    QCOMPARE(fields->item(1, 2)->background().style(), Qt::NoBrush);
    for (int row = 2; row < 7; ++row)
        QCOMPARE(fields->item(row, 2)->background().color(), QColor(Qt::red));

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
    QCOMPARE(pairs.size(), 296);
    QSet<QString> controls;
    std::map<int, std::unique_ptr<CBlock>> blocks;
    for (const CInspectorWidget::DelegateControlBinding &pair : pairs) {
        const QString where = QStringLiteral("%1/%2 %3").arg(pair.kind).arg(pair.index).arg(pair.control);
        QVERIFY2(pair.kind != CBlock::Pdf, qPrintable(where));
        std::unique_ptr<CBlock> &block = blocks[pair.kind];
        if (!block)
            block = std::make_unique<CBlock>(CBlock::DelegateEnum(pair.kind), nullptr);
        QVERIFY2(block->delegate(), qPrintable(where));
        QCOMPARE(block->delegate()->propertyName(pair.index), QString::fromLatin1(pair.property));
        QObject *found = m_panel->findChild<QObject *>(QLatin1String(pair.control));
        QVERIFY2(found, qPrintable(where));
        QVERIFY2(CEditorUtils::getValuePropertyName(found), qPrintable(where));
        QVERIFY2(!controls.contains(QLatin1String(pair.control)), qPrintable(where));
        controls.insert(QLatin1String(pair.control));
    }
}

// An edit reaches the delegates of the selected blocks of the control's kind, in one undo entry.
void TestInspectorWidget::editsSelectedDelegatesOfKind()
{
    CPage *page = m_project->page(QStringLiteral("P1"));
    CBlock *g1 = Project::block(page, QStringLiteral("Gallery"));
    CBlock *g2 = Project::block(page, QStringLiteral("Gallery"));
    CBlock *text = Project::block(page, QStringLiteral("Article"));
    build();
    select({g1, text, g2});
    const QStringList textBefore = allValues(text->delegate());
    const QString spacingBefore = g1->delegate()->getProperty(7);
    auto *spacing = control<QDoubleSpinBox>("delegateGallerySpacing");
    spacing->selectAll();
    QTest::keyClicks(spacing, QStringLiteral("0.3"));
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
    types->setCurrentIndex(types->findText(QStringLiteral("Spline chart")));
    QCOMPARE(chart->delegate()->getProperty(0), QStringLiteral("2"));

    const QString otherBefore = request->delegate()->getProperty(21);
    const int entries = m_host->stack.count();
    QTest::keyClicks(control<QPlainTextEdit>("httpSslFingerprint"), QStringLiteral("ab"));
    QVERIFY(m_host->stack.count() > entries);
    const auto *last = static_cast<const CAbstractGeneratedClassCommand *>(
        m_host->stack.command(m_host->stack.count() - 1));
    QCOMPARE(last->propertyIndex(), 11);
    QCOMPARE(request->delegate()->propertyName(11), QStringLiteral("httpSslFingerprintAllowed"));
    QCOMPARE(request->delegate()->getProperty(11), QStringLiteral("ab"));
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
    CEditorUtils::setPropertyValue(control("delegateGallerySpacing"), "value", 0.7);
    CEditorUtils::setPropertyValue(control("delegateGalleryShadow"), "checked",
                                   !control("delegateGalleryShadow")->property("checked").toBool());
    QCOMPARE(m_host->stack.count(), 0);

    select({pdf});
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
        CMessageLog log;
        QTest::keyClicks(control<QLineEdit>("httpRequestUserPassword"), QStringLiteral("s3cret"));
        QCOMPARE(request->delegate()->getProperty(10), QStringLiteral("s3cret"));
        texts = commandTexts(m_host->stack);
        m_host->stack.undo();
        m_host->stack.redo();
        QVERIFY(!CMessageLog::contains(QStringLiteral("s3c")));
    }
    QCOMPARE(texts.size(), 6);
    for (const QString &text : texts) {
        QVERIFY2(!text.contains(QLatin1String("s3")) && !text.endsWith(QLatin1String(": s")), qPrintable(text));
        QVERIFY(!text.isEmpty());
    }
    // A plain text field of the same page still shows its value in the entry.
    QTest::keyClicks(control<QLineEdit>("httpRequestUserName"), QStringLiteral("bob"));
    QVERIFY(m_host->stack.text(m_host->stack.count() - 1).contains(QLatin1String("bob")));
}

KESTROVA_WIDGETS_TEST_MAIN(TestInspectorWidget)

#include "tst_inspector_widget.moc"

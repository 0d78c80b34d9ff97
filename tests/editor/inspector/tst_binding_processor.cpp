// The binding processor with a stub editor: a control prepared once from the catalogue, the lists by
// lifetime and which change of the current object clears which, unknown lifetimes, the selection kinds, and
// a program fill against a user edit.
#include "stubeditorhost.h"
#include "cbindingprocessor.h"
#include "ceditorbinder.h"
#include "ceditorutils.h"
#include "tree/cmagazine.h"
#include "cmessagelog.h"
#include "tree/cpage.h"
#include "tree/cproject.h"
#include "widgetstestmain.h"

#include <QLabel>
#include <QMetaMethod>
#include <QObject>
#include <QSpinBox>

#include <memory>

// Checks how the binding processor ties controls to a project's properties and when it lets those
// ties go. Before each test a stub host, a project and a processor are made anew and the host is
// registered in two global pointers; afterwards everything is taken down in the opposite order.
// Most tests bind a spin box to the magazine's width, then look at the box, at the binder lists
// kept by lifetime, or at the commands counted by the host.
class TestBindingProcessor : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void preparedOnce();
    void listsClearedByTheirChange();
    void unknownType();
    void nothingBound_data();
    void nothingBound();
    void fillAndEdit();
    void threeSlots();

private:
    // A spin box that can show the project's sizes, whatever the catalogue's range will be.
    static std::unique_ptr<QSpinBox> sizeBox();

    // Declared in order of dependence: members are destroyed in reverse, so even without cleanup
    // the processor would go first and the host last.
    std::unique_ptr<StubEditorHost> m_host;
    std::unique_ptr<CProject> m_project;
    std::unique_ptr<CBindingProcessor> m_processor;
};

// QtTest runs this before each test function and again before each data row, so no row sees the
// binders or commands of the one before it.
void TestBindingProcessor::init()
{
    m_host = std::make_unique<StubEditorHost>();
    // Both globals borrow the host that the fixture owns. They are set before the project and the
    // processor are made, so code reached from those constructors already finds an editor.
    CEditorBinder::m_editor = m_host.get();
    IEditor::setInstance(m_host.get());
    m_project = std::make_unique<CProject>(nullptr, true);
    m_processor = std::make_unique<CBindingProcessor>();
}

void TestBindingProcessor::cleanup()
{
    // The processor goes while the magazine its binders were given still exists. The globals are
    // cleared before the host is deleted, so they do not dangle between two tests.
    m_processor.reset();
    m_project.reset();
    CEditorBinder::m_editor = nullptr;
    IEditor::setInstance(nullptr);
    m_host.reset();
}

std::unique_ptr<QSpinBox> TestBindingProcessor::sizeBox()
{
    auto box = std::make_unique<QSpinBox>();
    // A new QSpinBox runs from 0 to 99 and clamps what it is given, so a width of 1920 would show
    // as 99 without this.
    box->setRange(0, 100000);
    return box;
}

// The first binding gives the tool tip, range and caption; a second one elsewhere changes none of them.
void TestBindingProcessor::preparedOnce()
{
    CMagazine *magazine = m_project->magazine();
    magazine->setWidth(1920);
    auto box = sizeBox();
    QLabel label;
    QVERIFY(m_processor->bindProperty(magazine, CMagazine::RowWidth, box.get(),
                                      CBindingProcessor::CurrentBaseBinding, &label));
    // Nothing wrote to the box, so the value shows that binding a property also fills the control
    // from the model.
    QCOMPARE(box->value(), 1920);
    QCOMPARE(box->toolTip(), QStringLiteral("Screen width"));
    QCOMPARE(box->minimum(), 0);
    QCOMPARE(box->maximum(), 20000);
    QCOMPARE(label.text(), QStringLiteral("Width"));
    QVERIFY(box->property("has-tooltip-or-label").toBool());

    QLabel other;
    QVERIFY(m_processor->bindProperty(magazine, CMagazine::RowHeight, box.get(),
                                      CBindingProcessor::CurrentBaseBinding, &other));
    QCOMPARE(box->toolTip(), QStringLiteral("Screen width"));
    QCOMPARE(box->maximum(), 20000);
    QCOMPARE(other.text(), QString());
    // Skipping the preparation does not skip the binding: the same box now has two binders in this
    // list, one for the width and one for the height.
    QCOMPARE(m_processor->binders(CBindingProcessor::CurrentBaseBinding).size(), 2);
}

// Each change of the current object deletes its own list only; the lists kept for the processor's life stay.
void TestBindingProcessor::listsClearedByTheirChange()
{
    CMagazine *magazine = m_project->magazine();
    auto box = sizeBox();
    const int types[] = {CBindingProcessor::PermanentBinding, CBindingProcessor::CurrentBaseBinding,
                         CBindingProcessor::CurrentPagesContainerBinding,
                         CBindingProcessor::CurrentPageBinding};
    for (int type : types)
        QVERIFY(m_processor->bindProperty(magazine, CMagazine::RowWidth, box.get(),
                                          CBindingProcessor::BindingType(type)));
    QVERIFY(m_processor->bindUiValue(box.get(), magazine, CMagazine::RowWidth, 18));
    // The QPointer turns null when the binder is destroyed, which tells a deleted binder from one
    // merely taken off its list.
    QPointer<CEditorBinder> pageBinder = m_processor->binders(CBindingProcessor::CurrentPageBinding).value(0);

    m_processor->whenCurrentPageChanged();
    // No event loop runs between the call and this check, so the binder has to be deleted at once;
    // a deleteLater would still leave the pointer set.
    QVERIFY(!pageBinder);
    QVERIFY(m_processor->binders(CBindingProcessor::CurrentPageBinding).isEmpty());
    // The page list is empty by now, so the values 0 to 3 are the other four lifetimes, each still
    // holding its one binder.
    for (int type : {0, 1, 2, 3})
        QCOMPARE(m_processor->binders(CBindingProcessor::BindingType(type)).size(), 1);
    m_processor->whenCurrentPagesContainerChanged();
    m_processor->whenCurrentBaseChanged();
    QCOMPARE(m_processor->binders(CBindingProcessor::PermanentBinding).size(), 1);
    QCOMPARE(m_processor->binders(CBindingProcessor::UiToModelBinding).size(), 1);
    QVERIFY(m_processor->binders(CBindingProcessor::CurrentBaseBinding).isEmpty());
    QVERIFY(m_processor->binders(CBindingProcessor::CurrentPagesContainerBinding).isEmpty());
}

void TestBindingProcessor::unknownType()
{
    auto box = sizeBox();
    // The binder is made by hand because addBinder is to be given one directly. The processor
    // takes it over even when it cannot file it: it is deleted, not left to the caller.
    QPointer<CEditorBinder> binder = CEditorBinder::bindUiToStyles(box.get(), "value", 0);
    CMessageLog log;
    m_processor->addBinder(binder, CBindingProcessor::BindingType(5));
    QVERIFY(!binder);
    QCOMPARE(log.lines().filter(QStringLiteral("Unknown binding type 5")).size(), 1);
    for (int type = 0; type <= 4; ++type)
        QVERIFY(m_processor->binders(CBindingProcessor::BindingType(type)).isEmpty());
}

void TestBindingProcessor::nothingBound_data()
{
    // In the first two rows the control has a value property, so the selection kind is what stops
    // the binding. In the last row the control is a plain QObject without one.
    QTest::addColumn<bool>("valueProperty");
    QTest::addColumn<int>("kind");
    QTest::newRow("selection kind 4") << true << 4;
    QTest::newRow("selection kind -1") << true << -1;
    QTest::newRow("no value property") << false << 3;
}

void TestBindingProcessor::nothingBound()
{
    QFETCH(bool, valueProperty);
    QFETCH(int, kind);
    std::unique_ptr<QObject> control = valueProperty ? std::unique_ptr<QObject>(sizeBox())
                                                     : std::make_unique<QObject>();
    m_processor->bindSelectedItemsValue(control.get(), kind, 3);
    // A control without a value property is refused by the other ways of binding too. The two
    // calls that return a binder return null, so a caller has to expect that.
    if (!valueProperty) {
        m_processor->bindStyleValue(control.get(), 0);
        m_processor->bindStyleFontValue(control.get(), 0, 1);
        m_processor->bindDelegateValue(control.get(), 0, 1);
        QVERIFY(!m_processor->bindUiValue(control.get(), m_project->magazine(), CMagazine::RowWidth, 18));
        QVERIFY(!m_processor->bindProperty(m_project->magazine(), CMagazine::RowWidth, control.get(),
                                           CBindingProcessor::PermanentBinding));
    }
    for (int type = 0; type <= 4; ++type)
        QVERIFY(m_processor->binders(CBindingProcessor::BindingType(type)).isEmpty());
}

// A value the program writes into the control pushes nothing; the user's edit pushes one command.
void TestBindingProcessor::fillAndEdit()
{
    CMagazine *magazine = m_project->magazine();
    magazine->setWidth(1024);
    auto box = sizeBox();
    QVERIFY(m_processor->bindUiValue(box.get(), magazine, CMagazine::RowWidth, 18));
    // The two bindings work in opposite directions: the one above carries edits from the box to
    // the model, this one carries model changes back to the box.
    QVERIFY(m_processor->bindProperty(magazine, CMagazine::RowWidth, box.get(),
                                      CBindingProcessor::PermanentBinding));
    // Written through the utility, 800 stays in the box alone: the model keeps 1024 and no command
    // is pushed.
    CEditorUtils::setWidgetValue(box.get(), 800);
    QCOMPARE(box->value(), 800);
    QCOMPARE(m_host->commands, 0);
    QCOMPARE(magazine->width(), 1024);

    // A plain setValue emits the box's change signal just as typing does, so it counts as the
    // user's edit and goes through the command stack.
    box->setValue(1280);
    QCOMPARE(m_host->commands, 1);
    QCOMPARE(magazine->width(), 1280);
    m_host->stack.undo();
    QCOMPARE(magazine->width(), 1024);
    // The undo changes only the model; the box returns to 1024 through the property binding.
    QCOMPARE(box->value(), 1024);
}

void TestBindingProcessor::threeSlots()
{
    const QMetaObject &meta = CBindingProcessor::staticMetaObject;
    QStringList declared;
    // Starting at methodOffset leaves out the slots inherited from QObject. The meta-object keeps
    // the order of declaration, so the comparison fixes the order of the slots as well as their
    // signatures.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        if (meta.method(i).methodType() == QMetaMethod::Slot)
            declared.append(QString::fromLatin1(meta.method(i).methodSignature()));
    }
    QCOMPARE(declared, (QStringList{"whenCurrentBaseChanged()", "whenCurrentPagesContainerChanged()",
                                 "whenCurrentPageChanged()"}));
}

KESTROVA_WIDGETS_TEST_MAIN(TestBindingProcessor)
#include "tst_binding_processor.moc"

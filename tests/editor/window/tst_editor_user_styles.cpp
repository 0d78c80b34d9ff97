// The named styles of the application settings without a main window: CStyleSettings writing an object
// with its plugged objects and reading it back one step an object, and CUserStyleMenu's entries, its
// new-style question and the box of an entry, each answer by table row.
#include "cstylesettings.h"
#include "cuserstylemenu.h"
#include "ceditorhooks.h"
#include "styles/cstyle.h"
#include "styles/cstylemagazine.h"
#include "tree/cmagazine.h"
#include "tree/cproject.h"
#include "widgetstestmain.h"

#include <QAbstractButton>
#include <QMenu>
#include <QMessageBox>
#include <QSettings>
#include <QSignalSpy>

namespace {
// The object's plugged objects first, depth first, then the object: the order of the load steps.
void stepOrder(CAbstractGeneratedClass *object, QList<CAbstractGeneratedClass *> &order)
{
    for (const QString &name : object->pluggedObjectNames()) {
        if (CAbstractGeneratedClass *child = object->getPluggedObject(name))
            stepOrder(child, order);
    }
    order.append(object);
}

struct Step
{
    CAbstractGeneratedClass *object;
    QStringList texts;
};

// Every box's buttons are kept; the one with the text is clicked.
struct ClickingBoxes
{
    explicit ClickingBoxes(const QString &button)
    {
        CEditorHooks::setMessageBoxHook([this, button](QMessageBox &box) {
            for (QAbstractButton *candidate : box.buttons()) {
                texts.append(candidate->text());
                if (candidate->text() == button)
                    candidate->click();
            }
            return box.result();
        });
    }
    ~ClickingBoxes() { CEditorHooks::setMessageBoxHook({}); }
    QStringList texts;
};

QStringList entryNames(const QMenu &menu)
{
    QStringList names;
    for (const QAction *entry : menu.actions())
        names.append(entry->property("name").toString());
    return names;
}
}

class TestEditorUserStyles : public QObject
{
    Q_OBJECT

private slots:
    void init() { QSettings().clear(); }
    void cleanup() { CEditorHooks::setTextInputHook({}); }

    void writeAndReadObject();
    void styleGroups();
    void entriesOnce();
    void newStyle_data();
    void newStyle();
    void entryBox_data();
    void entryBox();
};

// The plugged objects go under "subgroup/name"; reading gives one step an object, plugged ones first, with
// the texts of the settings (a missing key keeps the object's own text).
void TestEditorUserStyles::writeAndReadObject()
{
    CProject project(nullptr, true);
    CStyle *style = project.magazine()->style();
    QVERIFY(!style->pluggedObjectNames().isEmpty());
    CStyleSettings::writeObject(style, QStringLiteral("style"), QStringLiteral("g"));
    const QString plugged = style->pluggedObjectNames().first();
    CAbstractGeneratedClass *child = style->getPluggedObject(plugged);
    QSettings settings;
    QVERIFY(settings.contains(QStringLiteral("g/style/") + style->propertyName(0)));
    const QString childKey = QStringLiteral("g/style/%1/%2").arg(plugged, child->propertyName(0));
    QVERIFY(settings.contains(childKey));
    settings.setValue(childKey, QStringLiteral("X"));
    settings.remove(QStringLiteral("g/style/") + style->propertyName(1));

    QList<Step> steps;
    CStyleSettings::readObject(style, QStringLiteral("style"), QStringLiteral("g"),
                               [&steps](CAbstractGeneratedClass *object, const QStringList &texts) {
                                   steps.append({object, texts});
                               });
    QList<CAbstractGeneratedClass *> order;
    stepOrder(style, order);
    QCOMPARE(steps.size(), order.size());
    for (int i = 0; i < steps.size(); ++i) {
        QCOMPARE(steps.at(i).object, order.at(i));
        QCOMPARE(steps.at(i).texts.size(), order.at(i)->propertiesCount());
    }
    const Step &childStep = steps.at(order.indexOf(child));
    QCOMPARE(childStep.texts.first(), QStringLiteral("X"));
    QCOMPARE(steps.last().texts.at(1), style->getProperty(1));
}

// A named style is its two subgroups; reading a name the settings lack gives no step.
void TestEditorUserStyles::styleGroups()
{
    CProject project(nullptr, true);
    CMagazine *magazine = project.magazine();
    int steps = 0;
    const CStyleSettings::LoadStep count = [&steps](CAbstractGeneratedClass *, const QStringList &) {
        ++steps;
    };
    CStyle *style = magazine->style();
    CStyleMagazine *magazineStyle = magazine->magazineStyle();
    QVERIFY(!CStyleSettings::readStyle(QStringLiteral("mine"), style, magazineStyle, count));
    QCOMPARE(steps, 0);
    CStyleSettings::writeStyle(QStringLiteral("mine"), magazine->style(), magazine->magazineStyle());
    QSettings settings;
    settings.beginGroup(QStringLiteral("mine"));
    QCOMPARE(settings.childGroups(), (QStringList{"magazineStyle", "style"}));
    settings.endGroup();
    QVERIFY(CStyleSettings::readStyle(QStringLiteral("mine"), style, magazineStyle, count));
    QList<CAbstractGeneratedClass *> order;
    stepOrder(magazine->style(), order);
    stepOrder(magazine->magazineStyle(), order);
    QCOMPARE(steps, order.size());
}

void TestEditorUserStyles::entriesOnce()
{
    QMenu menu;
    CUserStyleMenu styles(&menu, nullptr);
    styles.addEntry(QStringLiteral("a"));
    styles.addEntry(QStringLiteral("b"));
    styles.addEntry(QStringLiteral("a"));
    QCOMPARE(entryNames(menu), (QStringList{"a", "b"}));
    QCOMPARE(menu.actions().first()->text(), QStringLiteral("a"));
}

void TestEditorUserStyles::newStyle_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("saved");
    QTest::newRow("a usable name") << "mine" << true << true;
    QTest::newRow("cancelled") << "mine" << false << false;
    QTest::newRow("empty") << "" << true << false;
    QTest::newRow("a group path") << "a/b" << true << false;
    QTest::newRow("the editor's own group") << "Window" << true << false;
}

// A usable name is saved and gets its entry; any other answer changes nothing.
void TestEditorUserStyles::newStyle()
{
    QFETCH(QString, name);
    QFETCH(bool, ok);
    QFETCH(bool, saved);
    CEditorHooks::setTextInputHook(
        [name, ok](const QString &, const QString &, const QString &, bool *accepted) {
            *accepted = ok;
            return name;
        });
    QMenu menu;
    CUserStyleMenu styles(&menu, nullptr);
    QSignalSpy saves(&styles, &CUserStyleMenu::saveRequested);
    styles.askNewStyle();
    QCOMPARE(saves.count(), saved ? 1 : 0);
    QCOMPARE(entryNames(menu), saved ? QStringList{name} : QStringList());
    if (saved)
        QCOMPARE(saves.first().first().toString(), name);
}

void TestEditorUserStyles::entryBox_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("applies");
    QTest::addColumn<int>("saves");
    QTest::addColumn<bool>("groupKept");
    QTest::addColumn<bool>("entryKept");
    QTest::newRow("Apply") << "Apply" << 1 << 0 << true << true;
    QTest::newRow("Delete") << "Delete" << 0 << 0 << false << false;
    QTest::newRow("Save") << "Save" << 0 << 1 << false << true;
    QTest::newRow("Cancel") << "Cancel" << 0 << 0 << true << true;
}

// The box names the style; Delete and Save remove its group (Save has the window write it again), only
// Delete takes the entry away.
void TestEditorUserStyles::entryBox()
{
    QFETCH(QString, button);
    QFETCH(bool, groupKept);
    QFETCH(bool, entryKept);
    QSettings().setValue(QStringLiteral("mine/style/x"), 1);
    QMenu menu;
    CUserStyleMenu styles(&menu, nullptr);
    styles.addEntry(QStringLiteral("mine"));
    QSignalSpy applies(&styles, &CUserStyleMenu::applyRequested);
    QSignalSpy saves(&styles, &CUserStyleMenu::saveRequested);
    ClickingBoxes boxes(button);
    menu.actions().first()->trigger();
    QCOMPARE(boxes.texts, (QStringList{"Apply", "Delete", "Save", "Cancel"}));
    QTEST(int(applies.count()), "applies");
    QTEST(int(saves.count()), "saves");
    QCOMPARE(CStyleSettings::hasGroup(QStringLiteral("mine")), groupKept);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(entryNames(menu), entryKept ? QStringList{"mine"} : QStringList());

    // An entry whose name is not usable opens no box.
    boxes.texts.clear();
    styles.askAboutEntry(nullptr);
    QAction other(QStringLiteral("Window"));
    other.setProperty("name", QStringLiteral("Window"));
    styles.askAboutEntry(&other);
    QVERIFY(boxes.texts.isEmpty());
}

KESTROVA_WIDGETS_TEST_MAIN(TestEditorUserStyles)
#include "tst_editor_user_styles.moc"

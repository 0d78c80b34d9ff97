// The project root: its numbered properties, reset, default style, system text fonts, return to
// design values and the run-time services its timers and neighbours drive.
#include "utilities/cappaths.h"
#include "utilities/cenginecontext.h"
#include "tree/cblock.h"
#include "tree/cblockgroup.h"
#include "ccontentcontroller.h"
#include "chttptestserver.h"
#include "cdownloadmanager.h"
#include "tree/cmagazine.h"
#include "adaptors/cmagazinescriptadaptor.h"
#include "tree/cpage.h"
#include "adaptors/cpageitemscriptadaptor.h"
#include "adaptors/cpagescriptadaptor.h"
#include "tree/cpointersmodel.h"
#include "csignalrecorder.h"
#include "ctextformcases.h"
#include "styles/cstyle.h"
#include "styles/cstylemagazine.h"
#include "testmain.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QImage>
#include <QMetaProperty>
#include <QNetworkAccessManager>
#include <QScopeGuard>
#include <QSettings>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUrl>

#include <limits>

namespace {
using Selector = CObjectPropertySelector;

// A clock whose first reading is the last millisecond of a year and every later one the next year.
int clockReadings = 0;
// The counter tells the readings apart, so a test that uses this clock sets clockReadings to 0
// first and can afterwards read from it how often the clock was asked.
QDateTime clockAtMidnight()
{
    // The post-increment compares the count before this reading: the first call sees 0 and answers
    // 2026, the second sees 1 and answers 2027.
    return clockReadings++ == 0 ? QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59, 999))
                                : QDateTime(QDate(2027, 1, 1), QTime(0, 0));
}

// Switches the process-wide selector for one scope and back to design values at its end.
class SelectorScope
{
public:
    explicit SelectorScope(Selector::PropertyValueType type) { Selector::instance()->setType(type); }
    // Goes back to ActualValue and not to the type found on entry, so an inner scope would end the
    // script mode of an outer one. As a destructor it also runs when a failed QVERIFY leaves the
    // test early.
    ~SelectorScope() { Selector::instance()->setType(Selector::ActualValue); }
};

// A text that differs from the property's current value and is valid for its type.
QString otherValueText(CMagazine &root, int index)
{
    const QString current = root.getProperty(index);
    switch (root.propertyType(index)) {
    case QMetaType::Bool:
        return current == QLatin1String("true") ? QStringLiteral("false") : QStringLiteral("true");
    case QMetaType::Double:
        // A fixed text that does not look at the current value, so it differs only while no double
        // property has 0.5 as its design value.
        return QStringLiteral("0.5");
    case QMetaType::QString:
        return current + QStringLiteral("-changed");
    default:
        // Covers the remaining types, which are taken as whole numbers: 100 becomes 107, and a
        // text that is no number reads as 0 and becomes 7. The 64-bit step leaves room for
        // unsigned values above the int range.
        return QString::number(current.toLongLong() + 7);
    }
}

// One text per style in style number order, its parts joined as in "64/63/label" (size, weight,
// colour name). The first style has number 1, so the style with number n stands at place n - 1.
// Callers compare two such lists to see which styles a change touched.
QStringList allSystemFonts()
{
    QStringList result;
    for (int style = CContentController::SystemFontTitleLarge; style < CContentController::SystemFontStyleCount;
         ++style)
        result << CContentController::systemFont(style).join(QLatin1Char('/'));
    return result;
}

// Writes by property name through the numbered interface, so a data row can name the setting as
// text.
void setStyleSetting(CMagazine &root, const char *name, const QString &value)
{
    CStyleMagazine *settings = root.magazineStyle();
    // QVERIFY returns from this helper only. The test is marked as failed, but its caller carries
    // on with the next statement.
    QVERIFY(settings->setProperty(settings->propertyIndexByName(QLatin1String(name)), value));
}

// A real image and not just any bytes, because downloadFinished expects the suffix .png for a file
// whose name has none.
QByteArray pngBytes()
{
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// True only if the file opened and took all bytes; empty content counts as success, since 0 bytes
// written equal its size. The local QFile closes on return, so a caller can read or measure the
// file straight afterwards.
bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}
}

// Tests of the project root on its own, mostly with a fresh CMagazine per test. What outlasts a
// root is process-wide and shared by the tests: the property selector, the text styles in
// CContentController, the dark mode and colours in CEngineContext, the clock, and the stored
// settings. A test that changes one of them must put it back or set its own starting point. Each
// slot ending in _data fills the rows for the slot of the same name, which then runs once per row.
class TestProjectRoot : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void construction();
    void pageCount();
    void resetGivesEmptyProject();
    void resetInScriptModeKeepsDesignValues();
    void textForms_data();
    void textForms();
    void indexInterface_data();
    void indexInterface();
    void qtPropertiesFollowTheTable();
    void singleValuesSurviveReturnToDesign();
    void returnToDesignSignals();
    void defaultStyle_data();
    void defaultStyle();
    void defaultStyleInheritedAndRestored();
    void systemFontSizes_data();
    void systemFontSizes();
    void systemFontColours();
    void systemFontsChangeOnlyTheirRole_data();
    void systemFontsChangeOnlyTheirRole();
    void shortColourTable();
    void secondRootLeavesPresentation_data();
    void secondRootLeavesPresentation();
    void blockStylesAnnounceFonts();
    void scriptsActiveReachEveryObject();
    void magazineLoaded();
    void clockTicks();
    void clockTickAtMidnight();
    void onlineCheck_data();
    void onlineCheck();
    void destroyedWhileCheckOutstanding();
    void downloadProgressIsClamped();
    void downloadFinished_data();
    void downloadFinished();
    void pointerInput();
    void rotationBySensor_data();
    void rotationBySensor();
    void password();
    void fileToBase64();
};

// These names decide which store a plain QSettings() opens. They are set before the first test, so
// the address written for the online check and the one the root reads come from the same store.
void TestProjectRoot::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("KestrovaTest"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_project_root"));
}

// Runs after each test and each data row, failed ones too. That is what brings the selector back
// when a test that switches it by hand, such as returnToDesignSignals, stops halfway, and it keeps
// a test server's address from reaching the roots of later tests.
void TestProjectRoot::cleanup()
{
    Selector::instance()->setType(Selector::ActualValue);
    QSettings().remove(CMagazine::onlineCheckUrlKey);
}

void TestProjectRoot::construction()
{
    CMagazine root;
    QCOMPARE(root.pluggedObjectNames(),
             QStringList({"style", "magazineStyle", "scriptAdaptor", "databasesModel", "parse"}));
    // "script" and "settings" are second names for objects already held under scriptAdaptor and
    // magazineStyle; both names must lead to the same object.
    QCOMPARE(root.property("script").value<QObject *>(), root.property("scriptAdaptor").value<QObject *>());
    QCOMPARE(root.property("settings").value<QObject *>(), static_cast<QObject *>(root.magazineStyle()));
    QCOMPARE(root.firebaseAuth(), nullptr);
    QCOMPARE(root.firebaseStorage(), nullptr);
    QVERIFY(root.getFirebaseAuthToken().isEmpty() && root.mobileFirebaseUrl().isEmpty());
    QVERIFY(!root.userLocale().isEmpty());
    QVERIFY(!root.deviceId().isEmpty());
    // The identity is made once and read back afterwards.
    CMagazine other;
    QCOMPARE(other.deviceId(), root.deviceId());
    QCOMPARE(CMagazine::hashDeviceId(QStringLiteral("00:11:22:33:44:55")), root.deviceId());
    // A root is never copied as an object.
    QCOMPARE(root.clone(), nullptr);
}

// Pages are counted on all levels: two pages in the root and one inside the first make 3. The
// change signal belongs to a changed count, not to each recount.
void TestProjectRoot::pageCount()
{
    CMagazine root;
    QCOMPARE(root.pageCountAbs(), 0);
    // The two counts differ for an empty root, 1 here against 0 above, so one cannot stand in for
    // the other.
    QCOMPARE(root.countPages(), 1);
    QSignalSpy spy(&root, &CMagazine::pageCountAbsChanged);
    CPage *page = root.createPage();
    QCOMPARE(spy.count(), 1);
    // takeFirst also empties the spy, so the count at the end covers only what follows: one signal
    // for the sub-page and one for the second page.
    QCOMPARE(spy.takeFirst().first().toInt(), 1);
    page->createPage();
    root.createPage();
    QCOMPARE(root.pageCountAbs(), 3);
    root.updatePagesCount();
    // Neither call adds a signal, as the tree still holds 3 pages; the 5 passed here is not taken
    // as a new count.
    root.updatePagesModel(5);
    QCOMPARE(spy.count(), 2);
}

void TestProjectRoot::resetGivesEmptyProject()
{
    CMagazine root;
    CPage *page = root.createPage();
    page->createPage();
    root.setWidth(800);
    root.setVolume(10);
    root.setParticlesColor(QStringLiteral("#ff000000"));
    root.setVideoRenderer(QStringLiteral("DirectShow"));
    root.setShowCursor(false);
    root.setInactivity(99);
    root.setMagazineLoaded(true);
    root.setTitle(QStringLiteral("Old"));
    // Created after the pages, so its first record is the one the reset causes.
    QSignalSpy pages(&root, &CMagazine::pageCountAbsChanged);

    root.resetMagazine();

    QCOMPARE(root.childCount(), 0);
    QCOMPARE(root.pageCountAbs(), 0);
    // The count is announced as 0 during the reset, so listeners learn that the pages are gone
    // without asking.
    QCOMPARE(pages.first().first().toInt(), 0);
    QCOMPARE(root.countPages(), 1);
    QCOMPARE(root.width(), 1920);
    QCOMPARE(root.height(), 1080);
    QCOMPARE(root.volume(), 100);
    QCOMPARE(root.projectCacheSize(), 30);
    QCOMPARE(root.particlesSize(), 10);
    QCOMPARE(root.videoRenderer(), QStringLiteral("Wmf"));
    QCOMPARE(root.targetDevice(), QStringLiteral("Google Pixel <xxhdpi>"));
    QCOMPARE(root.particlesColor(), QStringLiteral("#44111111"));
    QVERIFY(root.showCursor() && root.isDownloadOverwrite() && root.isDownloadAddExstension());
    QVERIFY(root.isAsynchronous() && root.isRatioExpanded() && root.isRatioBackground() && root.isRatioFont());
    // Index 82 is the vertical anchors property, see the rows of indexInterface_data.
    QCOMPARE(root.getProperty(82), QStringLiteral("128"));
    // A new root has inactivity 0 and year 0 until its first tick (see clockTicks). A reset root
    // already shows the state after one tick: the 99 set above is gone, inactivity is 1 and the
    // year is filled in.
    QCOMPARE(root.inactivity(), 1);
    QCOMPARE(root.currentYear(), QDate::currentDate().year());
    QVERIFY(root.timeZone().isEmpty());
    QVERIFY(!root.magazineLoaded());
    QVERIFY(root.title().isEmpty());
    QCOMPARE(root.id(), 1u);
    QVERIFY(root.lastInteraction() > 0);
}

// Shows the two kinds of property side by side. Volume keeps a design value and a script value, so
// a reset in script mode writes 100 to the script value and the design value 50 is back
// afterwards. Width has one value for both modes, so the reset turns 640 into 1920 for good.
void TestProjectRoot::resetInScriptModeKeepsDesignValues()
{
    CMagazine root;
    root.setVolume(50);
    root.setWidth(640);
    {
        SelectorScope script(Selector::ScriptValue);
        root.resetMagazine();
        QCOMPARE(root.volume(), 100);
        QCOMPARE(root.width(), 1920);
    }
    QCOMPARE(root.volume(), 50);
    QCOMPARE(root.width(), 1920);
}

void TestProjectRoot::textForms_data()
{
    // addRows has to come first: it declares the columns, and the two rows below can only be added
    // to a table that has them.
    CTextFormCases::addRows(CMagazine(), {13, 34, 8, 4, 30, 90, 89});
    QTest::newRow("enum unchecked") << 66 << "7" << "7";
    QTest::newRow("alignment number") << 83 << "1" << "1";
}

void TestProjectRoot::textForms()
{
    CTextFormCases::verifyRow<CMagazine>();
}

// The rows sit on both sides of the places where the filter changes: 12 is filtered and 13 is not,
// 51 is and 52 is not, 105 is and 106 is not. 148 is the first index past the table. A property
// added in the middle shifts these numbers.
void TestProjectRoot::indexInterface_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("filtered");
    QTest::addColumn<int>("enumType");
    QTest::newRow("title") << 1 << false << int(CAbstractGeneratedClass::NoEnumType);
    QTest::newRow("last page variable") << 12 << true << int(CAbstractGeneratedClass::NoEnumType);
    QTest::newRow("first view setting") << 13 << false << int(CAbstractGeneratedClass::NoEnumType);
    QTest::newRow("system dark mode") << 51 << true << int(CAbstractGeneratedClass::NoEnumType);
    QTest::newRow("project dark mode") << 52 << false << int(CAbstractGeneratedClass::NoEnumType);
    QTest::newRow("orientation") << 66 << false << int(CAbstractGeneratedClass::EnumType);
    QTest::newRow("fill mode") << 81 << false << int(CAbstractGeneratedClass::EnumType);
    QTest::newRow("vertical anchors") << 82 << false << int(CAbstractGeneratedClass::NoEnumType);
    QTest::newRow("horizontal anchors") << 83 << false << int(CAbstractGeneratedClass::NoEnumType);
    QTest::newRow("last cloud variable") << 105 << true << int(CAbstractGeneratedClass::NoEnumType);
    QTest::newRow("first sensor") << 106 << false << int(CAbstractGeneratedClass::NoEnumType);
    QTest::newRow("beyond") << 148 << false << int(CAbstractGeneratedClass::NoEnumType);
}

// The first two checks use the row's data; the rest are the same for each row and pin the size of
// the table and its answers at and beyond its ends.
void TestProjectRoot::indexInterface()
{
    QFETCH(int, index);
    QFETCH(bool, filtered);
    QFETCH(int, enumType);
    CMagazine root;
    QCOMPARE(root.xmlFilterProperty(index), filtered);
    QCOMPARE(int(root.propertyEnumType(index)), enumType);

    QCOMPARE(root.propertiesCount(), 148);
    // The static lookup has no name for index 0, while the object answers "id" for it, so code
    // that needs the name of that index has to ask an object.
    QCOMPARE(CMagazine::staticPropertyName(0), QString());
    QCOMPARE(root.propertyName(0), QStringLiteral("id"));
    QCOMPARE(root.propertyName(147), QStringLiteral("timestamp"));
    // Past the end the type is -1 and the value an empty text, so a loop that runs one too far
    // gets an answer it can recognise.
    QCOMPARE(root.propertyType(148), -1);
    QCOMPARE(root.propertyType(90), int(QMetaType::UInt));
    QCOMPARE(root.getProperty(148), QString());
    // With true as second argument the key comes with its class name in front.
    QCOMPARE(root.propertyEnumKey(66, true), QStringLiteral("CMagazine::Both"));
    // Out of range: refused, nothing changes, nothing is announced.
    CSignalRecorder rec;
    // Without a list of names the recorder watches all signals of the root, so any announcement at
    // all would show up below.
    rec.watch(&root);
    QVERIFY(!root.setProperty(148, QStringLiteral("x")));
    QVERIFY(!root.setProperty(-1, QStringLiteral("x")));
    // In range with the current value: accepted, nothing announced.
    QVERIFY(root.setProperty(3, root.getProperty(3)));
    QVERIFY(rec.records().isEmpty());
}

// Ties the numbered table to the Qt properties, which must be declared in the same order.
// Inserting a property in one place only shifts all later pairs and fails here.
void TestProjectRoot::qtPropertiesFollowTheTable()
{
    CMagazine root;
    const QMetaObject *mo = root.metaObject();
    QCOMPARE(QString::fromLatin1(mo->property(mo->propertyOffset()).name()), QStringLiteral("pageCountAbs"));
    for (int i = 3; i < 148; ++i) {
        // Table index 2 is the first property the class declares itself, pageCountAbs, hence the -
        // 2: index 3 is found at offset + 1 and index 147 at offset + 145.
        const QMetaProperty p = mo->property(mo->propertyOffset() + i - 2);
        QCOMPARE(QString::fromLatin1(p.name()), root.propertyName(i));
        QVERIFY(p.hasNotifySignal());
        // Volume is the one property in this range that can be written through the Qt property
        // system; the others are changed through their setters or setProperty with an index.
        QCOMPARE(p.isWritable(), root.propertyName(i) == QLatin1String("volume"));
    }
    // indexOfSignal answers -1 for an unknown signature, so the comparison also fails if
    // timestampChanged is missing or has another parameter.
    QVERIFY(mo->indexOfSignal("timestampChanged(QString)") > mo->indexOfSignal("magazineLoadedChanged(bool)"));
}

// Goes through indexes 3 to 147: notes the design value, writes another one in script mode, and
// checks which of the two is left after the return. Properties with a separate script value show
// the design value again, the others keep what the script wrote.
void TestProjectRoot::singleValuesSurviveReturnToDesign()
{
    // Indexes of the properties that hold one value for both modes. The set must follow the table:
    // a property that is moved, or that gains a script value of its own, needs its number changed
    // or taken out here.
    const QSet<int> single = {13, 14, 15, 16, 52, 62, 63, 64, 69, 70, 71, 74, 75, 87, 88, 89, 90, 91, 93};
    CMagazine root;
    QStringList design, altered;
    for (int i = 3; i < 148; ++i)
        design << root.getProperty(i);
    {
        SelectorScope script(Selector::ScriptValue);
        // The loop starts at 3 while the lists start at 0, so index i is kept at place i - 3:
        // index 3 at 0, index 147 at 144. All loops here must keep the same start.
        for (int i = 3; i < 148; ++i) {
            altered << otherValueText(root, i);
            QVERIFY(root.setProperty(i, altered.last()));
            QCOMPARE(root.getProperty(i), altered.last());
        }
    }
    QStringList expected, actual;
    for (int i = 3; i < 148; ++i) {
        // The index is part of the text, so a failed comparison names the property and not just
        // its value.
        expected << QStringLiteral("%1=%2").arg(i).arg(single.contains(i) ? altered.at(i - 3) : design.at(i - 3));
        actual << QStringLiteral("%1=%2").arg(i).arg(root.getProperty(i));
    }
    // Compared as whole lists after all writes, so a setter that disturbs another property is
    // noticed too, not only one that loses its own value.
    QCOMPARE(actual, expected);
}

// Going back to design values must tell listeners about properties whose visible value changes,
// and about those alone. The design title is set first, in design mode, so that there is something
// to return to.
void TestProjectRoot::returnToDesignSignals()
{
    CMagazine root;
    root.setCurrentPageTitle(QStringLiteral("Design"));
    CSignalRecorder all;
    all.watch(&root);
    CSignalRecorder rec;
    rec.watch(&root, {"currentPageTitleChanged", "volumeChanged", "widthChanged", "heightChanged",
                      "projectNameChanged", "titleChanged"});
    QSignalSpy events(root.magazineScriptAdaptor(), &CScriptAdaptor::eventChanged);

    Selector::instance()->setType(Selector::ScriptValue);
    // Entering script mode announces nothing: at that moment the script values still equal the
    // design values.
    QVERIFY(all.records().isEmpty());
    root.setCurrentPageTitle(QStringLiteral("Script"));
    root.setVolume(40);
    root.setWidth(800);
    root.setHeight(600);
    root.setProjectName(QStringLiteral("Name"));
    // Drops the records made by the setters, so what follows comes from the switch back alone.
    rec.clear();
    events.clear();

    Selector::instance()->setType(Selector::ActualValue);
    // Title and volume go back from "Script" and 40 to "Design" and 100 and are announced in this
    // order with the design value. Width, height and project name keep their script value, so
    // nothing about them is sent.
    QCOMPARE(rec.records(), QStringList({"currentPageTitleChanged(Design)", "volumeChanged(100)"}));
    // The return is no event for scripts, although the property signals above are sent.
    QCOMPARE(events.count(), 0);
    QCOMPARE(root.width(), 800);
    QCOMPARE(root.projectName(), QStringLiteral("Name"));
}

// The column font chooses the object to ask, the style itself or its font. Each has its own
// numbering, so index 0 appears twice: the opacity in one and the family in the other.
void TestProjectRoot::defaultStyle_data()
{
    QTest::addColumn<bool>("font");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("expected");
    QTest::newRow("pageItemOpacity") << false << 0 << "1";
    QTest::newRow("pageItemBorderColor") << false << 1 << "separator";
    QTest::newRow("pageItemBackgroundMedia") << false << 9 << "";
    QTest::newRow("pageItemBackgroundFillMode") << false << 10 << "2";
    QTest::newRow("pageItemOverlayBlendMode") << false << 23 << "normal";
    QTest::newRow("pageItemToolbarHeight") << false << 37 << "0.1";
    QTest::newRow("controlButtonImageAlign") << false << 48 << "32";
    QTest::newRow("controlOverFontColor") << false << 57 << "secondaryLabel";
    QTest::newRow("controlInnerPadding") << false << 63 << "0.08";
    QTest::newRow("pageBackgroundMedia") << false << 65 << "";
    QTest::newRow("blockGroupScrollColor") << false << 73 << "separator";
    QTest::newRow("font family") << true << 0 << "Kestrova";
    QTest::newRow("font size") << true << 1 << "32";
    QTest::newRow("font color") << true << 2 << "#202020";
    QTest::newRow("font underline") << true << 3 << "Inherited";
    QTest::newRow("font weight") << true << 5 << "50";
    QTest::newRow("font horizontal") << true << 8 << "4";
    QTest::newRow("font vertical") << true << 9 << "128";
    QTest::newRow("font wrap") << true << 10 << "1";
    QTest::newRow("font system font") << true << 13 << "Inherited";
}

void TestProjectRoot::defaultStyle()
{
    QFETCH(bool, font);
    QFETCH(int, index);
    QFETCH(QString, expected);
    CMagazine root;
    // Both branches are cast to the common base because the conditional operator needs one type,
    // and getProperty by index is all the test uses.
    CAbstractGeneratedClass *target = font ? static_cast<CAbstractGeneratedClass *>(root.style()->font())
                                           : static_cast<CAbstractGeneratedClass *>(root.style());
    QCOMPARE(target->getProperty(index), expected);
}

void TestProjectRoot::defaultStyleInheritedAndRestored()
{
    CMagazine root;
    CPage *page = root.createPage();
    // The page has set nothing itself, so these values come from the root's default style.
    QCOMPARE(page->style()->pageBackgroundColorStr(), QStringLiteral("systemBackground"));
    QCOMPARE(page->style()->font()->familyStr(), QStringLiteral("Kestrova"));
    root.style()->setPageItemOpacityStr(QStringLiteral("0.5"));
    root.style()->font()->setUnderlineStr(QStringLiteral("true"));
    // The reset must also undo changes inside the font, an object of its own below the style.
    root.resetMagazine();
    QCOMPARE(root.style()->pageItemOpacityValue(), QStringLiteral("1"));
    QCOMPARE(root.style()->font()->underlineValue(), QStringLiteral("Inherited"));
}

// The expected size is the setting taken as a percentage of the longer side, so 5 gives 64 for
// 1280x800 and 40 for 799x800. Rounding adds a half and goes down: 1.5 becomes 2, 1.25 becomes 1,
// and -1.5 becomes -1, not -2. A result too large for int ends at 2147483647. The weight is passed
// on unrounded.
void TestProjectRoot::systemFontSizes_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("role");
    QTest::addColumn<QStringList>("expected");
    const int title = CContentController::SystemFontTitle;
    const int paragraph = CContentController::SystemFontParagraph;
    QTest::newRow("title 1280x800") << 1280 << 800 << "fontTitleSize" << "5" << title
                                    << QStringList({"64", "63", "label"});
    QTest::newRow("longer side is height") << 799 << 800 << "fontTitleSize" << "5" << title
                                           << QStringList({"40", "63", "label"});
    QTest::newRow("half rounds up") << 100 << 100 << "fontParagraphSize" << "1.5" << paragraph
                                    << QStringList({"2", "50", "label"});
    QTest::newRow("below half rounds down") << 100 << 100 << "fontParagraphSize" << "1.25" << paragraph
                                            << QStringList({"1", "50", "label"});
    QTest::newRow("negative half rounds up") << 100 << 100 << "fontParagraphSize" << "-1.5" << paragraph
                                             << QStringList({"-1", "50", "label"});
    QTest::newRow("huge size stays in range") << 100 << 100 << "fontParagraphSize" << "1e300" << paragraph
                                              << QStringList({"2147483647", "50", "label"});
    QTest::newRow("weight keeps its fraction") << 1000 << 100 << "fontParagraphWeight" << "62.5" << paragraph
                                               << QStringList({"26", "62.5", "label"});
}

void TestProjectRoot::systemFontSizes()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QString, setting);
    QFETCH(QString, value);
    QFETCH(int, role);
    QFETCH(QStringList, expected);
    CMagazine root;
    root.setWidth(width);
    root.setHeight(height);
    // Comes after both sides are set. Nothing here calls updateFontSettings, so writing the
    // setting must itself bring the styles up to date.
    setStyleSetting(root, qPrintable(setting), value);
    QCOMPARE(CContentController::systemFont(role), expected);
}

void TestProjectRoot::systemFontColours()
{
    CMagazine root;
    // The styles live in CContentController and may still be those of an earlier test's root; this
    // call fills them from the new one.
    root.updateFontSettings();
    QStringList colours;
    for (int style = CContentController::SystemFontTitleLarge; style < CContentController::SystemFontStyleCount;
         ++style)
        colours << CContentController::systemFont(style).value(2);
    // In style number order: title large, title, paragraph, paragraph serif, link, secondary, caption, action.
    QCOMPARE(colours, QStringList({"label", "label", "label", "label", "link", "secondaryLabel", "tertiaryLabel",
                                   "tertiaryLabel"}));
}

void TestProjectRoot::systemFontsChangeOnlyTheirRole_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<int>("role");
    QTest::newRow("link weight") << "fontLinkWeight" << int(CContentController::SystemFontLink);
    QTest::newRow("paragraph serif size") << "fontParagraphSerifSize"
                                          << int(CContentController::SystemFontParagraphSerif);
    QTest::newRow("title large size") << "fontTitleLargeSize" << int(CContentController::SystemFontTitleLarge);
}

// Compares all styles before and after one setting changes. The changed style is copied into the
// expected list, so the final comparison is about the others staying as they were.
void TestProjectRoot::systemFontsChangeOnlyTheirRole()
{
    QFETCH(QString, setting);
    QFETCH(int, role);
    CMagazine root;
    // Makes the starting list belong to this root; without it, styles left by an earlier test
    // would count as changes.
    root.updateFontSettings();
    QStringList expected = allSystemFonts();
    setStyleSetting(root, qPrintable(setting), QStringLiteral("11"));
    const QStringList after = allSystemFonts();
    // Needed because the next line copies the new value: a setting without effect would otherwise
    // pass. It also means that 11 must not be the default of any setting in the rows.
    QVERIFY(after.at(role - 1) != expected.at(role - 1));
    expected[role - 1] = after.at(role - 1);
    QCOMPARE(after, expected);
}

// A colour table with two entries, parted by "|", each a name and two colours. Styles whose colour
// name has no entry (tertiaryLabel for captions, link for links) get an empty name, but their list
// keeps its three parts, so readers of place 2 need no size check. The style carries the name and
// not a colour, so #1 and #2 do no harm here.
void TestProjectRoot::shortColourTable()
{
    CMagazine root;
    root.magazineStyle()->setSystemColors(QStringLiteral("label;#ff000000;#ffffffff|secondaryLabel;#1;#2"));
    QCOMPARE(CContentController::systemFontTitle().value(2), QStringLiteral("label"));
    QCOMPARE(CContentController::systemFontSecondary().value(2), QStringLiteral("secondaryLabel"));
    QCOMPARE(CContentController::systemFontCaption().value(2), QString());
    QCOMPARE(CContentController::systemFontLink().value(2), QString());
    QCOMPARE(CContentController::systemFontLink().size(), 3);
}

// Each value must differ from the default, as the last comparison expects a visible change once
// the registered root gets it.
void TestProjectRoot::secondRootLeavesPresentation_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("value");
    QTest::newRow("dark mode on") << "darkMode" << "2";
    QTest::newRow("system colours") << "systemColors" << "systemBackground;#ff102030;#ff405060";
    QTest::newRow("title size") << "fontTitleSize" << "11";
}

// A second root beside the registered one (as the editor's import holds) changes neither the dark mode,
// the system colours nor the text styles the shown project is drawn with; the registered root does.
void TestProjectRoot::secondRootLeavesPresentation()
{
    QFETCH(QString, setting);
    QFETCH(QString, value);
    // Puts all the shared state into one list of texts, so that one comparison covers dark mode,
    // background colour and text styles together.
    const auto presentation = [] {
        return QStringList{QString::number(CEngineContext::systemDarkMode()),
                           CEngineContext::systemColor(QStringLiteral("systemBackground"))}
               + allSystemFonts();
    };
    CMagazine shown;
    shown.updateFontSettings();
    CEngineContext::setMagazine(&shown);
    // Declared after shown and therefore run before shown is destroyed, also when a check fails:
    // the context does not keep a pointer to a root that is gone.
    const auto unregister = qScopeGuard([] { CEngineContext::setMagazine<CMagazine>(nullptr); });
    const QStringList before = presentation();
    {
        CMagazine second;
        setStyleSetting(second, qPrintable(setting), value);
        second.darkModeActive(true, true);
        QCOMPARE(presentation(), before);
    }
    // Asked again after the second root is destroyed, since its destructor must not touch the
    // shared state either.
    QCOMPARE(presentation(), before);
    setStyleSetting(shown, qPrintable(setting), value);
    QVERIFY(presentation() != before);
    // Called while shown is still registered, because a root that is not would leave the shared
    // dark mode as it is.
    shown.darkModeActive(false, true);
}

// Places one block inside a group and one on a sub-page, then recomputes the fonts. The walk must
// reach blocks at both depths and signal each of them once, and pass through groups and pages
// without a signal from their styles.
void TestProjectRoot::blockStylesAnnounceFonts()
{
    CMagazine root;
    CPage *page = root.createPage();
    // Created without a parent; insertChild hands the object to the tree, which deletes it, so the
    // test does not.
    auto *group = new CBlockGroup(nullptr);
    page->insertChild(group, -1);
    auto *inner = new CBlock(CBlock::Article, nullptr);
    group->insertChild(inner, -1);
    auto *outer = new CBlock(CBlock::Article, nullptr);
    page->createPage()->insertChild(outer, -1);
    QSignalSpy innerSpy(inner->style(), &CStyle::currentOsChanged);
    QSignalSpy outerSpy(outer->style(), &CStyle::currentOsChanged);
    QSignalSpy groupSpy(group->style(), &CStyle::currentOsChanged);
    QSignalSpy pageSpy(page->style(), &CStyle::currentOsChanged);
    root.updateFontSettings();
    QCOMPARE(innerSpy.count(), 1);
    QCOMPARE(outerSpy.count(), 1);
    QCOMPARE(groupSpy.count(), 0);
    QCOMPARE(pageSpy.count(), 0);
}

// The switch on the root is passed down through page and group to the block, in both directions.
// The block in the group is the deepest object, so it shows that the walk does not end at the
// page's direct children.
void TestProjectRoot::scriptsActiveReachEveryObject()
{
    CMagazine root;
    CPage *page = root.createPage();
    auto *group = new CBlockGroup(nullptr);
    page->insertChild(group, -1);
    auto *inner = new CBlock(CBlock::Article, nullptr);
    group->insertChild(inner, -1);
    root.setScriptsActive(true);
    QVERIFY(root.magazineScriptAdaptor()->isActive());
    QVERIFY(page->scriptAdaptor()->isActive());
    QVERIFY(inner->scriptAdaptor()->isActive());
    root.setScriptsActive(false);
    QVERIFY(!inner->scriptAdaptor()->isActive());
    QVERIFY(!root.magazineScriptAdaptor()->isActive());
}

void TestProjectRoot::magazineLoaded()
{
    CMagazine root;
    QVERIFY(QDir().mkpath(CAppPaths::downloadsPath()));
    // Written after the root was built, so a count taken in the constructor would miss it.
    QVERIFY(writeFile(CAppPaths::downloadsPath() + QStringLiteral("loaded.bin"), "x"));
    QSignalSpy spy(&root, &CMagazine::magazineLoadedChanged);
    root.setMagazineLoaded(true);
    // The second call changes nothing and must stay silent; listeners may start work on this
    // signal that is meant to run once.
    root.setMagazineLoaded(true);
    QCOMPARE(spy.count(), 1);
    // Compared with the folder itself and not with 1, because other files may already lie there.
    QCOMPARE(root.downloadsCount(), QDir(CAppPaths::downloadsPath()).entryList(QDir::Files).size());
    QVERIFY(root.downloadsCount() >= 1);
    // The folder is not a temporary one, so the file would stay for later runs.
    QFile::remove(CAppPaths::downloadsPath() + QStringLiteral("loaded.bin"));
}

// Runs on the real timer. The checks before the wait hold because no event loop has run since the
// root was built, so no tick can have come in yet.
void TestProjectRoot::clockTicks()
{
    CMagazine root;
    // Until the first tick only the clock texts are filled.
    QVERIFY(!root.timeString().isEmpty());
    QVERIFY(!root.dateString().isEmpty());
    QCOMPARE(root.currentYear(), 0);
    QCOMPARE(root.timeNumber(), 0);
    QCOMPARE(root.inactivity(), 0);
    // Each tick adds one to inactivity, so 2 means that the timer repeats and does not fire just
    // once.
    QTRY_VERIFY_WITH_TIMEOUT(root.inactivity() >= 2, 10000);
    QVERIFY(root.currentYear() >= 2024);
    QVERIFY(root.timeNumber() > 0);
    // The day with a leading zero: on the 7th the text is "07" and reads as 7 again.
    QCOMPARE(root.currentDayZero().size(), 2);
    QCOMPARE(root.currentDayZero().toInt(), root.currentDay());
}

// Every clock value of one tick comes from one reading, even when midnight passes during the tick.
void TestProjectRoot::clockTickAtMidnight()
{
    CMagazine root;
    CMagazine::setClock(&clockAtMidnight);
    // Set after the root is built, so readings made during construction do not count. No event
    // loop runs before the call below, so the root's own timer cannot add one either.
    clockReadings = 0;
    // The slot is called by name through the meta object, so renaming it is noticed here, when the
    // test runs, and not by the compiler.
    QVERIFY(QMetaObject::invokeMethod(&root, "onInactivityTimerShot"));
    // The clock is set for all roots, so the real one goes back in before the checks, any of which
    // may end the test.
    CMagazine::setClock(nullptr);
    // A second reading would have answered 1 January 2027 and mixed the two years in one tick.
    QCOMPARE(clockReadings, 1);
    QCOMPARE(root.currentYear(), 2026);
    QCOMPARE(root.currentMonth(), 12);
    QCOMPARE(root.currentDay(), 31);
    // Days count from Monday as 1, and 31 December 2026 is a Thursday.
    QCOMPARE(root.currentDayOfWeek(), 4);
    QCOMPARE(root.currentDayZero(), QStringLiteral("31"));
    QCOMPARE(root.dateString(), QStringLiteral("2026-12-31"));
    QCOMPARE(root.timeString(), QStringLiteral("23:59:59"));
    QCOMPARE(root.dateTime(), QStringLiteral("2026-12-31 23:59:59"));
    QCOMPARE(root.dateTimeUtc(), QStringLiteral("2026-12-31 23:59:59")); // TZ=UTC
    // The 999 milliseconds of the reading are cut off, not rounded up to the next second.
    QCOMPARE(root.timeNumber(), int(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59)).toSecsSinceEpoch()));
    QCOMPARE(root.currentMonthName(), QLocale::system().monthName(12, QLocale::LongFormat));
    QCOMPARE(root.currentDayOfWeekName().mid(1), QLocale::system().dayName(4).mid(1)); // first letter capital
}

// A server that answers with an error counts as offline, although it was reached. Without an
// address no request is made and the root stays offline.
void TestProjectRoot::onlineCheck_data()
{
    QTest::addColumn<bool>("configured");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("online");
    QTest::newRow("answered") << true << 200 << true;
    QTest::newRow("server error") << true << 500 << false;
    QTest::newRow("no address") << false << 200 << false;
}

void TestProjectRoot::onlineCheck()
{
    QFETCH(bool, configured);
    QFETCH(int, status);
    QFETCH(bool, online);
    CHttpTestServer server;
    QVERIFY(server.start());
    server.setReply(status, QByteArray());
    // Must be stored before the root is built, because the root starts its check while it is being
    // constructed.
    if (configured)
        QSettings().setValue(CMagazine::onlineCheckUrlKey, server.url());
    CMagazine root;
    QSignalSpy onlineStatus(root.magazineScriptAdaptor(), &CMagazineScriptAdaptor::eventOnlineStatus);
    // checkRequest is true as long as an answer is awaited. Without an address it is false from
    // the start, and the wait below ends at once.
    QCOMPARE(root.checkRequest(), configured);
    QTRY_VERIFY_WITH_TIMEOUT(!root.checkRequest(), 20000);
    QCOMPARE(root.isOnline(), online);
    // The event reports a change to online. A root that starts offline and stays so sends none.
    QCOMPARE(onlineStatus.count(), online ? 1 : 0);
    QCOMPARE(server.requests(), configured ? QStringList({"GET /"}) : QStringList());
}

void TestProjectRoot::destroyedWhileCheckOutstanding()
{
    QTcpServer silent; // accepts connections and never answers
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    const QString url = QStringLiteral("http://127.0.0.1:%1/").arg(silent.serverPort());
    QSettings().setValue(CMagazine::onlineCheckUrlKey, url);
    // On the heap, so that it can be destroyed in the middle of the request.
    auto *root = new CMagazine;
    QPointer<CMagazine> instance(root);
    // The network manager is a child of the root and is deleted with it, which is what ends the
    // request.
    auto *network = root->findChild<QNetworkAccessManager *>();
    QVERIFY(network);
    int replies = 0;
    connect(network, &QNetworkAccessManager::finished, this, [&replies] { ++replies; });
    QSignalSpy online(root, &CMagazine::isOnlineChanged);
    QVERIFY(root->checkRequest());
    QTRY_VERIFY(silent.hasPendingConnections());
    QTcpSocket *peer = silent.nextPendingConnection();
    // Waits for the bytes of the request and not just the connection, so the root is destroyed
    // while an answer is really due.
    QTRY_VERIFY(peer->bytesAvailable() > 0);

    delete root;
    QVERIFY(instance.isNull());
    // The request goes with the root: its connection is closed and no answer reaches anyone.
    QTRY_COMPARE(peer->state(), QAbstractSocket::UnconnectedState);
    // Gives late events a chance to arrive, so that the two zero counts below mean something.
    QTest::qWait(50);
    QCOMPARE(replies, 0);
    QCOMPARE(online.count(), 0);
}

// Sizes come in as 64-bit numbers while the root's properties are int. Along the way the status is
// checked too: 1 while data arrives, 3 after an error.
void TestProjectRoot::downloadProgressIsClamped()
{
    CMagazine root;
    // The project root's downloads are the io layer's manager, made through the factory it sets.
    auto *manager = qobject_cast<CDownloadManager *>(root.downloadManager());
    QVERIFY(manager);
    QSignalSpy progress(root.magazineScriptAdaptor(), &CMagazineScriptAdaptor::eventDownloadProgress);
    // 5000000000 does not fit an int and is held at 2147483647 where a plain cast would give some
    // other number. A total of -1 is passed on, and progress then stays 0, as there is nothing to
    // divide by.
    manager->reportProgress(QStringLiteral("big.iso"), 5000000000LL, -1);
    QCOMPARE(root.downloadSize(), std::numeric_limits<int>::max());
    QCOMPARE(root.downloadSizeTotal(), -1);
    QCOMPARE(root.downloadProgress(), 0);
    QCOMPARE(root.downloadStatus(), 1);
    QCOMPARE(progress.count(), 1);
    manager->reportProgress(QStringLiteral("small.bin"), 50, 200);
    // 50 of 200 bytes are 25 percent.
    QCOMPARE(root.downloadProgress(), 25);
    QCOMPARE(root.downloadSizeTotal(), 200);

    emit manager->downloadError(QStringLiteral("Host not found"));
    QCOMPARE(root.downloadError(), QStringLiteral("Host not found"));
    QCOMPARE(root.downloadStatus(), 3);
}

// Status 2 means finished and 3 failed. The suffix is used only for rows that finish, so the last
// row leaves it empty.
void TestProjectRoot::downloadFinished_data()
{
    QTest::addColumn<bool>("overwrite");
    QTest::addColumn<bool>("targetExists");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<int>("status");
    QTest::newRow("suffix added") << true << false << ".png" << 2;
    QTest::newRow("existing target replaced") << true << true << ".png" << 2;
    QTest::newRow("existing target kept") << false << true << "" << 3;
}

// Calls the slot directly with a file already in place, so no network is involved. The file is
// stored under a name without a suffix; the root finds the suffix and renames the file, and the
// overwrite setting decides what happens if the new name is taken.
void TestProjectRoot::downloadFinished()
{
    QFETCH(bool, overwrite);
    QFETCH(bool, targetExists);
    QFETCH(QString, suffix);
    QFETCH(int, status);
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("picture"));
    QVERIFY(writeFile(name, pngBytes()));
    if (targetExists)
        QVERIFY(writeFile(name + QStringLiteral(".png"), "old"));
    CMagazine root;
    root.setDownloadOverwrite(overwrite);
    root.onDownloadFinished(name, 10);
    QCOMPARE(root.downloadStatus(), status);
    if (status == 2) {
        QCOMPARE(root.downloadedFile(), QUrl::fromLocalFile(name + suffix).toString());
        QVERIFY(!QFile::exists(name));
        // The old target holds 3 bytes ("old"), so a larger size shows that the image has taken
        // its place.
        QVERIFY(QFile(name + suffix).size() > 3);
    } else {
        QCOMPARE(root.downloadError(), QStringLiteral("File already exists"));
        // A refused download is removed too, while the file that was there first keeps its 3
        // bytes.
        QVERIFY(!QFile::exists(name));
        QCOMPARE(QFile(name + QStringLiteral(".png")).size(), 3);
    }
}

void TestProjectRoot::pointerInput()
{
    // Built before the root, which has to connect to this controller's pointers model for the
    // signals below to arrive.
    CContentController controller;
    CMagazine root;
    QSignalSpy moved(root.magazineScriptAdaptor(), &CMagazineScriptAdaptor::eventMouseMoved);
    root.setInactivity(5);
    emit controller.pointersModel()->countRealPointsChanged(1, 960, 540);
    // Positions are passed on as a share of the project size: 960 of 1920 and 540 of 1080 are both
    // 0.5.
    QCOMPARE(root.mouseX(), 0.5);
    QCOMPARE(root.mouseY(), 0.5);
    QCOMPARE(root.inactivity(), 0);
    QCOMPARE(moved.count(), 1);
    root.setInactivity(5);
    // No pointer left: this still counts as activity and sets inactivity to 0, but its coordinates
    // are ignored, so the mouse stays at 0.5 and no move event is sent.
    emit controller.pointersModel()->countRealPointsChanged(0, 0, 0);
    QCOMPARE(root.inactivity(), 0);
    QCOMPARE(root.mouseX(), 0.5);
    QCOMPARE(moved.count(), 1);
}

// The angle depends on the sensor state together with the shape of the project. An empty list
// means that no turn is sent at all, which is different from {0}, a turn back to upright. No turn
// is expected with the sensor off or with both orientations allowed.
void TestProjectRoot::rotationBySensor_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("sensorOn");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("state");
    QTest::addColumn<QVariantList>("angles");
    const int portrait = CMagazine::Portrait;
    QTest::newRow("portrait, left up") << 1080 << 1920 << true << portrait << 3 << QVariantList({-90});
    QTest::newRow("portrait, top down") << 1080 << 1920 << true << portrait << 2 << QVariantList({180});
    QTest::newRow("landscape, top up") << 1920 << 1080 << true << portrait << 1 << QVariantList({-90});
    QTest::newRow("landscape, face up") << 1920 << 1080 << true << portrait << 5 << QVariantList({0});
    QTest::newRow("sensor off") << 1080 << 1920 << false << portrait << 3 << QVariantList();
    QTest::newRow("both orientations") << 1080 << 1920 << true << int(CMagazine::Both) << 3 << QVariantList();
}

void TestProjectRoot::rotationBySensor()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, sensorOn);
    QFETCH(int, orientation);
    QFETCH(int, state);
    QFETCH(QVariantList, angles);
    CMagazine root;
    root.setWidth(width);
    root.setHeight(height);
    root.setRotateMaximized(true);
    root.setAllowOrientation(CMagazine::ProjectOrientation(orientation));
    root.setOrientationSensorEnabled(sensorOn);
    CPage *page = root.createPage();
    auto *block = new CBlock(CBlock::Article, nullptr);
    page->insertChild(block, -1);
    // The block is put in the enlarged state, as the setting rotateMaximized above is about such
    // items.
    block->setIncreased(true);
    QSignalSpy turns(block->pageItemScriptAdaptor(), &CPageItemScriptAdaptor::actionRotateWithAnimation);
    // Comes last: the turn is sent in answer to this change, so size, settings and block must be
    // in place by then.
    root.setOrientationSensorOrientation(state);
    QVariantList seen;
    // Collects all turns and not just the first, so a turn sent twice fails the comparison.
    for (const QList<QVariant> &turn : qAsConst(turns))
        seen << turn.first().toInt();
    QCOMPARE(seen, angles);
}

void TestProjectRoot::password()
{
    CMagazine root;
    QSignalSpy changes(&root, &CMagazine::applicationPasswordHashChanged);
    // Without a password set, nothing matches, not even the empty text.
    QVERIFY(!root.checkPassword(QString()));
    root.setApplicationPassword(QString());
    QCOMPARE(changes.count(), 0);
    root.setApplicationPassword(QStringLiteral("secret"));
    root.setApplicationPassword(QStringLiteral("secret"));
    // The second call with the same password is silent. As the hash is salted, hashing again would
    // give a new text, so the setter has to check the password against the stored hash first.
    QCOMPARE(changes.count(), 1);
    QVERIFY(root.hasPassword());
    QVERIFY(root.checkPassword(QStringLiteral("secret")));
    QVERIFY(!root.checkPassword(QStringLiteral("Secret")));
    QVERIFY(!root.checkPassword(QString()));
    // Stored salted: the same password in another project gives another hash.
    CMagazine other;
    other.setApplicationPassword(QStringLiteral("secret"));
    QVERIFY(other.applicationPasswordHash() != root.applicationPasswordHash());
    QVERIFY(!root.applicationPasswordHash().contains(QStringLiteral("secret")));
    // Hashes of older documents (unsalted digest) are still accepted.
    const QString legacy = QString::fromLatin1(
        QCryptographicHash::hash(QByteArrayLiteral("old"), QCryptographicHash::Sha1).toHex());
    root.setApplicationPasswordHash(legacy);
    QVERIFY(root.checkPassword(QStringLiteral("old")));
    QVERIFY(!root.checkPassword(QStringLiteral("secret")));
    // Has the prefix of the salted form but no number in its second field. Such a hash matches no
    // password and is not tried as the older form instead.
    root.setApplicationPasswordHash(QStringLiteral("pbkdf2-sha256$x$00$00"));
    QVERIFY(!root.checkPassword(QStringLiteral("old")));
    // An empty password removes the protection, so hasPassword answers false again.
    root.setApplicationPassword(QString());
    QVERIFY(!root.hasPassword());
}

// "YWJj" is "abc" in Base64. A file with the suffix base64 is handed back as it is; encoding it
// again would give "WVdKag==". A path and a file URL are both accepted, and an empty file and a
// missing one both give an empty text, so callers cannot tell them apart by the result.
void TestProjectRoot::fileToBase64()
{
    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("a.bin"));
    const QString encoded = dir.filePath(QStringLiteral("b.base64"));
    const QString empty = dir.filePath(QStringLiteral("c.bin"));
    QVERIFY(writeFile(plain, "abc"));
    QVERIFY(writeFile(encoded, "YWJj"));
    QVERIFY(writeFile(empty, QByteArray()));
    CMagazine root;
    QCOMPARE(root.fileToBase64(plain), QStringLiteral("YWJj"));
    QCOMPARE(root.fileToBase64(QUrl::fromLocalFile(plain).toString()), QStringLiteral("YWJj"));
    QCOMPARE(root.fileToBase64(encoded), QStringLiteral("YWJj"));
    QCOMPARE(root.fileToBase64(empty), QString());
    QCOMPARE(root.fileToBase64(dir.filePath(QStringLiteral("missing"))), QString());
}

KESTROVA_TEST_MAIN(TestProjectRoot)
#include "tst_project_root.moc"

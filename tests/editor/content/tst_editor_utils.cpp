// The editor utilities: change markers, value properties, the hand-off of commands to the editor, colour
// texts, the folder copy, the documents folder, the print of the presentation view and the value lists of
// the inspectors' combo boxes.
#include "properties/cabstractgeneratedclass.h"
#include "ceditorhooks.h"
#include "ceditorutils.h"
#include "cmenubox.h"
#include "cintrospection.h"
#include "colortext.h"
#include "cundocommand.h"
#include "stubeditorhost.h"
#include "widgetstestmain.h"

#include <QAction>
#include <QComboBox>
#include <QFontComboBox>
#include <QLineEdit>
#include <QPrinter>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTranslator>
#include <QUndoStack>

#include <memory>

namespace {
// Pushes what it is handed on its own stack and has a window for dialogs; everything else is inert.
class FakeEditor : public StubEditorHost
{
public:
    // mainWindow() hands out its address, which is valid only as long as the FakeEditor lives.
    QWidget window;

    QWidget *mainWindow() override { return &window; }
};

// Records the change type its control carries while the command runs.
class MarkerCommand : public CUndoCommand
{
public:
    // Both pointers are borrowed: the control and the list must still exist whenever the command
    // runs.
    MarkerCommand(QObject *control, QList<int> *seen) : m_control(control), m_seen(seen) {}

protected:
    // QUndoStack::push runs redo at once, so a single push adds a single entry to the list,
    // holding the marker as it stood at that moment.
    void redoImplementation() override { m_seen->append(CEditorUtils::getChangeType(m_control)); }

private:
    QObject *m_control;
    QList<int> *m_seen;
};

// An object that names its properties from a list.
class NamedProperties : public QObject, public CAbstractGeneratedClass
{
public:
    explicit NamedProperties(QStringList names) : m_names(std::move(names)) {}
    QObject *getQObject() override { return this; }
    const QObject *getQObject() const override { return this; }
    int propertiesCount() const override { return m_names.size(); }
    // value() gives an empty name for an index outside the list instead of asserting.
    QString propertyName(int index) override { return m_names.value(index); }

private:
    QStringList m_names;
};

// Makes the parent folders first and replaces a file that is already there. A failed QVERIFY
// returns from this helper only: the test is marked as failed, but its caller runs on.
void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// A missing file reads as empty, so comparing the result with some content also proves that the
// file exists.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

using Filler = void (*)(QComboBox *);

// Shows the context and disambiguation every text was translated with.
class MarkingTranslator : public QTranslator
{
public:
    // A QTranslator without a loaded file counts as empty, and installTranslator reports failure
    // for an empty one. This one builds its texts itself and has no file.
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *source, const char *disambiguation, int) const override
    {
        return QStringLiteral("%1/%2/%3").arg(QLatin1String(context), QLatin1String(disambiguation),
                                               QLatin1String(source));
    }
};
}

// Calls CEditorUtils and colortext directly, mostly from data tables. Where a test registers
// something global, such as the editor instance, the print hook or a translator, it takes it back
// before its last comparisons, because a failing comparison returns from the test at once.
class TestEditorUtils : public QObject
{
    Q_OBJECT

private slots:
    void writeColourText_data();
    void writeColourText();
    void readColourText_data();
    void readColourText();
    void colourTextRoundTrip();
    void editorColourText_data();
    void editorColourText();
    void changeMarkers_data();
    void changeMarkers();
    void valuePropertyName_data();
    void valuePropertyName();
    void setWidgetValueMarksOnlyChanges();
    void pushCommandRunsMarked();
    void propertyInfo();
    void copyDirectory();
    void documentsFolder();
    void printQuickView();
    void valueLists_data();
    void valueLists();
    void valueToIndex();
    void blendModeStoresKeywords();
    void fillerRefills();
    void valueListTranslations();

private:
    // A table column cannot hold a plain function pointer without registering its type, so
    // valueLists_data() keeps the fillers here and its rows carry their positions. Qt Test runs
    // the data function before valueLists() reads them.
    QVector<Filler> m_fillers;
};

void TestEditorUtils::writeColourText_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<bool>("alpha");
    QTest::addColumn<QString>("text");
    const QColor halfRed(255, 0, 0, 128);
    // Alpha is written first, as #AARRGGBB: 128 is 0x80, which gives "#80ff0000".
    QTest::newRow("half red, alpha") << halfRed << true << "#80ff0000";
    QTest::newRow("half red, no alpha") << halfRed << false << "#ff0000";
    // An opaque colour gets the six-digit form even when alpha is allowed.
    QTest::newRow("red, alpha") << QColor(Qt::red) << true << "#ff0000";
    QTest::newRow("red, no alpha") << QColor(Qt::red) << false << "#ff0000";
    // Every component takes two digits, so an alpha of 5 becomes "05".
    QTest::newRow("alpha padded") << QColor(1, 2, 3, 5) << true << "#05010203";
}

void TestEditorUtils::writeColourText()
{
    QFETCH(QColor, color);
    QFETCH(bool, alpha);
    QFETCH(QString, text);
    QCOMPARE(colortext::stringFromColor(color, alpha), text);
}

void TestEditorUtils::readColourText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("alpha");
    QTest::addColumn<QColor>("color"); // invalid: no colour
    const QColor halfRed(255, 0, 0, 128);
    QTest::newRow("hex alpha, alpha") << "#80ff0000" << true << halfRed;
    // Where alpha is not allowed, a text that carries one is refused as a whole; the alpha is not
    // just dropped.
    QTest::newRow("hex alpha, no alpha") << "#80ff0000" << false << QColor();
    QTest::newRow("name in blanks") << " red " << false << QColor(Qt::red);
    // Each digit of the short form is doubled: "a" stands for 0xaa, not 0x0a.
    QTest::newRow("short hex") << "#abc" << true << QColor(0xaa, 0xbb, 0xcc);
    QTest::newRow("six digits") << "#102030" << false << QColor(0x10, 0x20, 0x30);
    QTest::newRow("rgb, alpha") << "rgb(255, 0, 0)" << true << QColor(Qt::red);
    QTest::newRow("rgb, no alpha") << "rgb( 255 ,0,0 )" << false << QColor(Qt::red);
    // In this form alpha comes last and runs from 0 to 255 like the colours, so 128 equals the
    // 0x80 that leads the hex form.
    QTest::newRow("rgba, alpha") << "rgba(255, 0, 0, 128)" << true << halfRed;
    // The number of values decides, not the prefix: "rgb" with four is read like "rgba".
    QTest::newRow("rgb with four") << "rgb(255, 0, 0, 128)" << true << halfRed;
    QTest::newRow("rgba, no alpha") << "rgba(255, 0, 0, 128)" << false << QColor();
    // Values above 255 are refused, not clamped to 255.
    QTest::newRow("component over 255") << "rgb(300, 0, 0)" << true << QColor();
    // This number does not fit into an int, so it must be refused for failing to convert and not
    // wrap round to some small value.
    QTest::newRow("component too long") << "rgb(99999999999, 0, 0)" << true << QColor();
    QTest::newRow("alpha over 255") << "rgba(0, 0, 0, 256)" << true << QColor();
    QTest::newRow("unknown name") << "reddish" << true << QColor();
    QTest::newRow("five digits") << "#12345" << true << QColor();
    QTest::newRow("empty") << "" << true << QColor();
}

void TestEditorUtils::readColourText()
{
    QFETCH(QString, text);
    QFETCH(bool, alpha);
    QFETCH(QColor, color);
    const QColor read = colortext::colorFromString(text, alpha);
    // An invalid QColor still returns an rgba value, so validity is compared on its own and the
    // values only for real colours.
    QCOMPARE(read.isValid(), color.isValid());
    if (color.isValid())
        QCOMPARE(read.rgba(), color.rgba());
}

void TestEditorUtils::colourTextRoundTrip()
{
    // The three cover both forms: red is written without alpha and must come back opaque, while
    // (10, 200, 30, 7) becomes "#070ac81e". The last one, fully transparent black, must keep its
    // alpha of 0.
    for (const QColor &color : {QColor(Qt::red), QColor(10, 200, 30, 7), QColor(0, 0, 0, 0)}) {
        const QString text = colortext::stringFromColor(color, true);
        QCOMPARE(colortext::colorFromString(text, true).rgba(), color.rgba());
    }
    // Without alpha the text has no place for transparency, so only an opaque colour can survive
    // the trip.
    const QColor opaque(1, 2, 3);
    const QString opaqueText = colortext::stringFromColor(opaque, false);
    QCOMPARE(colortext::colorFromString(opaqueText, false).rgba(), opaque.rgba());
}

void TestEditorUtils::editorColourText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<bool>("writesBack"); // colorToString gives text again
    QTest::newRow("opaque") << "#ff0000" << QColor(Qt::red) << true;
    QTest::newRow("alpha first") << "#80ff0000" << QColor(255, 0, 0, 128) << true;
    // Names are read but not written: red comes back as "#ff0000", so the text is not compared.
    QTest::newRow("name") << "red" << QColor(Qt::red) << false;
    // Kept as the editor has always read it: alpha digits that are no number give a transparent colour.
    QTest::newRow("alpha no number") << "#zzff0000" << QColor(255, 0, 0, 0) << false;
}

void TestEditorUtils::editorColourText()
{
    QFETCH(QString, text);
    QFETCH(QColor, color);
    QFETCH(bool, writesBack);
    QCOMPARE(CEditorUtils::stringToColor(text).rgba(), color.rgba());
    if (writesBack)
        QCOMPARE(CEditorUtils::colorToString(color), text);
}

void TestEditorUtils::changeMarkers_data()
{
    QTest::addColumn<QVariant>("programmatical");
    QTest::addColumn<QVariant>("reactive");
    // The type is 0 for no marker, 1 for programmatical and 2 for reactive.
    QTest::addColumn<int>("type");
    QTest::newRow("none set") << QVariant() << QVariant() << 0;
    QTest::newRow("both false") << QVariant(false) << QVariant(false) << 0;
    QTest::newRow("programmatical") << QVariant(true) << QVariant() << 1;
    QTest::newRow("reactive") << QVariant(false) << QVariant(true) << 2;
    // With both markers set, programmatical wins.
    QTest::newRow("both") << QVariant(true) << QVariant(true) << 1;
}

void TestEditorUtils::changeMarkers()
{
    QFETCH(QVariant, programmatical);
    QFETCH(QVariant, reactive);
    QFETCH(int, type);
    QObject control;
    // Setting a dynamic property to an invalid QVariant removes it, so the "none set" row tests an
    // object without the properties.
    control.setProperty("programmaticalChange", programmatical);
    control.setProperty("reactiveChange", reactive);
    QCOMPARE(CEditorUtils::getChangeType(&control), type);

    // The guard of each kind marks for its life and leaves false, whatever was there before.
    QObject guarded;
    // The first pass has to leave programmaticalChange false: were it still true, the second pass
    // would read 1 instead of 2, since programmatical wins.
    for (int kind : {1, 2}) {
        guarded.setProperty(kind == 1 ? "programmaticalChange" : "reactiveChange", true);
        {
            CEditorUtils::ChangeHelper helper(&guarded, kind);
            QCOMPARE(CEditorUtils::getChangeType(&guarded), kind);
        }
        // The marker was true before the guard, so 0 here shows that the guard clears it and does
        // not restore the old value.
        QCOMPARE(CEditorUtils::getChangeType(&guarded), 0);
    }
    {
        // An unknown kind sets neither marker.
        CEditorUtils::ChangeHelper helper(&guarded, 3);
        QCOMPARE(CEditorUtils::getChangeType(&guarded), 0);
    }
}

void TestEditorUtils::valuePropertyName_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("property");
    // A QFontComboBox is also a QComboBox, so its own case must be recognised before the general
    // one, or it would answer "currentIndex".
    QTest::newRow("font box") << "QFontComboBox" << "currentText";
    QTest::newRow("menu box") << "CMenuBox" << "currentData";
    QTest::newRow("combo box") << "QComboBox" << "currentIndex";
    QTest::newRow("action") << "QAction" << "checked";
    QTest::newRow("line edit") << "QLineEdit" << "text";
    QTest::newRow("spin box") << "QSpinBox" << "value";
    // A null pointer passes as well as an empty text, because fromLatin1 turns both into a string
    // that equals "".
    QTest::newRow("plain object") << "QObject" << "";
}

// The row names the class as text and the object is built here, fresh for each row. A kind that is
// not listed becomes a plain QObject, so a new row needs its own branch.
void TestEditorUtils::valuePropertyName()
{
    QFETCH(QString, kind);
    QFETCH(QString, property);
    std::unique_ptr<QObject> object;
    if (kind == QLatin1String("QFontComboBox"))
        object = std::make_unique<QFontComboBox>();
    else if (kind == QLatin1String("CMenuBox"))
        object = std::make_unique<CMenuBox>();
    else if (kind == QLatin1String("QComboBox"))
        object = std::make_unique<QComboBox>();
    else if (kind == QLatin1String("QAction"))
        object = std::make_unique<QAction>();
    else if (kind == QLatin1String("QLineEdit"))
        object = std::make_unique<QLineEdit>();
    else if (kind == QLatin1String("QSpinBox"))
        object = std::make_unique<QSpinBox>();
    else
        object = std::make_unique<QObject>();
    QCOMPARE(QString::fromLatin1(CEditorUtils::getValuePropertyName(object.get())), property);
}

void TestEditorUtils::setWidgetValueMarksOnlyChanges()
{
    QSpinBox spin;
    // Set before the signal is connected, so this change is not recorded.
    spin.setValue(5);
    QList<int> seen;
    // Reads the marker while the signal is being delivered, which is when the editor's own
    // handlers would have to see it.
    connect(&spin, QOverload<int>::of(&QSpinBox::valueChanged), this,
            [&] { seen.append(CEditorUtils::getChangeType(&spin)); });
    CEditorUtils::setWidgetValue(&spin, 5);
    QVERIFY(seen.isEmpty());
    // A spin box sends no signal for an equal value anyway, so the empty list alone proves little.
    // The missing property shows that the marker was not even touched.
    QVERIFY(!spin.property("programmaticalChange").isValid());
    CEditorUtils::setWidgetValue(&spin, 7);
    QCOMPARE(spin.value(), 7);
    // One signal, sent while the control was marked programmatical (1). After the call the marker
    // is off again.
    QCOMPARE(seen, QList<int>{1});
    QCOMPARE(CEditorUtils::getChangeType(&spin), 0);
    // A control without a value property is left alone.
    QObject plain;
    CEditorUtils::setWidgetValue(&plain, 3);
    // setProperty with an unknown name would create a dynamic property, so an empty list proves
    // that nothing was written.
    QVERIFY(plain.dynamicPropertyNames().isEmpty());
}

void TestEditorUtils::pushCommandRunsMarked()
{
    QObject control;
    QList<int> seen;
    // Without an editor instance there is no stack to push on: the call returns false and the
    // command does not run.
    QVERIFY(!CEditorUtils::pushCommand(&control, new MarkerCommand(&control, &seen)));
    QVERIFY(seen.isEmpty());

    FakeEditor editor;
    IEditor::setInstance(&editor);
    QVERIFY(CEditorUtils::pushCommand(&control, new MarkerCommand(&control, &seen)));
    // The instance points to a local object, so it is taken back before the comparisons below can
    // end the test early.
    IEditor::setInstance(nullptr);
    QCOMPARE(editor.stack.count(), 1);
    // The command ran once, on being pushed, and saw the control marked as reactive (2).
    QCOMPARE(seen, QList<int>{2});
    QCOMPARE(CEditorUtils::getChangeType(&control), 0);
}

void TestEditorUtils::propertyInfo()
{
    // The known property comes from the introspection itself, so the test depends on no particular
    // name.
    const QVector<CIntrospectionProperty> any =
        CIntrospection::propertyInfos(CScriptObjectSpec(CEnums::AnyObject, CEnums::NoSubObject));
    QVERIFY(!any.isEmpty());
    const CIntrospectionProperty &known = any.constLast();
    // The unknown name stands first, so index 1 finds the known property only if the index is
    // turned into a name by the object and then looked up.
    NamedProperties object({QStringLiteral("noSuchProperty"), known.name});
    const CIntrospectionProperty found = CEditorUtils::getPropertyInfo(&object, 1);
    QCOMPARE(found.name, known.name);
    QCOMPARE(found.title, known.title);
    // An unknown name gives an empty description, not that of another property.
    const CIntrospectionProperty missing = CEditorUtils::getPropertyInfo(&object, 0);
    QVERIFY(missing.name.isEmpty());
    QVERIFY(missing.title.isEmpty());
}

void TestEditorUtils::copyDirectory()
{
    QTemporaryDir dir;
    const QString tree = dir.filePath(QStringLiteral("tree"));
    writeFile(tree + QStringLiteral("/a/b/f.txt"), "f");
    writeFile(tree + QStringLiteral("/top.txt"), "top");
    // Neither "missing" nor "target" exists yet. Creating the subfolder a/b makes the whole path,
    // and top.txt can only be copied once its folder is there, so subfolders have to come before
    // files.
    const QString target = dir.filePath(QStringLiteral("missing/target"));
    CEditorUtils::copyDirectory(tree, target);
    QCOMPARE(readFile(target + QStringLiteral("/a/b/f.txt")), QByteArray("f"));
    QCOMPARE(readFile(target + QStringLiteral("/top.txt")), QByteArray("top"));

    // Files alone need the target to exist already.
    const QString flat = dir.filePath(QStringLiteral("flat"));
    writeFile(flat + QStringLiteral("/top.txt"), "top");
    CEditorUtils::copyDirectory(flat, dir.filePath(QStringLiteral("nowhere")));
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("nowhere"))));

    // Existing files stay as they are; a missing source does nothing.
    writeFile(target + QStringLiteral("/top.txt"), "mine");
    // The source holds "top" and the target "mine"; the copy must skip the file and not replace
    // it.
    CEditorUtils::copyDirectory(tree, target);
    QCOMPARE(readFile(target + QStringLiteral("/top.txt")), QByteArray("mine"));
    CEditorUtils::copyDirectory(dir.filePath(QStringLiteral("absent")),
                                dir.filePath(QStringLiteral("other")));
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("other"))));
}

void TestEditorUtils::documentsFolder()
{
    const QString path = CEditorUtils::documentsPath();
    QVERIFY(path.endsWith(QLatin1String("/Kestrova Projects")));
    QVERIFY(QFileInfo(path).isDir());
    // Deletes the folder with all its content, so the test needs a documents location of its own.
    // The next call must make the folder again, which shows that it is checked on every call and
    // not just on the first.
    QVERIFY(QDir(path).removeRecursively());
    QCOMPARE(CEditorUtils::documentsPath(), path);
    QVERIFY(QFileInfo(path).isDir());
    const QMetaObject &meta = CEditorUtils::staticMetaObject;
    // A constant property is read once by QML bindings, which fits a path that stays the same from
    // call to call.
    QVERIFY(meta.property(meta.indexOfProperty("documentsPath")).isConstant());
}

void TestEditorUtils::printQuickView()
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("view.pdf"));
    int asked = 0;
    bool accept = true;
    // Stands in for the print dialog: it sends the output to a PDF file and answers with accept as
    // it stands at the time of the call, so the test can change the answer without a new hook.
    CEditorHooks::setPrintDialogHook([&](QPrinter &printer) {
        ++asked;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return accept;
    });

    // No view or no picture: nothing to print, nobody asked.
    CEditorUtils::printQuickView();
    CEditorUtils::printImage(QImage());
    QCOMPARE(asked, 0);

    // Wider than high, which is what should turn the page to landscape.
    QImage picture(300, 200, QImage::Format_RGB32);
    picture.fill(QColor(0x20, 0x30, 0x3a));
    accept = false;
    CEditorUtils::printImage(picture);
    QCOMPARE(asked, 1);
    // The dialog was shown but declined, so no file may appear.
    QVERIFY(!QFileInfo::exists(pdf));

    accept = true;
    CEditorUtils::printImage(picture);
    // The hook refers to local variables of this test, so it is removed before a failing check can
    // return and leave it behind.
    CEditorHooks::setPrintDialogHook({});
    const QByteArray printed = readFile(pdf);
    QVERIFY(printed.startsWith("%PDF"));
    // Landscape: the page is wider than high.
    const QRegularExpressionMatch box =
        QRegularExpression(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"))
            .match(QString::fromLatin1(printed.constData(), printed.size()));
    // The box lists the page's width and then its height in points; A4 on its side has about 842
    // and 595.
    QVERIFY(box.hasMatch());
    QVERIFY(box.captured(1).toDouble() > box.captured(2).toDouble());
}

void TestEditorUtils::valueLists_data()
{
    QTest::addColumn<int>("filler"); // position in fillers
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QVariantList>("values");
    auto row = [this](const char *name, Filler filler, const char *first, const char *last,
                      QVariantList values) {
        // Appended first, so the position is size() - 1: the first row gets 0.
        m_fillers.append(filler);
        QTest::newRow(name) << int(m_fillers.size() - 1) << QString::fromLatin1(first)
                            << QString::fromLatin1(last) << values;
    };
    // Each value joins a vertical and a horizontal Qt alignment flag: Top Left is 32 + 1 = 33, and
    // Center Right is 128 + 2 = 130.
    row("alignment", &CEditorUtils::setupAlignment, "Top Left", "Center Right",
        {33, 36, 34, 65, 68, 66, 129, 132, 130});
    row("horizontal", &CEditorUtils::setupAlignmentHorizontal, "Left", "Justify", {1, 2, 4, 8});
    row("vertical", &CEditorUtils::setupAlignmentVertical, "Top", "Center", {32, 64, 128});
    row("audio format", &CEditorUtils::setupAudioRecordFormat, "Default", "Mp3", {0, 1, 2, 3});
    // The order shown is not the order of the values: the second entry has value 2 and the third
    // has value 1, so an index cannot be used as the value.
    row("chart", &CEditorUtils::setupChartType, "Line chart", "Vertical stacked bar",
        {0, 2, 1, 3, 4, 5, 6, 7, 8, 9});
    row("content alignment", &CEditorUtils::setupContentAlignment, "Left", "Vertical center",
        {1, 2, 4, 32, 64, 128});
    row("controls 3d", &CEditorUtils::setupControls3d, "Maximize", "Never", {0, 1, 2});
    row("input type", &CEditorUtils::setupControlsInputType, "Text", "Time", {0, 1, 2, 3, 4, 5, 6, 7});
    row("controls", &CEditorUtils::setupControlsType, "Button", "Message box",
        {0, 5, 7, 8, 9, 10, 11, 3, 12, 13});
    // These are QEasingCurve numbers in an order of the box's own; the last entry, OutInCirc, is
    // 28 although larger numbers stand before it.
    row("easing", &CEditorUtils::setupEasingType, "Linear", "OutInCirc",
        {0, 37, 38, 39, 40, 29, 30, 31, 32, 33, 34, 35, 36, 25, 26, 27, 28});
    row("fill mode", &CEditorUtils::setupFillMode, "Stretch", "Pad", {0, 1, 2, 3, 4, 5, 6});
    row("capitalization", &CEditorUtils::setupFontCapitalization, "MixedCase", "Capitalize", {0, 1, 2, 3, 4});
    // QFont's older weight scale, with Normal at 50 and Bold at 75.
    row("weight", &CEditorUtils::setupFontWeight, "Thin", "Black", {0, 12, 25, 50, 57, 63, 75, 81, 87});
    row("gradient", &CEditorUtils::setupGradientType, "Solid", "Radial", {0, 1, 2});
    row("cache mode", &CEditorUtils::setupHttpRequestCacheMode, "AlwaysNetwork", "AlwaysCache", {0, 1, 2, 3});
    // Starts at -1, so here each value is its index minus one.
    row("request format", &CEditorUtils::setupHttpRequestFormat, "Auto", "form-data", {-1, 0, 1, 2, 3, 4});
    row("bubble", &CEditorUtils::setupMessageBubble, "None", "Square bottom", {0, 1, 2, 3, 4, 5, 6});
    row("date align", &CEditorUtils::setupMessageDateAlign, "None", "Bottom", {0, 1, 2});
    row("name align", &CEditorUtils::setupMessageName, "None", "Bottom", {0, 1, 2});
    row("position", &CEditorUtils::setupPosition, "Top", "Right", {32, 64, 1, 2});
    row("purchase", &CEditorUtils::setupPurchaseType, "Consumable", "Unlockable", {0, 1});
    row("system font", &CEditorUtils::setupSystemFont, "Custom", "Action Bar", {0, 1, 2, 3, 4, 5, 6, 7, 8});
    row("item pressed", &CEditorUtils::setupTableItemPressed, "None", "Shrink", {0, 1, 2});
    row("table layout", &CEditorUtils::setupTableLayout, "Path", "Flow", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    row("init date", &CEditorUtils::setupVarDate, "CurrentDate", "FixedDate", {0, 1, 2});
    row("video fill", &CEditorUtils::setupVideoFillMode, "Stretch", "Crop", {0, 1, 2});
    row("video mask", &CEditorUtils::setupVideoMaskType, "Arrows", "Stripes", {0, 1, 2, 3, 4, 5, 6, 7, 8});
    row("web popup", &CEditorUtils::setupWebPopupBehavior, "Ignore", "Open in the same window", {0, 1});
    // The value 2 is left out, so "Wrap anywhere" stands at index 2 but has the value 3.
    row("wrap", &CEditorUtils::setupWrapMode, "No wrap", "Wrap anywhere", {0, 1, 3});
}

void TestEditorUtils::valueLists()
{
    QFETCH(int, filler);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(QVariantList, values);
    QComboBox combo;
    m_fillers.at(filler)(&combo);
    // Texts and values are matched by position alone, so a filler that adds one without the other
    // breaks the box.
    QCOMPARE(combo.count(), values.size());
    QCOMPARE(combo.itemText(0), first);
    QCOMPARE(combo.itemText(combo.count() - 1), last);
    QCOMPARE(combo.property(CEditorUtils::uiValuesList()).toList(), values);
}

void TestEditorUtils::valueToIndex()
{
    QComboBox charts;
    CEditorUtils::setupChartType(&charts);
    QCOMPARE(charts.itemText(1), QStringLiteral("Spline chart"));
    QCOMPARE(charts.property("uiValuesList").toList().at(1).toInt(), 2);
    // The list starts 0, 2, 1, so the value 1 is found at index 2.
    QCOMPARE(CEditorUtils::valueToIndex(&charts, 1), 2);

    QComboBox formats;
    CEditorUtils::setupHttpRequestFormat(&formats);
    QCOMPARE(CEditorUtils::valueToIndex(&formats, -1), 0);
    // Each box answers from its own list.
    QCOMPARE(CEditorUtils::valueToIndex(&formats, 1), 2);
    QCOMPARE(CEditorUtils::valueToIndex(&charts, 1), 2);

    QComboBox controls;
    CEditorUtils::setupControls3d(&controls);
    // The list holds 0, 1 and 2. A value that is not in it comes back unchanged, so the result can
    // lie beyond the last entry.
    QCOMPARE(CEditorUtils::valueToIndex(&controls, 4), 4);
    QComboBox plain;
    // A box without a list uses its indexes as values.
    QCOMPARE(CEditorUtils::valueToIndex(&plain, 6), 6);
}

void TestEditorUtils::blendModeStoresKeywords()
{
    QComboBox blend;
    CEditorUtils::setupBlendMode(&blend);
    const QVariant values = blend.property(CEditorUtils::uiValuesList());
    // Blend modes are stored as words, not numbers. The type is checked by itself because
    // toStringList() would also convert a QVariantList.
    QCOMPARE(values.userType(), int(QMetaType::QStringList));
    QCOMPARE(blend.count(), 11);
    const int substract = blend.findText(QStringLiteral("Substract"));
    // findText gives -1 for a missing text, so the position is checked before at() uses it below.
    QCOMPARE(substract, 10);
    QCOMPARE(values.toStringList().at(substract), QStringLiteral("substract"));
    QCOMPARE(values.toStringList().constFirst(), QStringLiteral("normal"));
}

void TestEditorUtils::fillerRefills()
{
    QComboBox combo;
    combo.addItem(QStringLiteral("left over"));
    CEditorUtils::setupWrapMode(&combo);
    // The second call must replace the entries and the list: adding would give six entries, or
    // seven with the left-over one.
    CEditorUtils::setupWrapMode(&combo);
    QCOMPARE(combo.count(), 3);
    QCOMPARE(combo.findText(QStringLiteral("left over")), -1);
    QCOMPARE(combo.property(CEditorUtils::uiValuesList()).toList().size(), 3);
}

void TestEditorUtils::valueListTranslations()
{
    MarkingTranslator translator;
    // Texts are translated when a box is filled, so the translator has to be in place before the
    // fillers run.
    QCoreApplication::installTranslator(&translator);
    QComboBox fill;
    CEditorUtils::setupVideoFillMode(&fill);
    QComboBox easing;
    CEditorUtils::setupEasingType(&easing);
    // The boxes keep the texts they were filled with, so the translator can go before they are
    // compared.
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(fill.itemText(2), QStringLiteral("CEditorUtils/Fill mode/Crop"));
    // Easing names are looked up under CIntrospection, not CEditorUtils, so a translation has to
    // be stored under that context to be found.
    QCOMPARE(easing.itemText(0), QStringLiteral("CIntrospection/Easing types/Linear"));
}

KESTROVA_WIDGETS_TEST_MAIN(TestEditorUtils)
#include "tst_editor_utils.moc"

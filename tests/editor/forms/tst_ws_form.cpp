// The widget-settings form built on a stub panel that declares the slots the form connects by name
// (offscreen): the frame and header bar, the page stack and each page's widgets by the form dump's walk,
// values and sizes, the connection by name, the translation at set-up only, and the formdump tool.
#include "cformdump.h"
#include "cinspectorwidget.h"
#include "cmessagelog.h"
#include "emitsignal.h"
#include "ui_cinspectorwidget.h"
#include "widgetstestmain.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QMetaMethod>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTranslator>

// Declares the panel's slots that the form connects by name; each records its name when called.
class CWsFormStub : public QWidget
{
    Q_OBJECT

public:
    // Holds slot names in the order they ran, duplicates included. connectsByName compares the
    // whole list with its own, so a missing, repeated or out-of-order call shows up there.
    QStringList calls;

private slots:
    // __func__ yields the bare function name without class or parameters, the same text
    // QMetaMethod::name() gives in connectsByName. Calling record from a shared helper instead
    // would store the helper's name and break that comparison. The name itself follows Qt's
    // on_<object>_<signal> pattern, so renaming a slot changes what it connects to.
    void on_pushButtonInfo_clicked() { record(__func__); }
    void on_pushButtonResetWidgetWidget_clicked() { record(__func__); }
    void on_delegateGalleryRemoveAll_clicked() { record(__func__); }
    // The parameter list takes part in the match: connectsByName joins it to the signal name and
    // looks up currentIndexChanged(int). The argument stays unnamed because the stub records the
    // call and not its value.
    void on_delegateGalleryStyle_currentIndexChanged(int) { record(__func__); }
    void on_delegateWebArchive_clicked() { record(__func__); }
    void on_delegateWebClearSnapshot_clicked() { record(__func__); }
    void on_delegateWebCreateSnapshot_clicked() { record(__func__); }
    void on_delegateWebBlockTree_doubleClicked(const QModelIndex &) { record(__func__); }
    void on_delegateVideoRemoveAll_clicked() { record(__func__); }
    void on_delegateAnimationSelectButton_clicked() { record(__func__); }
    void on_delegateModel3DSelectFile_clicked() { record(__func__); }
    void on_delegateModel3DSelectTextureDiffuse_clicked() { record(__func__); }
    void on_delegateModel3DRemoveTextureDiffuse_clicked() { record(__func__); }
    void on_delegateModel3DSelectTextureNormal_clicked() { record(__func__); }
    void on_delegateModel3DRemoveTextureNormal_clicked() { record(__func__); }
    void on_delegateModel3DSelectTextureSpecular_clicked() { record(__func__); }
    void on_delegateModel3DRemoveTextureSpecular_clicked() { record(__func__); }
    // Both pointers are left unread, so whatever an emitter passes for the two items, null
    // included, does no harm here.
    void on_delegateChartsLineName_currentItemChanged(QTableWidgetItem *, QTableWidgetItem *) { record(__func__); }
    void on_delegateControlsButtonImage_clicked() { record(__func__); }
    void on_delegateControlsButtonSelectedImage_clicked() { record(__func__); }
    void on_delegateControlsRemoveButtonImage_clicked() { record(__func__); }
    void on_delegateControlsRemoveSelectedImage_clicked() { record(__func__); }
    void on_delegatePdfSelectPdfButton_clicked() { record(__func__); }
    void on_delegateCameraDevice_currentIndexChanged(int) { record(__func__); }
    void on_delegateAudioSelectFileButton_clicked() { record(__func__); }
    void on_delegateDioramaSelectBackgroundButton_clicked() { record(__func__); }
    void on_delegateDioramaSelectMaskButton_clicked() { record(__func__); }
    void on_mapMaskRemove_clicked() { record(__func__); }
    void on_delegateTableLayoutType_currentIndexChanged(int) { record(__func__); }
    // Selects the text overload of currentIndexChanged, while the slot before it takes the int
    // one. Changing the type would bind another overload or none.
    void on_delegateTableSelectedGroup_currentIndexChanged(const QString &) { record(__func__); }
    void on_delegateTableSelectedGroupActive_currentIndexChanged(const QString &) { record(__func__); }
    void on_delegateTableDelegateSize_clicked(bool) { record(__func__); }
    void on_pushButtonTableFields_clicked() { record(__func__); }
    void on_tableItemFields_doubleClicked(const QModelIndex &) { record(__func__); }
    // The object name contains an underscore of its own. The split is at the last underscore,
    // which gives object pushButtonTemplate_1 and signal clicked.
    void on_pushButtonTemplate_1_clicked() { record(__func__); }
    void on_pushButtonTemplate_2_clicked() { record(__func__); }
    void on_pushButtonTemplate_3_clicked() { record(__func__); }
    void on_pushButtonTemplate_4_clicked() { record(__func__); }
    void on_pushButtonTemplate_5_clicked() { record(__func__); }
    void on_pushButtonTemplate_6_clicked() { record(__func__); }
    void on_pushButtonTemplate_7_clicked() { record(__func__); }
    void on_pushButtonTemplate_8_clicked() { record(__func__); }
    void on_calendarFixedInterval_toggled(bool) { record(__func__); }
    void on_toolButtonGotoFont_clicked() { record(__func__); }
    void on_delegateCustomRemoveAll_clicked() { record(__func__); }
    void on_delegateComponentEditable_toggled(bool) { record(__func__); }
    void on_pdfViewerDelegateSelectFile_clicked() { record(__func__); }

private:
    void record(const char *slot) { calls.append(QLatin1String(slot)); }
};

// Marks every text of one context, so a test sees which texts went through translation.
class CMarkingTranslator : public QTranslator
{
public:
    // A QTranslator with no loaded file counts as empty, and installTranslator returns false for
    // an empty one. Without this override the QVERIFY around installTranslator in
    // translatesAtSetUpOnly would fail.
    bool isEmpty() const override { return false; }
    // Wraps the source text in brackets, so "Add URL" becomes "[Add URL]" and a text that bypassed
    // translation stays recognisable by having none.
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        // A null string means "no translation here", so texts of other contexts, such as those of
        // Qt's own widgets, keep their wording.
        if (qstrcmp(context, "CInspectorWidget") != 0)
            return QString();
        return QLatin1Char('[') + QString::fromUtf8(sourceText) + QLatin1Char(']');
    }
};

// Several data-driven tests name a row after a widget and use currentDataTag() as the lookup key:
// pages, templates, wideRanges and focusChains. Renaming such a row therefore changes which widget
// is tested. Tests on the form build a fresh one, so a change one makes to its widgets does not
// reach the next.
class TestWsForm : public QObject
{
    Q_OBJECT

private slots:
    void frame();
    void keepsTopName();
    void stack();
    // Qt Test pairs a test slot with the slot of the same name plus "_data", calls that first to
    // fill the table, then runs the test once per row. The two names have to change together.
    void pages_data();
    void pages();
    void comboItems();
    void values_data();
    void values();
    void sizes_data();
    void sizes();
    void looks();
    void tableSections();
    void tableFields();
    void templates_data();
    void templates();
    void componentFrame_data();
    void componentFrame();
    void emptyPage();
    void wideRanges_data();
    void wideRanges();
    void datesAndTexts();
    void focusChains_data();
    void focusChains();
    void connectsByName();
    void buildsWithoutStrayConnections();
    void translatesAtSetUpOnly();
    void dumpWalk();
    void dumpFlags();
    void tool_data();
    void tool();
};

namespace {

// A form built on the stub and ready for checks. The ui member holds plain pointers to widgets
// that belong to top's object tree, so those pointers are valid while this object lives and the
// widgets go with top.
struct BuiltForm
{
    CWsFormStub top;
    Ui::CInspectorWidget ui;
    // setupUi runs in the constructor body, when both members exist. Whatever translator is
    // installed at this moment decides the texts, which translatesAtSetUpOnly relies on.
    BuiltForm() { ui.setupUi(&top); }
};

// Searches the whole tree below top by object name and type. The result is null when the name is
// absent or the widget is not a T, and a base class such as QAbstractItemView is accepted as T.
template<typename T = QWidget>
T *named(QWidget *top, const char *name)
{
    return top->findChild<T *>(QLatin1String(name));
}

// Gives the caption of a label or button and a null string for other classes. A sample in
// pages_data that states a text for, say, a line edit would therefore fail even if the edit holds
// that text.
QString textOf(QWidget *widget)
{
    if (auto *label = qobject_cast<QLabel *>(widget))
        return label->text();
    if (auto *button = qobject_cast<QAbstractButton *>(widget))
        return button->text();
    return QString();
}

// Compared character by character with the style sheet of four views in looks(), so the blank
// before the first line break and the breaks themselves count. The table in tableFields has a
// similar sheet with QTableWidget selectors and is compared there with its own literal.
const QString tableStyle = QStringLiteral("QTableView { background: #333;} \nQTableView:item { padding: 2px;}\n"
                                          "QTableView::item:selected { background-color: #0381ef;}");

} // namespace

void TestWsForm::frame()
{
    // The form is not shown in this test, so the size read below is the one set-up gave it and not
    // one worked out by a layout.
    BuiltForm form;
    QWidget &top = form.top;
    // The stub has no object name before set-up, so this name comes from the form. keepsTopName
    // covers the opposite case.
    QCOMPARE(top.objectName(), QStringLiteral("CInspectorWidget"));
    QCOMPARE(top.size(), QSize(292, 2250));
    QCOMPARE(top.windowTitle(), QStringLiteral("Form"));
    // Ignored makes a layout disregard the panel's width hint, so the width comes from the space
    // the surroundings offer.
    QCOMPARE(top.sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);
    QCOMPARE(top.sizePolicy().verticalPolicy(), QSizePolicy::Expanding);

    QLabel *title = form.ui.labelWidget;
    QCOMPARE(title->text(), QStringLiteral("Widget"));
    QVERIFY(title->font().bold());
    // Equal minimum and maximum fix the height at 25. The "header title" row of sizes_data checks
    // the same height again once the panel is shown.
    QCOMPARE(title->minimumHeight(), 25);
    QCOMPARE(title->maximumHeight(), 25);

    // These buttons are flat and carry no text, so the icon is all a user can see of them. A
    // picture that failed to load would leave an apparently empty spot, hence the check for a null
    // icon.
    for (QPushButton *button : {form.ui.pushButtonResetWidgetWidget, form.ui.pushButtonInfo}) {
        QVERIFY(button->isFlat());
        QVERIFY(button->maximumWidth() <= 25 && button->maximumHeight() <= 25);
        QVERIFY2(!button->icon().isNull(), qPrintable(button->objectName()));
        QVERIFY(button->text().isEmpty());
    }
    QCOMPARE(form.ui.pushButtonResetWidgetWidget->toolTip(), QStringLiteral("Reset"));
    QVERIFY(form.ui.pushButtonInfo->toolTip().isEmpty());
}

// Set-up gives its own name to an unnamed widget and leaves an existing name alone. The plain
// QWidget also shows that the form can be built on a top widget that declares none of the by-name
// slots.
void TestWsForm::keepsTopName()
{
    QWidget top;
    top.setObjectName(QStringLiteral("X"));
    Ui::CInspectorWidget ui;
    ui.setupUi(&top);
    QCOMPARE(top.objectName(), QStringLiteral("X"));
}

void TestWsForm::stack()
{
    BuiltForm form;
    // The position in this list is the stack index, which pages_data repeats: tableDelegate stands
    // at 15 and page, the last of the 29, at 28. Inserting a page in the middle shifts the later
    // rows there as well as the current index checked below.
    const QStringList expected{
        "articleDelegate", "galleryDelegate", "webDelegate", "googleMapDelegate", "youTubeDelegate",
        "videoDelegate", "animationDelegate", "unknownDelegate", "model3dDelegate", "chartsDelegate",
        "controlsDelegate", "pdfDelegate", "cameraDelegate", "audioDelegate", "dioramaDelegate", "tableDelegate",
        "calendarDelegate", "recordDelegate", "customDelegate", "varDateDelegate", "varStringDelegate",
        "varNumberDelegate", "varArrayDelegate", "varBooleanDelegate", "varTimerDelegate", "httpRequestDelegate",
        "purchaseDelegate", "pdfViewerDelegate", "page"};
    QStackedWidget *stack = form.ui.delegatesStackWidget;
    QStringList names;
    // Reads the names through widget(index), so the list follows the stack's page order and not
    // the order of child objects.
    for (int index = 0; index < stack->count(); ++index)
        names.append(stack->widget(index)->objectName());
    QCOMPARE(names, expected);
    // The form starts on the table page. The index and the pointer are both checked, so neither a
    // moved page nor a changed start page can pass.
    QCOMPARE(stack->currentIndex(), 15);
    QCOMPARE(stack->currentWidget(), form.ui.tableDelegate);
}

// Rows: the page, its index, the number of widgets the walk finds under it, and some of its widgets as
// "name|class|text" (an empty text part: not checked).
void TestWsForm::pages_data()
{
    // The count leaves out the page itself, as the walk does not list its root; the row "page"
    // therefore expects 0. Parts inside a control, such as the line edit within a spin box, do not
    // count either, as dumpWalk shows.
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("samples");

    // Values go in column order: index, count, samples. The row name is also the expected object
    // name of the page at that index.
    QTest::newRow("articleDelegate") << 0 << 15
        << QStringList{"articleMaxLinesLabel|QLabel|TextLabel", "delegateArticleRichText|QTextEdit|",
                       "articleAutoHeight|QCheckBox|CheckBox"};
    QTest::newRow("galleryDelegate") << 1 << 53
        << QStringList{"delegateGalleryAddUrl|QPushButton|Add URL", "labelWidget_3|QLabel|Labels",
                       "delegateGalleryMapView|CTableView|", "delegateGalleryCarousel|QSlider|"};
    QTest::newRow("webDelegate") << 2 << 13
        << QStringList{"delegateWebArchive|QPushButton|Select web folder", "delegateWebSnapshot|CIconedButton|",
                       "delegateWebBlockTree|QTreeView|"};
    QTest::newRow("googleMapDelegate") << 3 << 32
        << QStringList{"delegateGoogleMapsLatLabel|QFrame|", "delegateGoogleMapsLatLabel_2|QLabel|Lat",
                       "delegateGooglemapsApiKey|QLineEdit|"};
    QTest::newRow("youTubeDelegate") << 4 << 8 << QStringList{"label_2|QLabel|Player vars"};
    QTest::newRow("videoDelegate") << 5 << 12
        << QStringList{"delegateVideoAutoplay|QCheckBox|delegateVideoAutoplay", "delegateVideoMapView|CTableView|"};
    QTest::newRow("animationDelegate") << 6 << 11 << QStringList{"delegateAnimationLoopLabel|QLabel|Fill mode"};
    QTest::newRow("unknownDelegate") << 7 << 1
        << QStringList{"label_85|QLabel|There is no properties for selected block"};
    QTest::newRow("model3dDelegate") << 8 << 54
        << QStringList{"delegateModel3DCenterCamera|QLabel|View center", "frame_35|QFrame|",
                       "delegateModel3DLockZPos|QToolButton|", "delegateModel3DSetAmbientColor|CColorWidget|"};
    // label_172 ends with an empty text part. For a label, pages() compares the text even then, so
    // this sample requires the label to be blank.
    QTest::newRow("chartsDelegate") << 9 << 26
        << QStringList{"HoleSizeLabel|QLabel|Hole size", "label_172|QLabel|", "delegateChartsLineName|QTableWidget|"};
    QTest::newRow("controlsDelegate") << 10 << 47
        << QStringList{"delegateControlsButtonImage|CIconedButton|alarm",
                       "delegateControlsMsgBoxInfo|QLabel|Show native platform message dialog"};
    QTest::newRow("pdfDelegate") << 11 << 3 << QStringList{"delegatePdfSelectPdfButton|QPushButton|Select..."};
    QTest::newRow("cameraDelegate") << 12 << 5 << QStringList{"delegateCameraDevice|QComboBox|"};
    QTest::newRow("audioDelegate") << 13 << 16
        << QStringList{"delegateAudioSelectFileButton|QPushButton|Select audio", "label|QLabel|"};
    QTest::newRow("dioramaDelegate") << 14 << 33
        << QStringList{"delegateDioramaEnablePan|QCheckBox|Enable pan", "mapMaskRemove|QPushButton|-"};
    // The 225 ties in with tableSections: its eleven sections add up to
    // 14+71+9+1+3+7+34+50+10+7+18 = 224, and frame_3 around them makes 225. Adding a widget to a
    // section means changing both numbers, and the expected output in tool_data too.
    QTest::newRow("tableDelegate") << 15 << 225
        << QStringList{"delegateTableLayoutTypeLabel|QLabel|Style", "delegateTableLayoutSnap|QCheckBox|snap",
                       "label_23|QLabel|spacing ", "toolButton|QToolButton|F",
                       "tableTextAlignmentLabel_10|QLabel|Message Me",
                       "labelWidget_18|QLabel|Database fields",
                       "delegateTablePathActivate|QPushButton|Apply", "tableItemColor|CColorWidget|",
                       "tableItemFields|QTableWidget|", "delegateTablePathDelegate|QPlainTextEdit|"};
    QTest::newRow("calendarDelegate") << 16 << 45
        << QStringList{"label_27|QLabel|Today", "toolButtonGotoFont|QToolButton|F",
                       "delegateCalendarStartedDate|QDateEdit|",
                       "delegateCalendarActiveDateListLabel|QLabel|TextLabel",
                       "delegateCalendarInactiveDayColor|CColorWidget|"};
    QTest::newRow("recordDelegate") << 17 << 9
        << QStringList{"audioFormatLabel|QLabel|Audio format", "delegateRecordChannels|QComboBox|"};
    QTest::newRow("customDelegate") << 18 << 9
        << QStringList{"delegateCustomRemoveAll|QPushButton|Remove all",
                       "delegateComponentEditable|QCheckBox|Editable", "delegateCustomMapView|CTableView|"};
    QTest::newRow("varDateDelegate") << 19 << 9
        << QStringList{"delegateInitialDate|QDateTimeEdit|", "delegateLocaleLabel|QLabel|Locale"};
    QTest::newRow("varStringDelegate") << 20 << 6 << QStringList{"delegateStringSimplify|QCheckBox|simple"};
    QTest::newRow("varNumberDelegate") << 21 << 6
        << QStringList{"delegateNumberIntegerOnly|QCheckBox|integer"};
    QTest::newRow("varArrayDelegate") << 22 << 5
        << QStringList{"delegateArrayStringLabel|QLabel|InitDateType",
                       "delegateArrayCurrentIndexLabel|QLabel|InitialDate"};
    QTest::newRow("varBooleanDelegate") << 23 << 3
        << QStringList{"delegateArrayStringLabel_2|QLabel|", "delegateBooleanValue|QCheckBox|CheckBox"};
    QTest::newRow("varTimerDelegate") << 24 << 6
        << QStringList{"delegateTimerTriggerOnStart|QCheckBox|integer"};
    QTest::newRow("httpRequestDelegate") << 25 << 24
        << QStringList{"httpCookiesLabel|QLabel|cache type", "httpCacheLoadLabel|QLabel|cache type",
                       "httpCacheSave|QCheckBox|cache"};
    // The label's text includes a line break, which is compared like any other character. A "|" in
    // a text would not work, since pages() splits the sample there.
    QTest::newRow("purchaseDelegate") << 26 << 7
        << QStringList{"label_37|QLabel|Consumable can be purchased again, \n"
                       "Unlockable can only be purchased once per user"};
    QTest::newRow("pdfViewerDelegate") << 27 << 12
        << QStringList{"pdfPaddingLabel|QLabel|Fps", "pdfViewerDelegateSelectFile|QPushButton|Select pdf",
                       "pdfBorderColor|CColorWidget|", "labelCurrenAnimationSource_2|QLabel|"};
    // Without samples the loop in pages() has nothing to do, but the name, the class and the count
    // of 0 are still checked.
    QTest::newRow("page") << 28 << 0 << QStringList();
}

void TestWsForm::pages()
{
    QFETCH(int, index);
    QFETCH(int, count);
    QFETCH(QStringList, samples);
    BuiltForm form;
    QWidget *page = form.ui.delegatesStackWidget->widget(index);
    QCOMPARE(page->objectName(), QString::fromLatin1(QTest::currentDataTag()));
    // Compares the exact class name, so a page turned into a QFrame or another subclass of QWidget
    // would fail.
    QCOMPARE(page->metaObject()->className(), "QWidget");
    // The walk result serves twice: its size is compared with the row's count, and the samples
    // have to be members of it.
    const QWidgetList walked = CFormDump::walk(page);
    QCOMPARE(walked.size(), count);
    for (const QString &sample : samples) {
        // split keeps empty parts, so "label|QLabel|" gives "label", "QLabel" and "" and index 2
        // exists. A sample written without the second "|" would have no third part to read.
        const QStringList parts = sample.split(QLatin1Char('|'));
        // The search starts at the page, so a widget of the right name on another page is not
        // found and the sample fails.
        QWidget *widget = page->findChild<QWidget *>(parts.at(0));
        // A widget that exists but sits inside a control the walk does not enter is rejected here,
        // which keeps the samples and the count about the same set.
        QVERIFY2(widget && walked.contains(widget), qPrintable(sample));
        QCOMPARE(widget->metaObject()->className(), qPrintable(parts.at(1)));
        // The text is compared when the sample gives one, and for labels in either case.
        // "tableItemFields|QTableWidget|" thus checks the class alone, while "label|QLabel|" also
        // demands an empty label.
        if (!parts.at(2).isEmpty() || qobject_cast<QLabel *>(widget))
            QCOMPARE(textOf(widget), parts.at(2));
    }
}

void TestWsForm::comboItems()
{
    BuiltForm form;
    // A map sorted by object name makes the result independent of the order in which pages and
    // combo boxes are visited.
    QMap<QString, QStringList> filled;
    for (int index = 0; index < form.ui.delegatesStackWidget->count(); ++index) {
        for (QComboBox *combo : form.ui.delegatesStackWidget->widget(index)->findChildren<QComboBox *>()) {
            QStringList items;
            for (int item = 0; item < combo->count(); ++item)
                items.append(combo->itemText(item));
            // Combo boxes without items are left out. The comparison below therefore works both
            // ways: a listed combo that lost an item fails, and so does an unlisted one that
            // gained its first.
            if (!items.isEmpty())
                filled.insert(combo->objectName(), items);
        }
    }
    const QMap<QString, QStringList> expected{
        {"delegateGalleryStyle", {"Slider", "Book", "Carousel", "Magazine"}},
        {"delegateGalleryOrientation", {"Horizontal", "Vertical"}},
        {"delegateGalleryIconsMode", {"None", "Dots", "Thumbnails"}},
        {"delegateChartsLegendAlignment", {"Top", "Right", "Bottom", "Left"}},
    };
    QCOMPARE(filled, expected);
    // A combo box filled from empty settles on index 0, as the gallery style does. The form moves
    // this one on to its third entry, so index 2 and "Thumbnails" are checked together.
    QCOMPARE(form.ui.delegateGalleryIconsMode->currentIndex(), 2);
    QCOMPARE(form.ui.delegateGalleryIconsMode->currentText(), QStringLiteral("Thumbnails"));
    QCOMPARE(form.ui.delegateGalleryStyle->currentIndex(), 0);
    QCOMPARE(form.ui.delegateChartsLegendAlignment->currentText(), QStringLiteral("Top"));
    // -1 is Qt's index for "no current item", the state of a combo box that has no entries yet.
    QCOMPARE(form.ui.delegateChartsType->currentIndex(), -1);
    QCOMPARE(form.ui.delegateControlsControlsType->currentIndex(), -1);
}

// Rows: a control and parts that its dump line holds (range, step, decimals, value, prefix, flags, sizes).
void TestWsForm::values_data()
{
    // The parts are looked up one by one in the dump line, so a row lists just the settings worth
    // pinning, in any order. Settings a row leaves out are not checked by it.
    QTest::addColumn<QString>("control");
    QTest::addColumn<QStringList>("parts");

    // Uses the control's name both as the row name and as the lookup value, so a failing row names
    // the control directly.
    auto row = [](const char *control, const QStringList &parts) {
        QTest::newRow(control) << QString::fromLatin1(control) << parts;
    };
    row("delegateModel3DFov", {"QSpinBox", "range=10..360", "value=45"});
    row("delegateModel3DLight", {"range=0..3", "step=0.05", "decimals=2"});
    // 16777215 is Qt's QWIDGETSIZE_MAX, meaning no limit. "55x16777215" caps the width at 55 and
    // leaves the height free.
    row("delegateModel3DXAngle", {"range=-10000..10000", "step=1", "maxsize=55x16777215"});
    row("delegateModel3DRotationSpeed", {"range=0..35"});
    row("delegateGoogleMapsLat", {"QDoubleSpinBox", "range=-90..90", "decimals=7", "value=0"});
    row("delegateGoogleMapsLng", {"range=-180..180", "decimals=7"});
    row("delegateGoogleMapsZoom", {"range=1..20", "value=1"});
    // The prefix contains a blank inside its quotes. That works because values() searches the line
    // for the part as a whole instead of cutting the line into words.
    row("delegateArticleColumnMargins", {"range=0.1..5", "step=0.001", "decimals=4", "prefix=\"margins: \""});
    row("delegateArticleMargins", {"range=0..10", "step=0.001", "decimals=4"});
    row("delegateArticleColumns", {"range=0..99", "step=1"});
    row("delegateGallerySpacing", {"range=0..10", "step=0.001", "decimals=3"});
    row("delegateGalleryRadius", {"range=0..1", "step=0.01", "decimals=2"});
    row("delegateGalleryCarousel", {"QSlider", "range=2..6", "value=2"});
    row("delegateChartsHoleSize", {"range=0..1", "step=0.1"});
    row("delegateChartsAngle", {"range=0..360"});
    row("delegateAudioStyleRows", {"range=4..1024", "value=128"});
    row("delegateControlsMaxTextLength", {"range=1..32767"});
    row("delegateControlsCurrentIndex", {"range=-1..999.99", "step=1"});
    row("delegateControlsMinimumValue", {"range=-999..999"});
    row("delegateDioramaMinScale", {"range=0.05..10", "step=0.25"});
    row("delegateDioramaMaxScale", {"range=0.05..10", "step=0.25"});
    row("delegateDioramaIconHeight", {"range=0..1", "step=0.01"});
    row("mapWidth", {"decimals=3", "step=0.001"});
    row("mapRadius", {"range=0..100"});
    row("delegateModel3DLockXAngle", {"QToolButton", "checkable", "icon", "maxsize=18x18"});
    row("pushButtonResetWidgetWidget", {"tip=\"Reset\"", "flat", "icon", "maxsize=25x25"});
    row("delegateWebCreateSnapshot", {"icon", "maxsize=25x25"});
    row("delegateModel3DFovLabel", {"text=\"FOV\"", "form=10:label"});
    row("frame_35", {"QFrame", "form=25:field"});
    row("delegateWebSnapshot", {"CIconedButton", "policy=Expanding/Expanding", "grid=0,0"});
    // The second number of grid= follows the digit in the names here: 3 for tableP3ZRot, 5 for
    // tableP5X and for the label "p5", 1 for tableP1Order. A control placed in a neighbour's cell
    // is caught by this.
    row("tableP3ZRot", {"QDoubleSpinBox", "range=-99.99..99.99", "step=0.1", "decimals=2", "value=0",
                        "nobuttons", "maxsize=30x16777215", "grid=5,3"});
    row("tableP5X", {"range=-99.99..99.99", "nobuttons", "grid=1,5"});
    row("tableP1Order", {"QSpinBox", "range=0..5", "step=1", "nobuttons", "maxsize=30x16777215", "grid=8,1"});
    row("label_15", {"text=\"p5\"", "grid=0,5"});
    // 0..99.99 with two decimals is what a new QDoubleSpinBox has by default, whereas the step of
    // 0.01 differs from the default of 1.
    row("tablePathPercent2", {"range=0..99.99", "step=0.01", "decimals=2"});
    row("delegateTablePathCount", {"range=1..99", "value=5", "form=0:field"});
    row("delegateTablePathWidth", {"range=0..1", "step=0.05", "value=0.5"});
    row("delegateTablePathHeightLabel", {"policy=Fixed/Preferred", "minsize=75x0"});
    row("delegateTableLayoutTypeLabel", {"minsize=55x0", "form=1:label"});
    row("delegateTableLayoutSnap", {"text=\"snap\""});
    row("frameAutoRepaintIndex", {"form=6:field"});
    row("delegateTableDelegateRows", {"range=1..99", "value=1", "form=0:field"});
    row("delegateTableDelegateWidth", {"range=0..99.99", "step=0.01", "decimals=3"});
    row("tableItemRadius", {"range=0..1", "step=0.01", "decimals=2"});
    row("tableTextRatio", {"range=0..1", "form=10:field"});
    row("tableItemIcon", {"QLineEdit", "form=12:field"});
    row("toolButton", {"minsize=25x25"});
    row("delegateTableSelectedScale", {"range=0.25..1", "step=0.1", "decimals=2", "value=1"});
    row("tableMessagePhotoScale", {"range=0..2", "step=0.01", "decimals=2"});
    row("tableMessageShadow", {"range=0..1", "step=0.01"});
    row("tableMessageNameFontScale", {"range=0..1", "maxsize=50x16777215"});
    row("tableMessageDateFontColor", {"CColorWidget", "minsize=25x25"});
    row("frame_52", {"minsize=0x25", "form=12:field"});
    row("delegateNumberDecimals", {"range=0..99", "value=6"});
    row("delegateStringTruncate", {"range=0..99"});
    row("httpTimeout", {"range=0..100000", "value=0"});
    row("httpUrlLabel", {"minsize=65x0", "maxsize=65x16777215"});
    row("httpRequestData", {"QPlainTextEdit", "maxsize=16777215x130"});
    row("httpSslFingerprint", {"maxsize=16777215x40"});
    row("pdfPadding", {"range=0..1", "step=0.01", "decimals=2"});
    row("pdfBorderWidth", {"range=0..99"});
    row("pdfFillModeLabel", {"minsize=55x0", "form=2:label"});
    row("frame_59", {"policy=Preferred/Maximum"});
    row("label_37", {"form=1:field"});
    row("label_36", {"form=3:field"});
    row("delegateCustomMapView", {"minsize=0x400"});
    row("scrollAreaWidgetContents", {"policy=Minimum/Fixed"});
}

void TestWsForm::values()
{
    QFETCH(QString, control);
    QFETCH(QStringList, parts);
    BuiltForm form;
    QWidget *widget = form.top.findChild<QWidget *>(control);
    QVERIFY(widget);
    // The added blanks give the first and last entries of the line a blank on both sides too.
    // Without that, the search below could not match a part standing at either end.
    const QString line = QLatin1Char(' ') + CFormDump::line(widget) + QLatin1Char(' ');
    for (const QString &part : parts) {
        // Surrounding the part with blanks makes it match a complete entry: "range=0..1" is not
        // found in "range=0..10", nor "step=1" in "step=100". On failure the message prints the
        // whole line, which shows the actual value.
        QVERIFY2(line.contains(QLatin1Char(' ') + part + QLatin1Char(' ')),
                 qPrintable(part + QStringLiteral(" in:") + line));
    }
}

// Rows: with a page current in the shown panel, a widget's size (exact, or at most where only bounded).
void TestWsForm::sizes_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QSize>("exact");
    QTest::addColumn<QSize>("atMost");

    // A default QSize is -1x-1. As the exact size both negative sides are skipped, and as the
    // upper bound it is invalid and skipped, so the one constant means "not checked" in either
    // column.
    const QSize any;
    // A single side can be left open: -1x200 checks the height of 200 and ignores the width.
    QTest::newRow("video list") << "videoDelegate" << "delegateVideoMapView" << QSize(-1, 200) << any;
    QTest::newRow("web snapshot") << "webDelegate" << "delegateWebSnapshot" << QSize(54, 54) << any;
    QTest::newRow("diffuse texture") << "model3dDelegate" << "delegateModel3DSelectTextureDiffuse" << QSize(70, 40)
                                     << any;
    QTest::newRow("specular texture") << "model3dDelegate" << "delegateModel3DSelectTextureSpecular"
                                      << QSize(70, 40) << any;
    QTest::newRow("rotation lock") << "model3dDelegate" << "delegateModel3DLockYAngle" << any << QSize(18, 18);
    QTest::newRow("position lock") << "model3dDelegate" << "delegateModel3DLockZPos" << any << QSize(18, 18);
    QTest::newRow("button image") << "controlsDelegate" << "delegateControlsButtonImage" << QSize(70, 40) << any;
    QTest::newRow("header title") << "articleDelegate" << "labelWidget" << QSize(-1, 25) << any;
    // The panel is given a width of 292, far below 1000, so the height limit of 150 is the part of
    // this bound that matters.
    QTest::newRow("web address") << "webDelegate" << "delegateWebBlockValue" << any << QSize(1000, 150);
}

void TestWsForm::sizes()
{
    QFETCH(QString, page);
    QFETCH(QString, control);
    QFETCH(QSize, exact);
    QFETCH(QSize, atMost);
    BuiltForm form;
    // Switches the page before the panel is shown, so the first layout already uses it. The other
    // pages of a stack are hidden, and their controls would fail the visibility check below.
    form.ui.delegatesStackWidget->setCurrentWidget(form.top.findChild<QWidget *>(page));
    form.top.resize(292, 1400);
    form.top.show();
    // Sizes from the layouts count once the window is really on screen. Reading them earlier could
    // return the values widgets have before they are laid out.
    QVERIFY(QTest::qWaitForWindowExposed(&form.top));
    QWidget *widget = form.top.findChild<QWidget *>(control);
    // isVisible() needs the parents to be visible as well, so this also shows that the control
    // stands on the current page or, like labelWidget, outside the stack.
    QVERIFY(widget && widget->isVisible());
    // Width and height are tested separately because a row may fix one of them: for -1x25 this
    // check is skipped and the height check runs.
    if (exact.width() >= 0)
        QCOMPARE(widget->width(), exact.width());
    if (exact.height() >= 0)
        QCOMPARE(widget->height(), exact.height());
    if (atMost.isValid())
        QVERIFY2(widget->width() <= atMost.width() && widget->height() <= atMost.height(),
                 qPrintable(QStringLiteral("%1x%2").arg(widget->width()).arg(widget->height())));
}

void TestWsForm::looks()
{
    BuiltForm form;
    for (const char *view : {"delegateGalleryMapView", "delegateVideoMapView", "delegateDioramaMapView",
                             "delegateCustomMapView"}) {
        // The lookup goes through the common base class, which has the selection and drag settings
        // read here. The names have to match the form exactly, because the pointer is used without
        // a further check.
        auto *table = named<QAbstractItemView>(&form.top, view);
        QCOMPARE(table->styleSheet(), tableStyle);
        QCOMPARE(table->selectionBehavior(), QAbstractItemView::SelectRows);
    }
    QCOMPARE(form.ui.delegateGalleryMapView->dragDropMode(), QAbstractItemView::InternalMove);
    QCOMPARE(form.ui.delegateCustomMapView->dragDropMode(), QAbstractItemView::InternalMove);
    QVERIFY(form.ui.delegateCustomMapView->dragEnabled());
    // Four is the number of views named in the loop above, so a further CTableView in the form
    // fails here until it is added to that list as well.
    QCOMPARE(form.top.findChildren<CTableView *>().size(), 4);
    // Nine tips are expected: "Reset" on the header button plus one on each of the eight template
    // buttons. A tip added anywhere else in the form breaks the count.
    int tips = 0;
    for (QWidget *widget : form.top.findChildren<QWidget *>())
        tips += widget->toolTip().isEmpty() ? 0 : 1;
    QCOMPARE(tips, 9);
    QVERIFY(form.ui.labelWidget_10->font().bold());
    QVERIFY(!form.ui.delegateTableLayoutTypeLabel->font().bold());
    QCOMPARE(form.ui.labelWidget_11->styleSheet(), QStringLiteral("font-weight:bold;"));
    for (QPushButton *help : {form.ui.pushButtonInfoTablePath, form.ui.pushButtonInfoTableTemplates,
                              form.ui.pushButtonInfoCalendarColors}) {
        QVERIFY(help->isFlat() && !help->icon().isNull() && help->text().isEmpty());
        QCOMPARE(help->maximumSize(), QSize(25, 25));
    }
    QVERIFY(form.ui.httpSslFingerprintLabel->wordWrap());
    QVERIFY(!form.ui.httpUrlLabel->wordWrap());
    QVERIFY(form.ui.label_36->wordWrap() && form.ui.label_37->wordWrap());
    QCOMPARE(form.ui.delegateDioramaMapView->dragDropMode(), QAbstractItemView::NoDragDrop);
    // A braced list in a range-for needs one element type, so both buttons are cast to QWidget,
    // which is enough for reading the font.
    for (QWidget *button : {static_cast<QWidget *>(form.ui.delegateControlsButtonImage),
                            static_cast<QWidget *>(form.ui.delegateControlsButtonSelectedImage)}) {
        // This icon font draws a glyph for a word such as "alarm". With another family the button
        // would show the word itself, so the family matters as much as the text.
        QCOMPARE(button->font().family(), QStringLiteral("Framework7 Icons"));
        QCOMPARE(button->font().pointSize(), 25);
    }
    QCOMPARE(form.ui.delegateControlsButtonSelectedImage->text(), QStringLiteral("alarm_fill"));
    QVERIFY(form.ui.labelWidget_12->font().bold());
    QCOMPARE(form.ui.labelWidget_12->styleSheet(), QStringLiteral("font-weight:bold;"));
    QVERIFY(form.ui.label_85->font().bold());
    QVERIFY(!form.ui.delegateWebBlockValueLabel->font().bold());
    QVERIFY(form.ui.delegateWebBlockTree->isHeaderHidden());
    // isHidden() reports an explicit hide. The form is not shown in this test, so isVisible()
    // would be false for the header in any case and prove nothing.
    QVERIFY(form.ui.delegateChartsLineName->horizontalHeader()->isHidden());
    QVERIFY(form.ui.labelCurrenAnimationSource->wordWrap());
    QCOMPARE(form.ui.delegateGalleryCarousel->tickPosition(), QSlider::TicksBothSides);
}

// The table page holds frame_3 alone; frame_3's box holds the eleven sections in order (each counted with the
// widgets under it), then a spacer.
void TestWsForm::tableSections()
{
    BuiltForm form;
    // One item in the page's layout, together with the next check, establishes that the sections
    // are to be looked for in frame_3 and not beside it.
    QCOMPARE(form.ui.tableDelegate->layout()->count(), 1);
    // value(0) yields null for an empty walk instead of asserting, so a page without content ends
    // in an ordinary comparison failure.
    QCOMPARE(CFormDump::walk(form.ui.tableDelegate).value(0), form.ui.frame_3);
    QLayout *box = form.ui.frame_3->layout();
    QStringList sections;
    for (int index = 0; index < box->count(); ++index) {
        // Items without a widget, such as the spacer, are passed over. The walk omits the section
        // it starts from, so 1 is added for it: lineItem has nothing beneath it and reads
        // "lineItem 1".
        if (QWidget *section = box->itemAt(index)->widget())
            sections.append(section->objectName() + QLatin1Char(' ')
                            + QString::number(CFormDump::walk(section).size() + 1));
    }
    const QStringList expected{"tableDelegateFrame 14", "framePathGrid 71", "frameTableList 9", "lineItem 1",
                               "frameTableItemHeader_2 3", "frameTableItem 7", "frameTablePhotoText 34",
                               "frameTableChat 50", "frameTableAnimation 10", "frameTableFields 7",
                               "tableDelegateTemplates 18"};
    QCOMPARE(sections, expected);
    // Eleven sections and one more item make 12. The names above cover the widgets, and this count
    // ensures that no second spacer or nested layout is in the box.
    QCOMPARE(box->count(), expected.size() + 1);
    QVERIFY(box->itemAt(box->count() - 1)->spacerItem());
    // frameUserPath is part of the templates section and included in its 18, which is why it has
    // no entry of its own in the list.
    QCOMPARE(form.ui.frameUserPath->parentWidget(), form.ui.tableDelegateTemplates);

    // The head's row 0 and the cell section's row 7 hold nothing.
    auto *head = qobject_cast<QFormLayout *>(form.ui.tableDelegateFrame->layout());
    // The casts give null if a section uses another kind of layout, which the QVERIFY below
    // catches before rowCount() is called.
    auto *cell = qobject_cast<QFormLayout *>(form.ui.frameTableItemPhoto->layout());
    QVERIFY(head && cell);
    // rowCount() includes the empty row, so the 7 rows here are row 0 and the six after it.
    // Closing the gap would renumber those rows, and with them the form= entries in the dump.
    QCOMPARE(head->rowCount(), 7);
    QCOMPARE(cell->rowCount(), 13);
    QVERIFY(!head->itemAt(0, QFormLayout::LabelRole) && !head->itemAt(0, QFormLayout::FieldRole));
    QVERIFY(!cell->itemAt(7, QFormLayout::LabelRole) && !cell->itemAt(7, QFormLayout::FieldRole));
    auto *templates = qobject_cast<QGridLayout *>(form.ui.scrollAreaWidgetContents->layout());
    QVERIFY(templates);
    // Three columns and eight buttons leave the ninth cell, row 2 column 2, free.
    QVERIFY(!templates->itemAtPosition(2, 2));
    QCOMPARE(form.ui.scrollArea->widget(), form.ui.scrollAreaWidgetContents);
}

void TestWsForm::tableFields()
{
    BuiltForm form;
    QTableWidget *fields = form.ui.tableItemFields;
    QCOMPARE(fields->parentWidget(), form.ui.frameTableFields);
    QCOMPARE(fields->columnCount(), 3);
    QCOMPARE(fields->rowCount(), 0);
    // QTableWidget returns null for a header item nobody has set. The columns have no captions,
    // and the header is hidden anyway.
    for (int column = 0; column < fields->columnCount(); ++column)
        QVERIFY(!fields->horizontalHeaderItem(column));
    // Editing and selecting in place are both off. A double click still emits doubleClicked, the
    // signal that on_tableItemFields_doubleClicked is connected to.
    QCOMPARE(fields->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(fields->selectionMode(), QAbstractItemView::NoSelection);
    QVERIFY(!fields->dragEnabled());
    QCOMPARE(fields->frameShape(), QFrame::StyledPanel);
    QVERIFY(fields->horizontalHeader()->isHidden());
    QVERIFY(fields->verticalHeader()->isHidden());
    QCOMPARE(fields->horizontalHeader()->minimumSectionSize(), 20);
    QCOMPARE(fields->horizontalHeader()->defaultSectionSize(), 100);
    QCOMPARE(fields->verticalHeader()->defaultSectionSize(), 23);
    // Rows that the panel adds are 23 high whatever minimum the style's font would give them.
    fields->setRowCount(2);
    QCOMPARE(fields->rowHeight(1), 23);
    QVERIFY(fields->verticalHeader()->highlightSections());
    QCOMPARE(fields->minimumHeight(), 120);
    // This sheet uses QTableWidget selectors where tableStyle uses QTableView ones, so the shared
    // constant cannot be used for the comparison.
    QCOMPARE(fields->styleSheet(),
             QStringLiteral("QTableWidget { background: #333;} \nQTableWidget:item { padding: 2px;}\n"
                            "QTableWidget::item:selected { background-color: #0381ef;}"));
}

// Rows: a template button, its cell in the templates grid, its tool tip and its picture.
void TestWsForm::templates_data()
{
    // The cells follow from the button number n: row (n-1)/3 and column (n-1)%3. For
    // pushButtonTemplate_6 that is 5/3 = 1 and 5%3 = 2.
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QString>("picture");

    // The last value is the base name of the picture. templates() puts it into the resource path,
    // here giving list_h.png.
    QTest::newRow("pushButtonTemplate_1") << 0 << 0 << "Horizontal list" << "list_h";
    QTest::newRow("pushButtonTemplate_2") << 0 << 1 << "Vertical list" << "list_v";
    QTest::newRow("pushButtonTemplate_3") << 0 << 2 << "Horizontal grid" << "grid_h";
    QTest::newRow("pushButtonTemplate_4") << 1 << 0 << "Vertical grid" << "grid_v";
    QTest::newRow("pushButtonTemplate_5") << 1 << 1 << "Horizontal carousel view" << "car_h";
    QTest::newRow("pushButtonTemplate_6") << 1 << 2 << "Vertical carousel view" << "car_v";
    QTest::newRow("pushButtonTemplate_7") << 2 << 0 << "Vertical carousel view" << "car2_h";
    QTest::newRow("pushButtonTemplate_8") << 2 << 1 << "Vertical carousel view" << "car2_v";
}

void TestWsForm::templates()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, tip);
    QFETCH(QString, picture);
    BuiltForm form;
    QWidget *contents = form.ui.scrollAreaWidgetContents;
    auto *button = contents->findChild<QPushButton *>(QLatin1String(QTest::currentDataTag()));
    QVERIFY(button);
    // findChild also searches deeper levels, so the direct parent is checked separately.
    // Auto-exclusive buttons form a group by sharing a parent, which makes this more than a matter
    // of layout.
    QCOMPARE(button->parentWidget(), contents);
    auto *grid = qobject_cast<QGridLayout *>(contents->layout());
    QCOMPARE(grid->itemAtPosition(row, column)->widget(), button);
    QCOMPARE(button->toolTip(), tip);
    QVERIFY(button->text().isEmpty());
    // With the minimum, the maximum and the icon size all 50x50, the button keeps its size and the
    // picture can be shown unscaled.
    QCOMPARE(button->minimumSize(), QSize(50, 50));
    QCOMPARE(button->maximumSize(), QSize(50, 50));
    QCOMPARE(button->iconSize(), QSize(50, 50));
    // Checkable together with auto-exclusive makes the buttons under one parent act like radio
    // buttons: checking one releases the one checked before.
    QVERIFY(button->isCheckable() && button->autoExclusive() && button->isFlat());
    // Holds for each row's button, so the form starts with no template chosen.
    QVERIFY(!button->isChecked());

    // QImage counts images of different formats as unequal even if they look the same. Both sides
    // are therefore converted to ARGB32 before the comparison.
    const QImage expected = QImage(QStringLiteral(":/resources/designer/db_templates/%1.png").arg(picture))
                                .convertToFormat(QImage::Format_ARGB32);
    // A picture missing from the resources loads as a null image of size 0x0. It is caught here,
    // before the comparisons that depend on it.
    QCOMPARE(expected.size(), QSize(50, 50));
    QCOMPARE(button->icon().pixmap(50, 50).toImage().convertToFormat(QImage::Format_ARGB32), expected);
    // Each picture is drawn on its own: no two templates show the same one.
    for (QPushButton *other : contents->findChildren<QPushButton *>()) {
        // The loop also meets the button under test, which of course shows the expected picture
        // and is exempted by the pointer comparison.
        const QImage shown = other->icon().pixmap(50, 50).toImage().convertToFormat(QImage::Format_ARGB32);
        QVERIFY(other == button || shown != expected);
    }
}

// Rows: the size the component page is given; its frame keeps its place and size (the page has no layout).
void TestWsForm::componentFrame_data()
{
    // The two sizes lie on either side of the frame's 286x751: 200x300 would squeeze it and
    // 600x1000 would stretch it if a layout were managing it.
    QTest::addColumn<QSize>("pageSize");
    QTest::newRow("smaller") << QSize(200, 300);
    QTest::newRow("larger") << QSize(600, 1000);
}

void TestWsForm::componentFrame()
{
    QFETCH(QSize, pageSize);
    BuiltForm form;
    QWidget *page = form.ui.customDelegate;
    QVERIFY(!page->layout());
    // Declared after form and so destroyed before it. By then the page belongs to holder, which
    // deletes it, and form's own tree no longer contains it, so it is deleted once.
    QWidget holder;
    // Out of the stack, so that the page takes the size under test.
    page->setParent(&holder);
    // holder has no layout, so the page has to be resized itself; resizing holder would not carry
    // over to it.
    page->resize(pageSize);
    holder.resize(pageSize);
    holder.show();
    QVERIFY(QTest::qWaitForWindowExposed(&holder));
    // Confirms that the page really has the size under test. Otherwise the fixed frame geometry
    // below would say nothing about resizing.
    QCOMPARE(page->size(), pageSize);
    QCOMPARE(form.ui.frame_10->geometry(), QRect(0, 0, 286, 751));
    // The 400 matches the minsize=0x400 that values_data expects for the same view.
    QVERIFY(form.ui.delegateCustomMapView->height() >= 400);
}

void TestWsForm::emptyPage()
{
    BuiltForm form;
    // children() covers every kind of QObject, a layout for example, whereas the count of 0 in
    // pages_data speaks of widgets.
    QVERIFY(!form.ui.page->layout());
    QVERIFY(form.ui.page->children().isEmpty());
}

// Rows: an integer spin box whose bounds a dump line shortens, with its range, step and value.
void TestWsForm::wideRanges_data()
{
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("value");

    // The row name is the spin box's object name, which wideRanges() looks up from the data tag.
    QTest::newRow("monthBefore") << 0 << 999999999 << 1 << 0;
    QTest::newRow("monthAfter") << 0 << 999999999 << 1 << 0;
    // A spin box begins at 0, which lies below this range. The value is therefore 10, the minimum
    // it is raised to.
    QTest::newRow("delegateTimerInterval") << 10 << 100000000 << 100 << 10;
    QTest::newRow("delegateTimerRepeats") << -1 << 1000000 << 1 << 6;
    QTest::newRow("delegateArrayCurrentIndex") << 0 << 999999999 << 1 << 0;
}

void TestWsForm::wideRanges()
{
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, step);
    QFETCH(int, value);
    BuiltForm form;
    // Searching for QSpinBox means that a control changed to QDoubleSpinBox is not found, and the
    // QVERIFY below reports it.
    auto *spin = form.top.findChild<QSpinBox *>(QLatin1String(QTest::currentDataTag()));
    QVERIFY(spin);
    QCOMPARE(spin->minimum(), minimum);
    QCOMPARE(spin->maximum(), maximum);
    QCOMPARE(spin->singleStep(), step);
    QCOMPARE(spin->value(), value);
}

// Settings that a dump line does not show: dates, large number ranges, echo and text formats, placeholders.
void TestWsForm::datesAndTexts()
{
    BuiltForm form;
    const Ui::CInspectorWidget &ui = form.ui;
    for (QDateEdit *edit : {ui.delegateCalendarStartedDate, ui.delegateCalendarEndedDate})
        QCOMPARE(edit->displayFormat(), QStringLiteral("MM-dd-yyyy"));
    QCOMPARE(ui.delegateCalendarStartedDate->date(), QDate(1980, 1, 1));
    // The text is the date passed through the display format: 1 January 1980 in MM-dd-yyyy reads
    // "01-01-1980".
    QCOMPARE(ui.delegateCalendarStartedDate->text(), QStringLiteral("01-01-1980"));
    QCOMPARE(ui.delegateCalendarEndedDate->date(), QDate(2500, 1, 1));
    QCOMPARE(ui.delegateNumberDouble->decimals(), 6);
    // QCOMPARE treats doubles as equal within about one part in 10^12. At this size a bound that
    // is off by 1 is still reported, while a small fraction would pass.
    QCOMPARE(ui.delegateNumberDouble->minimum(), -999999999999.0);
    QCOMPARE(ui.delegateNumberDouble->maximum(), 999999999999.0);
    QCOMPARE(ui.delegateNumberDouble->value(), 0.0);
    // PasswordEchoOnEdit shows characters while they are being typed and masks them otherwise. The
    // user name next to it stays readable throughout.
    QCOMPARE(ui.httpRequestUserPassword->echoMode(), QLineEdit::PasswordEchoOnEdit);
    QCOMPARE(ui.httpRequestUserName->echoMode(), QLineEdit::Normal);
    // With PlainText the line break in the label's text is taken literally. AutoText lets Qt
    // decide from the content whether a text is rich text.
    QCOMPARE(ui.label_37->textFormat(), Qt::PlainText);
    QCOMPARE(ui.label_36->textFormat(), Qt::AutoText);
    QCOMPARE(ui.delegateLocale->placeholderText(), QStringLiteral("User locale"));
    QCOMPARE(ui.delegateArrayString->placeholderText(), QStringLiteral("E.g. 1,2,3,abc,0.35,D"));
    QCOMPARE(ui.frameUserPath->lineWidth(), 0);
}

// Rows: a page and the controls that Tab reaches on it, in order (the form's creation order).
void TestWsForm::focusChains_data()
{
    // Moving the statement that creates a control in the form's set-up changes its place in this
    // order, even if its place in the layout stays the same.
    QTest::addColumn<QStringList>("chain");

    QTest::newRow("varDateDelegate") << QStringList{"delegateInitDateType", "delegateInitialDate",
                                                    "delegateFormattingOptions", "delegateLocale"};
    QTest::newRow("varStringDelegate") << QStringList{"delegateStringSimplify", "delegateStringTruncate",
                                                      "delegateStringString"};
    QTest::newRow("varNumberDelegate") << QStringList{"delegateNumberDouble", "delegateNumberDecimals",
                                                      "delegateNumberIntegerOnly"};
    QTest::newRow("varTimerDelegate") << QStringList{"delegateTimerRepeats", "delegateTimerTriggerOnStart",
                                                     "delegateTimerInterval"};
    QTest::newRow("purchaseDelegate") << QStringList{"purchaseProductType", "purchaseIdentifier"};
    QTest::newRow("httpRequestDelegate")
        << QStringList{"httpUrl", "httpRequestData", "httpRequestHeader", "httpContentType", "httpTimeout",
                       "httpAttachment", "httpRequestUserName", "httpRequestUserPassword",
                       "httpSslFingerprint", "httpCacheSave", "httpCacheLoad", "httpCookies"};
    QTest::newRow("pdfViewerDelegate") << QStringList{"pdfViewerDelegateSelectFile", "pdfFillMode",
                                                      "pdfPadding", "pdfBorderWidth", "pdfBorderShadow"};
}

void TestWsForm::focusChains()
{
    QFETCH(QStringList, chain);
    BuiltForm form;
    QWidget *page = form.top.findChild<QWidget *>(QLatin1String(QTest::currentDataTag()));
    QVERIFY(page);
    QStringList names;
    // A focus line begins with the object name followed by a blank and the class, as in
    // "delegatePdfSelectPdfButton QPushButton". Section 0 is the name.
    for (const QString &line : CFormDump::focusChain(page))
        names.append(line.section(QLatin1Char(' '), 0, 0));
    QCOMPARE(names, chain);
}

// Emits, once each, the signal that every by-name slot of the stub names; each slot then ran once.
void TestWsForm::connectsByName()
{
    BuiltForm form;
    const QMetaObject *stubMeta = form.top.metaObject();
    QStringList expected;
    // methodOffset() is the index of the first method the stub itself declares, so the slots
    // inherited from QWidget are left out. The meta-object lists slots in declaration order, and
    // the emissions follow that order. record is not a slot and does not appear.
    for (int index = stubMeta->methodOffset(); index < stubMeta->methodCount(); ++index) {
        const QMetaMethod slot = stubMeta->method(index);
        const QString name = QString::fromLatin1(slot.name());
        if (!name.startsWith(QLatin1String("on_")))
            continue;
        // For on_pushButtonTemplate_1_clicked the last underscore is at index 23. mid(3, 20) then
        // gives pushButtonTemplate_1 and mid(24) gives clicked. Splitting at the first underscore
        // after the prefix would cut the object name short.
        const int split = name.lastIndexOf(QLatin1Char('_'));
        const QString objectName = name.mid(3, split - 3);
        const QByteArray signalName = name.mid(split + 1).toLatin1();
        QObject *sender = form.top.findChild<QObject *>(objectName);
        QVERIFY2(sender, qPrintable(objectName));
        // Takes everything from the opening bracket on. The slot
        // on_delegateComponentEditable_toggled(bool) contributes "(bool)", which makes the signal
        // toggled(bool).
        const QByteArray parameters = slot.methodSignature().mid(slot.methodSignature().indexOf('('));
        const QByteArray signature =
            QMetaObject::normalizedSignature(QByteArray(signalName + parameters).constData());
        // indexOfSignal expects the normalized spelling, in which "const QString &" becomes
        // "QString". A slot without parameters asks for clicked(), which Qt registers as well
        // because the bool of clicked has a default value.
        const int signalIndex = sender->metaObject()->indexOfSignal(signature.constData());
        QVERIFY2(signalIndex >= 0, signature.constData());
        const QMetaMethod signal = sender->metaObject()->method(signalIndex);
        // Emits from the widget inside the form, so the stub's slot runs through the connection
        // that set-up made. The test makes no connection of its own.
        QVERIFY2(KestrovaTest::emitWithDefaultArguments(sender, signal), signature.constData());
        expected.append(QString::fromLatin1(slot.name()));
    }
    // Guards against a loop that skipped slots, which would leave two short but equal lists.
    // Adding a slot to the stub means raising this number.
    QCOMPARE(expected.size(), 47);
    // Comparing the full lists also detects double connections, since a slot connected twice would
    // appear twice for one emission.
    QCOMPARE(form.top.calls, expected);
}

void TestWsForm::buildsWithoutStrayConnections()
{
    // Stands outside the inner block, so it is in place while both forms are built, used and
    // destroyed.
    CMessageLog messages;
    {
        BuiltForm form;
        CInspectorWidget panel(nullptr, IInspector::Widget, nullptr);
        QCOMPARE(panel.objectName(), QStringLiteral("CInspectorWidget"));
        // One click has to give exactly one resetWidget. A slot connected both by name and by an
        // explicit connect would run twice and could show up here as a count of 2.
        QSignalSpy reset(&panel, &CInspectorWidget::resetWidget);
        panel.findChild<QPushButton *>(QStringLiteral("pushButtonResetWidgetWidget"))->click();
        QCOMPARE(reset.count(), 1);
    }
    const QString log = CMessageLog::lines().join('\n');
    // Qt prints "No matching signal" when a slot is named on_x_y and no child x with signal y
    // exists. The failure message carries the whole log, so it names the slot.
    QVERIFY2(!log.contains(QStringLiteral("No matching signal")), qPrintable(log));
    QVERIFY2(!log.contains(QStringLiteral("connectSlotsByName")), qPrintable(log));
}

void TestWsForm::translatesAtSetUpOnly()
{
    CMarkingTranslator translator;
    QVERIFY(QCoreApplication::installTranslator(&translator));
    // The form is built between installing and removing the translator. The brackets found
    // afterwards were therefore stored by set-up.
    auto translated = std::make_unique<BuiltForm>();
    QCoreApplication::removeTranslator(&translator);
    Ui::CInspectorWidget &ui = translated->ui;
    // The checks from here on mix both kinds on purpose: "[Add URL]" went through translation,
    // while "Add" a few lines further on is a fixed text. Wrapping a fixed text in a translate
    // call would change its expected value.
    QCOMPARE(ui.delegateGalleryAddUrl->text(), QStringLiteral("[Add URL]"));
    QCOMPARE(ui.labelWidget_12->text(), QStringLiteral("[Style]"));
    QCOMPARE(ui.delegateGalleryIconsMode->itemText(0), QStringLiteral("[None]"));
    // Filling in the translated items must not disturb the chosen entry, which is still the third
    // one.
    QCOMPARE(ui.delegateGalleryIconsMode->currentText(), QStringLiteral("[Thumbnails]"));
    QCOMPARE(ui.pushButtonResetWidgetWidget->toolTip(), QStringLiteral("[Reset]"));
    QCOMPARE(ui.delegateGalleryAddItem->text(), QStringLiteral("Add"));
    QCOMPARE(ui.labelWidget_3->text(), QStringLiteral("Labels"));
    QCOMPARE(ui.delegateAudioSelectFileButton->text(), QStringLiteral("Select audio"));
    QCOMPARE(ui.labelWidget->text(), QStringLiteral("Widget"));
    QCOMPARE(ui.delegateArticleColumnMargins->prefix(), QStringLiteral("margins: "));
    QCOMPARE(ui.delegateTablePathDelegateEnable->text(), QStringLiteral("[enable path]"));
    QCOMPARE(ui.delegateTablePathActivate->text(), QStringLiteral("[Apply]"));
    QCOMPARE(ui.labelWidget_19->text(), QStringLiteral("[Chat]"));
    QCOMPARE(ui.label_27->text(), QStringLiteral("[Today]"));
    QCOMPARE(ui.delegateComponentEditable->text(), QStringLiteral("[Editable]"));
    QCOMPARE(ui.delegateLocale->placeholderText(), QStringLiteral("[User locale]"));
    QCOMPARE(ui.delegateTableLayoutTypeLabel->text(), QStringLiteral("Style"));
    QCOMPARE(ui.delegateTableLayoutSnap->text(), QStringLiteral("snap"));
    QCOMPARE(ui.tableItemPaddingLabel->text(), QStringLiteral("height"));
    QCOMPARE(ui.tableTextAlignmentLabel_9->text(), QStringLiteral("Message"));
    QCOMPARE(ui.delegateTableDelegateSize->text(), QStringLiteral("fixed size"));
    QCOMPARE(ui.pdfViewerDelegateSelectFile->text(), QStringLiteral("Select pdf"));
    // The date format is a pattern and not a caption. A translation would alter how dates are
    // displayed and read.
    QCOMPARE(ui.delegateCalendarStartedDate->displayFormat(), QStringLiteral("MM-dd-yyyy"));
    // The expression is anchored at the start of the name, so it picks the template buttons by
    // their shared prefix.
    for (QPushButton *button : translated->top.findChildren<QPushButton *>(
             QRegularExpression(QStringLiteral("^pushButtonTemplate_")))) {
        QVERIFY2(!button->toolTip().startsWith(QLatin1Char('[')), qPrintable(button->objectName()));
    }

    // A translator installed after the set-up finds nothing to translate: the form never translates again.
    BuiltForm plain;
    // The form already exists here, so marks in the texts below would mean that it had fetched
    // them again.
    QVERIFY(QCoreApplication::installTranslator(&translator));
    QCOMPARE(plain.ui.delegateGalleryAddUrl->text(), QStringLiteral("Add URL"));
    QCOMPARE(plain.ui.labelWidget_12->text(), QStringLiteral("Style"));
    QCOMPARE(plain.ui.delegateGalleryIconsMode->currentText(), QStringLiteral("Thumbnails"));
    QCOMPARE(plain.ui.pushButtonResetWidgetWidget->toolTip(), QStringLiteral("Reset"));
    // The other tests compare unmarked texts, so the translator must not stay installed beyond
    // this one.
    QCoreApplication::removeTranslator(&translator);
}

// The walk enters plain widgets and frames, pages in index order and a scroll area's widget, nothing else.
void TestWsForm::dumpWalk()
{
    QWidget root;
    root.setObjectName(QStringLiteral("root"));
    auto *tabs = new QTabWidget(&root);
    tabs->setObjectName(QStringLiteral("tabs"));
    // The pages are created without a parent; addTab hands them to the tab widget, which deletes
    // them along with root.
    for (const char *name : {"first", "second"}) {
        auto *page = new QWidget;
        page->setObjectName(QLatin1String(name));
        tabs->addTab(page, QLatin1String(name));
    }
    // Makes the second page current, so a walk that began with the current page would list
    // "second" before "first" and fail.
    tabs->setCurrentIndex(1);
    auto *scroll = new QScrollArea(tabs->widget(0));
    scroll->setObjectName(QStringLiteral("scroll"));
    auto *inner = new QFrame;
    inner->setObjectName(QStringLiteral("inner"));
    // Left without a name on purpose, so that it is listed by class name. Its inner line edit must
    // not turn up in the walk.
    new QSpinBox(inner);
    scroll->setWidget(inner);
    auto *custom = new QLabel(&root);
    custom->setObjectName(QStringLiteral("custom"));
    // A child of a label, which the walk does not enter. The expected list ends with "custom" for
    // that reason.
    new QWidget(custom);

    QStringList names;
    for (QWidget *widget : CFormDump::walk(&root))
        names.append(widget->objectName().isEmpty() ? QLatin1String(widget->metaObject()->className())
                                                    : widget->objectName());
    // A parent comes before its children, and the whole content of "first" comes before "second".
    QCOMPARE(names, (QStringList{"tabs", "first", "scroll", "inner", "QSpinBox", "second", "custom"}));
    // "first" counts 3 for scroll, inner and the spin box, and "second" counts 0. The line with
    // the current page follows the pages themselves.
    QCOMPARE(CFormDump::pages(&root), (QStringList{"tabs 0 first 3", "tabs 1 second 0", "tabs current=1 second"}));
    const QStringList tree = CFormDump::tree(&root);
    QCOMPARE(tree.value(0), QStringLiteral("root QWidget policy=Preferred/Preferred"));
    // Entry 3 comes after root, tabs and first. It lies three levels deep and is indented by two
    // blanks per level, six in all.
    QVERIFY(tree.value(3).startsWith(QStringLiteral("      scroll QScrollArea")));
}

// Flags, escapes and the geometry of widgets that no layout places.
void TestWsForm::dumpFlags()
{
    QWidget root;
    // The quotes and the line break would spoil a one-line dump if written as they are, so they
    // test the escaping.
    auto *edit = new QLineEdit(QStringLiteral("say \"hi\"\nbye"), &root);
    edit->setReadOnly(true);
    edit->setEnabled(false);
    edit->setGeometry(1, 2, 30, 40);
    auto *spin = new QSpinBox(&root);
    spin->setButtonSymbols(QAbstractSpinBox::NoButtons);
    // root is not shown, so its children are invisible anyway. hide() sets the explicit state that
    // the "hidden" flag below is expected to report.
    spin->hide();
    auto *button = new QPushButton(QStringLiteral("go"), &root);
    // Has to come before setChecked, which Qt ignores on a button that is not checkable.
    button->setCheckable(true);
    button->setChecked(true);
    button->setAutoExclusive(true);
    button->setToolTip(QStringLiteral("Tip"));

    const QString editLine = CFormDump::line(edit);
    // In the dump the text reads say \"hi\"\nbye, with the backslashes written out. The closing
    // quote and the blank after it show that nothing of the text is left over.
    QVERIFY2(editLine.contains(QStringLiteral("text=\"say \\\"hi\\\"\\nbye\" ")), qPrintable(editLine));
    QVERIFY2(editLine.contains(QStringLiteral(" readonly disabled ")), qPrintable(editLine));
    QVERIFY2(editLine.endsWith(QStringLiteral(" geom=1,2,30x40")), qPrintable(editLine));
    const QString spinLine = CFormDump::line(spin);
    QVERIFY2(spinLine.contains(QStringLiteral(" nobuttons hidden ")), qPrintable(spinLine));
    const QString buttonLine = CFormDump::line(button);
    // Tests the flags as one run, so their order and the absence of anything between them are
    // fixed too.
    QVERIFY2(buttonLine.contains(QStringLiteral("text=\"go\" tip=\"Tip\" checkable checked exclusive ")),
             qPrintable(buttonLine));
}

// Rows: the tool's arguments, its exit code, and lines its output holds (the first row's first line exactly).
void TestWsForm::tool_data()
{
    // The four columns work together in tool(): when lineCount equals the number of lines, the
    // output is compared as a whole. Otherwise the lines just have to occur, and -1 leaves the
    // count open.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("lineCount");

    QTest::newRow("pages") << QStringList{"ws", "--pages"} << 0
                           << QStringList{"delegatesStackWidget 0 articleDelegate 15",
                                          "delegatesStackWidget 7 unknownDelegate 1",
                                          "delegatesStackWidget current=15 tableDelegate",
                                          "delegateArticleTextStack current=0 page_2",
                                          "delegatesStackWidget 15 tableDelegate 225",
                                          "delegatesStackWidget 28 page 0"}
                           << -1;
    // No expected lines, but a count of 1. The content of that line is checked in tool() by a
    // branch that recognises this row by its name.
    QTest::newRow("one name") << QStringList{"ws", "delegateModel3DFov"} << 0 << QStringList() << 1;
    QTest::newRow("tree") << QStringList{"ws"} << 0
                          << QStringList{"CInspectorWidget QWidget policy=Ignored/Expanding",
                                         "    articleDelegate QWidget policy=Preferred/Preferred"}
                          << -1;
    QTest::newRow("focus") << QStringList{"ws", "--focus", "pdfDelegate"} << 0
                           << QStringList{"delegatePdfSelectPdfButton QPushButton"} << 1;
    QTest::newRow("template") << QStringList{"ws", "pushButtonTemplate_7"} << 0 << QStringList() << 1;
    // The count of 3 equals the number of lines, so the order of the focus chain is checked as
    // well.
    QTest::newRow("timer focus") << QStringList{"ws", "--focus", "varTimerDelegate"} << 0
                                 << QStringList{"delegateTimerRepeats QSpinBox",
                                                "delegateTimerTriggerOnStart QCheckBox",
                                                "delegateTimerInterval QSpinBox"}
                                 << 3;
    // Large bounds are written in full, never in exponent form.
    QTest::newRow("large ranges")
        << QStringList{"ws", "monthBefore", "delegateNumberDouble"} << 0
        << QStringList{"monthBefore QSpinBox range=0..999999999 step=1 value=0 policy=Minimum/Fixed",
                       "delegateNumberDouble QDoubleSpinBox range=-999999999999..999999999999 step=1 decimals=6 "
                       "value=0 policy=Minimum/Fixed form=0:field"}
        << 2;
    // An error row expects exit code 1. tool() then turns to the error output and does not use the
    // last two columns.
    QTest::newRow("unknown name") << QStringList{"ws", "nosuch"} << 1 << QStringList() << 0;
    QTest::newRow("unknown form") << QStringList{"xx"} << 1 << QStringList() << 0;
}

void TestWsForm::tool()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QStringList, lines);
    QFETCH(int, lineCount);
    QProcess process;
    // The path of the program comes from the environment variable FORMDUMP. If it is unset, the
    // process does not start and the wait below returns false, which fails the row.
    process.start(qEnvironmentVariable("FORMDUMP"), arguments);
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), exitCode);
    // Dropping empty parts keeps the line break at the end of the output from counting as one more
    // line.
    const QStringList out =
        QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // Qt's own start-up notes may precede the tool's error line.
    const QStringList err = QString::fromUtf8(process.readAllStandardError())
                                .split('\n', Qt::SkipEmptyParts)
                                .filter(QRegularExpression(QStringLiteral("^formdump: ")));
    if (exitCode != 0) {
        // A failed call must print nothing on standard output and exactly one line starting with
        // "formdump: " on standard error, so scripts can tell the two apart.
        QVERIFY(out.isEmpty());
        QCOMPARE(err.size(), 1);
        // The checks further down describe successful output and would not fit an error row.
        return;
    }
    if (lineCount >= 0)
        QCOMPARE(out.size(), lineCount);
    // Wrapping the literal in QLatin1String makes this a comparison of contents; two plain char
    // pointers would be compared by address. The names here and in tool_data have to stay the
    // same, since a renamed row would pass this branch by.
    if (QTest::currentDataTag() == QLatin1String("pages"))
        QCOMPARE(out.value(0), lines.first());
    if (QTest::currentDataTag() == QLatin1String("one name")) {
        const QStringList parts = out.value(0).split(' ');
        // Compares whole words of the line, so "value=45" is not mistaken for part of "value=450".
        QVERIFY(parts.contains("QSpinBox") && parts.contains("range=10..360") && parts.contains("value=45"));
    }
    if (QTest::currentDataTag() == QLatin1String("template")) {
        const QStringList parts = out.value(0).split(' ');
        // The tip contains blanks and is spread over several entries of parts, so it is searched
        // for in the unsplit line.
        QVERIFY(out.value(0).contains("tip=\"Vertical carousel view\""));
        QVERIFY(parts.contains("checkable") && parts.contains("exclusive") && parts.contains("flat"));
    }
    // Applies to "focus" with 1 line, "timer focus" with 3 and "large ranges" with 2. "one name"
    // and "template" expect 1 line but list none, and "pages" and "tree" have -1.
    if (lineCount == lines.size())
        QCOMPARE(out, lines);
    // For the rows without an exact comparison this accepts the lines in any order, with other
    // lines between them.
    for (const QString &line : lines)
        QVERIFY2(out.contains(line), qPrintable(line));
}

// The moc output is included after this line because the classes with Q_OBJECT are defined in this
// source file and not in a header; moc's code needs to see their definitions.
KESTROVA_WIDGETS_TEST_MAIN(TestWsForm)
#include "tst_ws_form.moc"

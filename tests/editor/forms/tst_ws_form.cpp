// The widget-settings form built on a stub panel that declares the slots the form connects by name
// (offscreen): the frame and header bar, the page stack and each page's widgets by the form dump's walk,
// values and sizes, the connection by name, the translation at set-up only, and the formdump tool.
#include "cformdump.h"
#include "cinspectorwidget.h"
#include "cmessagelog.h"
#include "ui_cinspectorwidget.h"
#include "widgetstestmain.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QMetaMethod>
#include <QProcess>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTranslator>

// Declares the panel's slots that the form connects by name; each records its name when called.
class CWsFormStub : public QWidget
{
    Q_OBJECT

public:
    QStringList calls;

private slots:
    void on_pushButtonInfo_clicked() { record(__func__); }
    void on_pushButtonResetWidgetWidget_clicked() { record(__func__); }
    void on_delegateGalleryRemoveAll_clicked() { record(__func__); }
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

private:
    void record(const char *slot) { calls.append(QLatin1String(slot)); }
};

// Marks every text of one context, so a test sees which texts went through translation.
class CMarkingTranslator : public QTranslator
{
public:
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        if (qstrcmp(context, "CInspectorWidget") != 0)
            return QString();
        return QLatin1Char('[') + QString::fromUtf8(sourceText) + QLatin1Char(']');
    }
};

class TestWsForm : public QObject
{
    Q_OBJECT

private slots:
    void frame();
    void keepsTopName();
    void stack();
    void pages_data();
    void pages();
    void comboItems();
    void values_data();
    void values();
    void sizes_data();
    void sizes();
    void looks();
    void connectsByName();
    void buildsWithoutStrayConnections();
    void translatesAtSetUpOnly();
    void tool_data();
    void tool();
};

namespace {

struct BuiltForm
{
    CWsFormStub top;
    Ui::CInspectorWidget ui;
    BuiltForm() { ui.setupUi(&top); }
};

template<typename T = QWidget>
T *named(QWidget *top, const char *name)
{
    return top->findChild<T *>(QLatin1String(name));
}

QString textOf(QWidget *widget)
{
    if (auto *label = qobject_cast<QLabel *>(widget))
        return label->text();
    if (auto *button = qobject_cast<QAbstractButton *>(widget))
        return button->text();
    return QString();
}

// Emits the signal with each argument at its type's zero: pointers null, values default-built.
bool emitWithZeroArguments(QObject *sender, const QMetaMethod &signal)
{
    const QList<QByteArray> typeNames = signal.parameterTypes();
    void *nullPointer = nullptr;
    QGenericArgument arguments[3];
    QVector<QPair<int, void *>> built;
    for (int index = 0; index < typeNames.size() && index < 3; ++index) {
        void *data = &nullPointer;
        if (!typeNames.at(index).endsWith('*')) {
            data = QMetaType::create(signal.parameterType(index));
            built.append({signal.parameterType(index), data});
        }
        arguments[index] = QGenericArgument(typeNames.at(index).constData(), data);
    }
    const bool invoked = signal.invoke(sender, Qt::DirectConnection, arguments[0], arguments[1], arguments[2]);
    for (const auto &value : qAsConst(built))
        QMetaType::destroy(value.first, value.second);
    return invoked;
}

const QString tableStyle = QStringLiteral("QTableView { background: #333;} \nQTableView:item { padding: 2px;}\n"
                                          "QTableView::item:selected { background-color: #0381ef;}");

} // namespace

void TestWsForm::frame()
{
    BuiltForm form;
    QWidget &top = form.top;
    QCOMPARE(top.objectName(), QStringLiteral("CInspectorWidget"));
    QCOMPARE(top.size(), QSize(292, 2250));
    QCOMPARE(top.windowTitle(), QStringLiteral("Form"));
    QCOMPARE(top.sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);
    QCOMPARE(top.sizePolicy().verticalPolicy(), QSizePolicy::Expanding);

    QLabel *title = form.ui.labelWidget;
    QCOMPARE(title->text(), QStringLiteral("Widget"));
    QVERIFY(title->font().bold());
    QCOMPARE(title->minimumHeight(), 25);
    QCOMPARE(title->maximumHeight(), 25);

    for (QPushButton *button : {form.ui.pushButtonResetWidgetWidget, form.ui.pushButtonInfo}) {
        QVERIFY(button->isFlat());
        QVERIFY(button->maximumWidth() <= 25 && button->maximumHeight() <= 25);
        QVERIFY2(!button->icon().isNull(), qPrintable(button->objectName()));
        QVERIFY(button->text().isEmpty());
    }
    QCOMPARE(form.ui.pushButtonResetWidgetWidget->toolTip(), QStringLiteral("Reset"));
    QVERIFY(form.ui.pushButtonInfo->toolTip().isEmpty());
}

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
    const QStringList expected{
        "articleDelegate", "galleryDelegate", "webDelegate", "googleMapDelegate", "youTubeDelegate",
        "videoDelegate", "animationDelegate", "unknownDelegate", "model3dDelegate", "chartsDelegate",
        "controlsDelegate", "pdfDelegate", "cameraDelegate", "audioDelegate", "dioramaDelegate", "tableDelegate",
        "calendarDelegate", "recordDelegate", "customDelegate", "varDateDelegate", "varStringDelegate",
        "varNumberDelegate", "varArrayDelegate", "varBooleanDelegate", "varTimerDelegate", "httpRequestDelegate",
        "purchaseDelegate", "pdfViewerDelegate", "page"};
    QStackedWidget *stack = form.ui.delegatesStackWidget;
    QStringList names;
    for (int index = 0; index < stack->count(); ++index)
        names.append(stack->widget(index)->objectName());
    QCOMPARE(names, expected);
    QCOMPARE(stack->currentIndex(), 15);
    QCOMPARE(stack->currentWidget(), form.ui.tableDelegate);
}

// Rows: the page, its index, the number of widgets the walk finds under it, and some of its widgets as
// "name|class|text" (an empty text part: not checked).
void TestWsForm::pages_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("samples");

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
}

void TestWsForm::pages()
{
    QFETCH(int, index);
    QFETCH(int, count);
    QFETCH(QStringList, samples);
    BuiltForm form;
    QWidget *page = form.ui.delegatesStackWidget->widget(index);
    QCOMPARE(page->objectName(), QString::fromLatin1(QTest::currentDataTag()));
    QCOMPARE(page->metaObject()->className(), "QWidget");
    const QWidgetList walked = CFormDump::walk(page);
    QCOMPARE(walked.size(), count);
    for (const QString &sample : samples) {
        const QStringList parts = sample.split(QLatin1Char('|'));
        QWidget *widget = page->findChild<QWidget *>(parts.at(0));
        QVERIFY2(widget && walked.contains(widget), qPrintable(sample));
        QCOMPARE(widget->metaObject()->className(), qPrintable(parts.at(1)));
        if (!parts.at(2).isEmpty() || qobject_cast<QLabel *>(widget))
            QCOMPARE(textOf(widget), parts.at(2));
    }
}

void TestWsForm::comboItems()
{
    BuiltForm form;
    QMap<QString, QStringList> filled;
    for (int index = 0; index <= 14; ++index) {
        for (QComboBox *combo : form.ui.delegatesStackWidget->widget(index)->findChildren<QComboBox *>()) {
            QStringList items;
            for (int item = 0; item < combo->count(); ++item)
                items.append(combo->itemText(item));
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
    QCOMPARE(form.ui.delegateGalleryIconsMode->currentIndex(), 2);
    QCOMPARE(form.ui.delegateGalleryIconsMode->currentText(), QStringLiteral("Thumbnails"));
    QCOMPARE(form.ui.delegateGalleryStyle->currentIndex(), 0);
    QCOMPARE(form.ui.delegateChartsLegendAlignment->currentText(), QStringLiteral("Top"));
    QCOMPARE(form.ui.delegateChartsType->currentIndex(), -1);
    QCOMPARE(form.ui.delegateControlsControlsType->currentIndex(), -1);
}

// Rows: a control and parts that its dump line holds (range, step, decimals, value, prefix, flags, sizes).
void TestWsForm::values_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QStringList>("parts");

    auto row = [](const char *control, const QStringList &parts) {
        QTest::newRow(control) << QString::fromLatin1(control) << parts;
    };
    row("delegateModel3DFov", {"QSpinBox", "range=10..360", "value=45"});
    row("delegateModel3DLight", {"range=0..3", "step=0.05", "decimals=2"});
    row("delegateModel3DXAngle", {"range=-10000..10000", "step=1", "maxsize=55x16777215"});
    row("delegateModel3DRotationSpeed", {"range=0..35"});
    row("delegateGoogleMapsLat", {"QDoubleSpinBox", "range=-90..90", "decimals=7", "value=0"});
    row("delegateGoogleMapsLng", {"range=-180..180", "decimals=7"});
    row("delegateGoogleMapsZoom", {"range=1..20", "value=1"});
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
}

void TestWsForm::values()
{
    QFETCH(QString, control);
    QFETCH(QStringList, parts);
    BuiltForm form;
    QWidget *widget = form.top.findChild<QWidget *>(control);
    QVERIFY(widget);
    const QString line = QLatin1Char(' ') + CFormDump::line(widget) + QLatin1Char(' ');
    for (const QString &part : parts) {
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

    const QSize any;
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
    QTest::newRow("web address") << "webDelegate" << "delegateWebBlockValue" << any << QSize(1000, 150);
}

void TestWsForm::sizes()
{
    QFETCH(QString, page);
    QFETCH(QString, control);
    QFETCH(QSize, exact);
    QFETCH(QSize, atMost);
    BuiltForm form;
    form.ui.delegatesStackWidget->setCurrentWidget(form.top.findChild<QWidget *>(page));
    form.top.resize(292, 1400);
    form.top.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form.top));
    QWidget *widget = form.top.findChild<QWidget *>(control);
    QVERIFY(widget && widget->isVisible());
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
    for (const char *view : {"delegateGalleryMapView", "delegateVideoMapView", "delegateDioramaMapView"}) {
        auto *table = named<QAbstractItemView>(&form.top, view);
        QCOMPARE(table->styleSheet(), tableStyle);
        QCOMPARE(table->selectionBehavior(), QAbstractItemView::SelectRows);
    }
    QCOMPARE(form.ui.delegateGalleryMapView->dragDropMode(), QAbstractItemView::InternalMove);
    QCOMPARE(form.ui.delegateDioramaMapView->dragDropMode(), QAbstractItemView::NoDragDrop);
    for (QWidget *button : {static_cast<QWidget *>(form.ui.delegateControlsButtonImage),
                            static_cast<QWidget *>(form.ui.delegateControlsButtonSelectedImage)}) {
        QCOMPARE(button->font().family(), QStringLiteral("Framework7 Icons"));
        QCOMPARE(button->font().pointSize(), 25);
    }
    QCOMPARE(form.ui.delegateControlsButtonSelectedImage->text(), QStringLiteral("alarm_fill"));
    QVERIFY(form.ui.labelWidget_12->font().bold());
    QCOMPARE(form.ui.labelWidget_12->styleSheet(), QStringLiteral("font-weight:bold;"));
    QVERIFY(form.ui.label_85->font().bold());
    QVERIFY(!form.ui.delegateWebBlockValueLabel->font().bold());
    QVERIFY(form.ui.delegateWebBlockTree->isHeaderHidden());
    QVERIFY(form.ui.delegateChartsLineName->horizontalHeader()->isHidden());
    QVERIFY(form.ui.labelCurrenAnimationSource->wordWrap());
    QCOMPARE(form.ui.delegateGalleryCarousel->tickPosition(), QSlider::TicksBothSides);
}

// Emits, once each, the signal that every by-name slot of the stub names; each slot then ran once.
void TestWsForm::connectsByName()
{
    BuiltForm form;
    const QMetaObject *stubMeta = form.top.metaObject();
    QStringList expected;
    for (int index = stubMeta->methodOffset(); index < stubMeta->methodCount(); ++index) {
        const QMetaMethod slot = stubMeta->method(index);
        const QString name = QString::fromLatin1(slot.name());
        if (!name.startsWith(QLatin1String("on_")))
            continue;
        const int split = name.lastIndexOf(QLatin1Char('_'));
        const QString objectName = name.mid(3, split - 3);
        const QByteArray signalName = name.mid(split + 1).toLatin1();
        QObject *sender = form.top.findChild<QObject *>(objectName);
        QVERIFY2(sender, qPrintable(objectName));
        const QByteArray parameters = slot.methodSignature().mid(slot.methodSignature().indexOf('('));
        const QByteArray signature = QMetaObject::normalizedSignature(QByteArray(signalName + parameters).constData());
        const int signalIndex = sender->metaObject()->indexOfSignal(signature.constData());
        QVERIFY2(signalIndex >= 0, signature.constData());
        QVERIFY2(emitWithZeroArguments(sender, sender->metaObject()->method(signalIndex)), signature.constData());
        expected.append(QString::fromLatin1(slot.name()));
    }
    QVERIFY(!expected.isEmpty());
    QCOMPARE(form.top.calls, expected);
}

void TestWsForm::buildsWithoutStrayConnections()
{
    CMessageLog log;
    {
        BuiltForm form;
        CInspectorWidget panel(nullptr, IInspector::Widget, nullptr);
        QCOMPARE(panel.objectName(), QStringLiteral("CInspectorWidget"));
        QSignalSpy reset(&panel, &CInspectorWidget::resetWidget);
        panel.findChild<QPushButton *>(QStringLiteral("pushButtonResetWidgetWidget"))->click();
        QCOMPARE(reset.count(), 1);
    }
    QVERIFY2(!CMessageLog::contains(QStringLiteral("No matching signal")), qPrintable(CMessageLog::lines().join('\n')));
    QVERIFY2(!CMessageLog::contains(QStringLiteral("connectSlotsByName")), qPrintable(CMessageLog::lines().join('\n')));
}

void TestWsForm::translatesAtSetUpOnly()
{
    CMarkingTranslator translator;
    QVERIFY(QCoreApplication::installTranslator(&translator));
    auto translated = std::make_unique<BuiltForm>();
    QCoreApplication::removeTranslator(&translator);
    Ui::CInspectorWidget &ui = translated->ui;
    QCOMPARE(ui.delegateGalleryAddUrl->text(), QStringLiteral("[Add URL]"));
    QCOMPARE(ui.labelWidget_12->text(), QStringLiteral("[Style]"));
    QCOMPARE(ui.delegateGalleryIconsMode->itemText(0), QStringLiteral("[None]"));
    QCOMPARE(ui.delegateGalleryIconsMode->currentText(), QStringLiteral("[Thumbnails]"));
    QCOMPARE(ui.pushButtonResetWidgetWidget->toolTip(), QStringLiteral("[Reset]"));
    QCOMPARE(ui.delegateGalleryAddItem->text(), QStringLiteral("Add"));
    QCOMPARE(ui.labelWidget_3->text(), QStringLiteral("Labels"));
    QCOMPARE(ui.delegateAudioSelectFileButton->text(), QStringLiteral("Select audio"));
    QCOMPARE(ui.labelWidget->text(), QStringLiteral("Widget"));
    QCOMPARE(ui.delegateArticleColumnMargins->prefix(), QStringLiteral("margins: "));

    // A translator installed after the set-up finds nothing to translate: the form never translates again.
    BuiltForm plain;
    QVERIFY(QCoreApplication::installTranslator(&translator));
    QCOMPARE(plain.ui.delegateGalleryAddUrl->text(), QStringLiteral("Add URL"));
    QCOMPARE(plain.ui.labelWidget_12->text(), QStringLiteral("Style"));
    QCOMPARE(plain.ui.delegateGalleryIconsMode->currentText(), QStringLiteral("Thumbnails"));
    QCOMPARE(plain.ui.pushButtonResetWidgetWidget->toolTip(), QStringLiteral("Reset"));
    QCoreApplication::removeTranslator(&translator);
}

// Rows: the tool's arguments, its exit code, and lines its output holds (the first row's first line exactly).
void TestWsForm::tool_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("lineCount");

    QTest::newRow("pages") << QStringList{"ws", "--pages"} << 0
                           << QStringList{"delegatesStackWidget 0 articleDelegate 15",
                                          "delegatesStackWidget 7 unknownDelegate 1",
                                          "delegatesStackWidget current=15 tableDelegate",
                                          "delegateArticleTextStack current=0 page_2"}
                           << -1;
    QTest::newRow("one name") << QStringList{"ws", "delegateModel3DFov"} << 0 << QStringList() << 1;
    QTest::newRow("tree") << QStringList{"ws"} << 0
                          << QStringList{"CInspectorWidget QWidget policy=Ignored/Expanding",
                                         "    articleDelegate QWidget policy=Preferred/Preferred"}
                          << -1;
    QTest::newRow("focus") << QStringList{"ws", "--focus", "pdfDelegate"} << 0
                           << QStringList{"delegatePdfSelectPdfButton QPushButton"} << 1;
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
    process.start(qEnvironmentVariable("FORMDUMP"), arguments);
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), exitCode);
    const QStringList out = QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // Qt's own start-up notes may precede the tool's error line.
    const QStringList err = QString::fromUtf8(process.readAllStandardError())
                                .split('\n', Qt::SkipEmptyParts)
                                .filter(QRegularExpression(QStringLiteral("^formdump: ")));
    if (exitCode != 0) {
        QVERIFY(out.isEmpty());
        QCOMPARE(err.size(), 1);
        return;
    }
    if (lineCount >= 0)
        QCOMPARE(out.size(), lineCount);
    if (QTest::currentDataTag() == QLatin1String("pages"))
        QCOMPARE(out.value(0), lines.first());
    if (QTest::currentDataTag() == QLatin1String("one name")) {
        const QStringList parts = out.value(0).split(' ');
        QVERIFY(parts.contains("QSpinBox") && parts.contains("range=10..360") && parts.contains("value=45"));
    }
    for (const QString &line : lines)
        QVERIFY2(out.contains(line), qPrintable(line));
}

KESTROVA_WIDGETS_TEST_MAIN(TestWsForm)
#include "tst_ws_form.moc"

// The object inspector's generated form (offscreen), built on a stub panel that declares the slots the
// form connects by name: the frame and its tab bar, the page tree, the initial values of the controls, the
// by-name connections and the split into untranslated and translated texts.
#include "ccolorwidget.h"
#include "ciconedbutton.h"
#include "testmain.h"
#include "ui_cinspector.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTranslator>

namespace {

// The panel the form is built on: every slot the form connects by name records its own name.
class FormStub : public QWidget
{
    Q_OBJECT

public:
    QStringList calls;

private slots:
    void on_tbSettings_clicked() { calls.append(QString::fromLatin1(__func__)); }
    void on_tbGeometry_clicked() { calls.append(QString::fromLatin1(__func__)); }
    void on_tbStyle_clicked() { calls.append(QString::fromLatin1(__func__)); }
    void on_tbInteraction_clicked() { calls.append(QString::fromLatin1(__func__)); }
    void on_tbFont_clicked() { calls.append(QString::fromLatin1(__func__)); }
    void on_tbProject_clicked() { calls.append(QString::fromLatin1(__func__)); }
    void on_tbDatabases_clicked() { calls.append(QString::fromLatin1(__func__)); }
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

};

// A translator for the form's context that marks every text it translates and records what it was asked.
class MarkingTranslator : public QTranslator
{
public:
    QList<QPair<QString, QString>> asked; // source text, disambiguation

    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *disambiguation,
                      int) const override
    {
        if (qstrcmp(context, "CInspector") != 0)
            return QString();
        auto *self = const_cast<MarkingTranslator *>(this);
        self->asked.append({QString::fromUtf8(sourceText), QString::fromUtf8(disambiguation)});
        return QStringLiteral("tr:") + QString::fromUtf8(sourceText);
    }
};

// Widgets under `widget` as the form tree is read: children of plain widgets and frames, the pages of a
// tab widget, the contents of a scroll area; nothing inside other classes.
int countUnder(const QWidget *widget)
{
    const QMetaObject *meta = widget->metaObject();
    QList<QWidget *> children;
    if (const auto *area = qobject_cast<const QScrollArea *>(widget)) {
        if (area->widget())
            children.append(area->widget());
    } else if (const auto *tabs = qobject_cast<const QTabWidget *>(widget)) {
        for (int i = 0; i < tabs->count(); ++i)
            children.append(tabs->widget(i));
    } else if (meta == &QWidget::staticMetaObject || meta == &QFrame::staticMetaObject) {
        children = widget->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    }
    int count = 0;
    for (const QWidget *child : qAsConst(children))
        count += 1 + countUnder(child);
    return count;
}

QString textOf(const QWidget *widget)
{
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return label->text();
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        return button->text();
    return QString();
}

} // namespace

class TestOiForm : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void frame();
    void keepsAGivenName();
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
    void buildsWithoutWarnings();
    void interactionColumnWidth();
    void slotsByName_data();
    void slotsByName();
    void translatorFirst();
    void translatorLater();

private:
    std::unique_ptr<FormStub> m_stub;
    std::unique_ptr<Ui::CInspector> m_ui;
    QStringList m_warnings;
};

namespace {
QStringList *g_warnings = nullptr;
QtMessageHandler g_previousHandler = nullptr;
void recordWarning(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (g_warnings && type == QtWarningMsg)
        g_warnings->append(message);
    g_previousHandler(type, context, message);
}
}

void TestOiForm::init()
{
    m_warnings.clear();
    g_warnings = &m_warnings;
    g_previousHandler = qInstallMessageHandler(recordWarning);
    m_stub = std::make_unique<FormStub>();
    m_ui = std::make_unique<Ui::CInspector>();
    m_ui->setupUi(m_stub.get());
    qInstallMessageHandler(g_previousHandler);
    g_warnings = nullptr;
}

void TestOiForm::cleanup()
{
    m_ui.reset();
    m_stub.reset();
}

void TestOiForm::frame()
{
    QCOMPARE(m_stub->objectName(), QStringLiteral("CInspector"));
    QCOMPARE(m_stub->size(), QSize(264, 999));
    QCOMPARE(m_stub->windowTitle(), QStringLiteral("Inspector"));
    QCOMPARE(m_stub->styleSheet(), QStringLiteral("QToolButton {padding:2px}"));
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

void TestOiForm::keepsAGivenName()
{
    QWidget named;
    named.setObjectName(QStringLiteral("X"));
    Ui::CInspector ui;
    ui.setupUi(&named);
    QCOMPARE(named.objectName(), QStringLiteral("X"));
    QCOMPARE(ui.mainTabWidget->count(), 8);
}

void TestOiForm::tabButtons_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("iconFile");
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
    auto *button = m_stub->findChild<QToolButton *>(name);
    QVERIFY(button);
    QCOMPARE(m_ui->horizontalLayout_4->indexOf(button), position + 1);
    QCOMPARE(button->toolTip(), toolTip);
    QCOMPARE(button->text(), text);
    QVERIFY(button->isCheckable());
    QVERIFY(!button->isChecked());
    QVERIFY(button->autoExclusive());
    QVERIFY(button->autoRaise());
    QCOMPARE(button->iconSize(), QSize(18, 18));
    QVERIFY(!button->icon().pixmap(18, 18).isNull());
    QVERIFY(!button->icon().pixmap(QSize(18, 18), QIcon::Disabled).isNull());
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
    QCOMPARE(tabs->styleSheet(), QStringLiteral("QTabBar::tab {max-height:0px;max-width:0px;}"));
    QVERIFY(tabs->documentMode());
    QVERIFY(!tabs->usesScrollButtons());
    QVERIFY(tabs->autoFillBackground());
    QCOMPARE(tabs->iconSize(), QSize(0, 0));
    const QStringList pages = {"tabWidget", "tabWidgetGeometry", "tabWidgetFill", "tabWidgetInteraction",
                               "tabPresentation", "tabFont", "tabDatabases", "tabUserCode"};
    const QStringList tips = {"Widget settings", "Widget geometry", "Widget appearance", "", "Presentation settings",
                              "", "", ""};
    QCOMPARE(tabs->count(), pages.size());
    for (int i = 0; i < tabs->count(); ++i) {
        QCOMPARE(tabs->widget(i)->objectName(), pages.at(i));
        QCOMPARE(tabs->tabText(i), QString());
        QCOMPARE(tabs->tabToolTip(i), tips.at(i));
    }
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
    QCOMPARE(tabs->currentWidget()->mapTo(tabs, QPoint(0, 0)).y(), 0);
}

void TestOiForm::pages_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("count");
    QTest::newRow("widget settings") << "tabWidget" << 136;
    QTest::newRow("database connection") << "frameDatabaseConnection" << 2;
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
}

// How many widgets stand under each page and section (itself not counted).
void TestOiForm::pages()
{
    QFETCH(QString, page);
    QFETCH(int, count);
    const QWidget *widget = m_stub->findChild<QWidget *>(page);
    QVERIFY(widget);
    QCOMPARE(countUnder(widget), count);
}

void TestOiForm::widgets_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("text");
    auto row = [](const char *name, const char *page, const char *className, const char *text) {
        QTest::newRow(name) << name << page << className << text;
    };
    row("label_34", "tabWidget", "QLabel", "Connected to database");
    row("pushButtonDatabaseConnection", "tabWidget", "QPushButton", "Database connection");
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
    QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), className);
    QCOMPARE(textOf(widget), text);
    if (className == QLatin1String("QFrame"))
        QVERIFY(widget->findChildren<QWidget *>().isEmpty());
}

// The custom widgets the form places: colour fields and icon buttons, the page holding each.
void TestOiForm::customWidgets()
{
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
    QCOMPARE(m_ui->gridLayout_8->itemAtPosition(2, 2)->widget(), m_ui->styleControlSelectedFontColor);
}

void TestOiForm::doubleRanges_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("step");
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
    row("styleControlButtonImagePadding", 0, 0.5, 4, 0.0005);
    row("styleControlSliderSize", 0, 1, 2, 0.1);
    row("layoutSpacing", 0, 0.5, 2, 0.01);
    row("stylePageItemOpacity", 0, 1, 2, 0.01);
    row("stylePageItemBorderRadius", 0, 99.99, 3, 0.001);
    row("stylePageItemGradientAngle", 0, 1, 2, 0.05);
    row("stylePageItemMarginTop", 0, 10, 3, 0.001);
    row("stylePageItemDropShadowHorizontalOffset", 0, 99.99, 2, 1);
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
}

void TestOiForm::intRanges()
{
    QFETCH(QString, name);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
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
    QVERIFY(!m_ui->toolButton_2->isCheckable());
    QCOMPARE(m_ui->blockAnchorLeft->iconSize(), QSize(16, 16));
    QVERIFY(!m_ui->pushButtonDatabaseConnection->isDefault());
    QVERIFY(!m_ui->pushButtonDatabaseConnection->autoDefault());
    QCOMPARE(m_ui->label_28->text(),
             QStringLiteral("Due to mobile platform limitations, overlapping the WebView with other components is "
                            "not supported. \n\nTo disable mobile compatibility mode uncheck \nEdit > Editor "
                            "preferences > Mobile compatibility."));
    QVERIFY(m_ui->label_28->wordWrap());
    for (const QCheckBox *box : m_stub->findChildren<QCheckBox *>())
        QVERIFY2(!box->isChecked(), qPrintable(box->objectName()));
    for (const QComboBox *box : m_stub->findChildren<QComboBox *>())
        QVERIFY2(box->count() == 0, qPrintable(box->objectName()));
    QVERIFY(m_ui->verticalLayout_11->isEmpty());
}

// Building the form warns of nothing: every icon loads and every slot of the stub finds its signal.
void TestOiForm::buildsWithoutWarnings()
{
    QCOMPARE(m_warnings, QStringList());
}

// However wide the panel, the interaction page's contents stay at most 300 pixels wide.
void TestOiForm::interactionColumnWidth()
{
    m_stub->resize(500, 999);
    m_stub->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_stub.get()));
    QTRY_VERIFY(m_ui->scrollAreaWidgetContents_3->width() > 0);
    QVERIFY(m_ui->scrollAreaWidgetContents_3->width() <= 300);
    QVERIFY(!m_ui->scrollArea_3->horizontalScrollBar()->isVisible());
}

void TestOiForm::slotsByName_data()
{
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
}

// Each by-name signal reaches its own slot once, and the form finds a control for every slot of the stub.
void TestOiForm::slotsByName()
{
    QFETCH(QString, sender);
    QFETCH(QByteArray, signal);
    QObject *object = m_stub->findChild<QObject *>(sender);
    QVERIFY(object);
    if (signal == "clicked")
        QVERIFY(QMetaObject::invokeMethod(object, signal.constData(), Q_ARG(bool, false)));
    else if (signal == "tabBarClicked")
        QVERIFY(QMetaObject::invokeMethod(object, signal.constData(), Q_ARG(int, 1)));
    else
        QVERIFY(QMetaObject::invokeMethod(object, signal.constData()));
    QCOMPARE(m_stub->calls, QStringList(QStringLiteral("on_%1_%2").arg(sender, QString::fromLatin1(signal))));
    for (const QString &warning : qAsConst(m_warnings))
        QVERIFY2(!warning.contains(QLatin1String("No matching signal")), qPrintable(warning));
}

// A translator installed before the form is built translates the marked texts, and only those.
void TestOiForm::translatorFirst()
{
    MarkingTranslator translator;
    QVERIFY(QCoreApplication::installTranslator(&translator));
    FormStub stub;
    Ui::CInspector ui;
    ui.setupUi(&stub);
    QCoreApplication::removeTranslator(&translator);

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
    QCOMPARE(ui.labelAppearance_6->text(), QStringLiteral("Scrollbar"));
    QCOMPARE(stub.windowTitle(), QStringLiteral("Inspector"));
    QCOMPARE(ui.stylePageItemOpacityLabel->text(), QStringLiteral("Opacity"));
    QCOMPARE(ui.blockXLabel->text(), QStringLiteral("x position"));
    QCOMPARE(ui.stylePageItemOverlayCached->text(), QStringLiteral("cached"));
    QCOMPARE(ui.blockMaximizable->text(), QStringLiteral("blockMaximizable"));
    QCOMPARE(ui.mainTabWidget->tabToolTip(0), QStringLiteral("Widget settings"));
}

// A translator installed after the form is built changes nothing: the form is not translated again.
void TestOiForm::translatorLater()
{
    MarkingTranslator translator;
    QVERIFY(QCoreApplication::installTranslator(&translator));
    QCoreApplication::processEvents();
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(m_ui->labelInteraction_12->text(), QStringLiteral("Layout"));
    QCOMPARE(m_ui->tbGeometry->toolTip(), QStringLiteral("Geometry"));
    QCOMPARE(m_ui->pushButtonInfoWidgetGeometry->toolTip(), QStringLiteral("Help"));
}

int main(int argc, char *argv[])
{
    KestrovaTest::isolateEnvironment();
    QApplication app(argc, argv);
    QTest::setMainSourcePath(__FILE__);
    TestOiForm test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_oi_form.moc"

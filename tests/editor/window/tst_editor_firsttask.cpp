// A new user's first task in the started editor (xvfb-run), step by step: a new project (two pages), a
// title, a picture and a button on the first, whose rule goes to the second; a list fed from a CSV file on
// the second; saved, opened again, tried in play mode, where a click on the button shows the second page
// with the file's rows in order. Each step is checked in the view's picture or items and in the document.
// Also the export, which ends with a box naming the written program, and the one version the editor's
// About and kestrova-tool give.
#include "tree/cblock.h"
#include "ccachecontroller.h"
#include "ccontentcontroller.h"
#include "ceditor.h"
#include "ceditorhooks.h"
#include "ceditorsamplefixture.h"
#include "cfaketool.h"
#include "cformabout.h"
#include "cformexport.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "cscriptseditor.h"
#include "cscriptsmodel.h"
#include "adaptors/cscriptadaptor.h"
#include "testmain.h"
#include "ui_ceditor.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QQuickItem>
#include <QQuickView>
#include <QSettings>
#include <QToolButton>

namespace {
constexpr int Timeout = 10000;
const QColor pictureColour(0x30, 0x70, 0xf0);
}

class TestEditorFirstTask : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void firstTask();
    void exportSaysWhere_data();
    void exportSaysWhere();
    void oneVersion();

private:
    CEditor *editor() const { return m_fixture.editor(); }
    // The texts of the list's rows as the view shows them, in order.
    QStringList shownRows(const CBlock *list) const;
    // The rule of the current object that the scripts pane's Add button makes: the button's press
    // shows the page with the number, through the cells of the pane's table.
    bool addPageRule(int pageNumber);

    CEditorSampleFixture m_fixture;
    QTemporaryDir m_folder;
};

void TestEditorFirstTask::initTestCase()
{
    QVERIFY(m_folder.isValid());
    QVERIFY2(m_fixture.start(), qPrintable(m_fixture.error()));
    editor()->resize(1260, 980);
    editor()->move(0, 0);
    QVERIFY(QTest::qWaitForWindowExposed(editor()));
}

QStringList TestEditorFirstTask::shownRows(const CBlock *list) const
{
    QStringList texts;
    QQuickItem *scene = m_fixture.blockScene(list);
    if (!scene)
        return texts;
    for (QQuickItem *slot : CEditorSampleFixture::named(scene, QStringLiteral("tablePlaceholder")))
        texts.append(CEditorSampleFixture::textBelow(slot));
    return texts;
}

bool TestEditorFirstTask::addPageRule(int pageNumber)
{
    Ui::CEditor *ui = editor()->ui();
    if (!ui->buttonOpenActions->isChecked())
        QTest::mouseClick(ui->buttonOpenActions, Qt::LeftButton);
    auto *pane = ui->frameActionsEditor->findChild<CScriptsEditor *>(QStringLiteral("scriptsEditor"));
    if (!pane || !QTest::qWaitFor([pane] { return pane->isVisible(); }, Timeout))
        return false;
    CScriptsModel *model = pane->model();
    const int rows = model->rowCount();
    QTest::mouseClick(ui->buttonActionsAdd, Qt::LeftButton);
    if (!QTest::qWaitFor([model, rows] { return model->rowCount() == rows + 1; }, Timeout))
        return false;
    const int row = model->rowCount() - 1;
    // As the cells' editors commit: the event and action by their titles, the target by its id.
    return model->setData(model->index(row, CScriptsModel::EventColumn), QStringLiteral("Press"), Qt::EditRole)
           && model->setData(model->index(row, CScriptsModel::TargetColumn), editor()->magazine()->id(),
                             CScriptsModel::ObjectIdRole)
           && model->setData(model->index(row, CScriptsModel::ActionColumn), QStringLiteral("Go to page by number"),
                             Qt::EditRole)
           && model->setData(model->index(row, CScriptsModel::FirstArgumentColumn),
                             QStringLiteral("Const|%1").arg(pageNumber), CScriptsModel::ValueRole);
}

void TestEditorFirstTask::firstTask()
{
    // A new project: its first page shown (after the project's navigation page).
    QVERIFY2(m_fixture.newBlankProject(), qPrintable(m_fixture.error()));
    CMagazine *magazine = editor()->magazine();
    const int pages = magazine->pageCount();
    CPage *page = CContentController::currentPage();
    QVERIFY(page);
    const QString firstPage = page->title();
    // The first page: a title, a picture and a button with its rule.
    CBlock *title = m_fixture.addByButton("pushButtonBlockText");
    QVERIFY(title);
    QCOMPARE(title->title(), QStringLiteral("Text 1"));
    title->setGeometry(0.1, 0.05, 0.8, 0.15);
    const QString picture = m_folder.filePath(QStringLiteral("picture.png"));
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(pictureColour);
    QVERIFY(image.save(picture));
    CBlock *photo = m_fixture.addPicture(picture, pictureColour);
    QVERIFY(photo);
    const QString photoTitle = photo->title();
    const int blocks = page->itemsAbs(CEnums::Block).size();
    QVERIFY(m_fixture.trigger(QStringLiteral("actionButton")));
    CBlock *button = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((button = editor()->currentBlock())
                                 && page->itemsAbs(CEnums::Block).size() == blocks + 1
                                 && m_fixture.blockScene(button),
                             Timeout);
    const QString buttonTitle = button->title();
    button->setGeometry(0.4, 0.8, 0.2, 0.1);
    QVERIFY(m_fixture.settle());
    QVERIFY(addPageRule(2));
    QTRY_COMPARE(button->scriptAdaptor()->entries().size(), 1);
    QCOMPARE(button->scriptAdaptor()->entries().first().action().name(), QStringLiteral("actionShowObjectByNum"));
    QVERIFY(m_fixture.document().contains("actionShowObjectByNum"));

    // The second page, added by Page > Add page: the list fed from the CSV file.
    QVERIFY(m_fixture.trigger(QStringLiteral("actionAdd_page")));
    QTRY_COMPARE(magazine->pageCount(), pages + 1);
    const QString secondPage = magazine->pageAt(pages)->title();
    QVERIFY(m_fixture.settle());
    // The added page is selected; a click on the first page's row and then on its row shows it.
    QVERIFY(m_fixture.click(firstPage));
    QTRY_COMPARE(CContentController::currentPage(), page);
    QVERIFY(m_fixture.click(secondPage));
    QTRY_COMPARE(CContentController::currentPage(), magazine->pageAt(pages));
    QVERIFY(m_fixture.settle());
    CBlock *list = m_fixture.addByButton("pushButtonBlockTable");
    QVERIFY(list);
    const QString listTitle = list->title();
    const QString csv = m_folder.filePath(QStringLiteral("people.csv"));
    QFile file(csv);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("name,city,score\nAnna,Oslo,12\nBo,Bergen,7\nCarl,Troms\xc3\xb8,3\n");
    file.close();
    QVERIFY2(m_fixture.importCsv(csv, QStringLiteral("People")), qPrintable(m_fixture.error()));
    const QStringList rows{QStringLiteral("Anna; Oslo; 12; "), QStringLiteral("Bo; Bergen; 7; "),
                           QStringLiteral("Carl; Troms\u00f8; 3; ")};
    QTRY_COMPARE_WITH_TIMEOUT(shownRows(list), rows, Timeout);

    // Saved and opened again: the same pages, blocks and rule.
    const QString project = m_folder.filePath(QStringLiteral("first.oka"));
    QVERIFY2(m_fixture.saveAs(project), qPrintable(m_fixture.error()));
    const QByteArray saved = m_fixture.document();
    QVERIFY2(m_fixture.newBlankProject(), qPrintable(m_fixture.error()));
    QVERIFY2(m_fixture.open(project), qPrintable(m_fixture.error()));
    magazine = editor()->magazine();
    QCOMPARE(magazine->pageCount(), pages + 1);
    page = qobject_cast<CPage *>(m_fixture.object(firstPage));
    auto *second = qobject_cast<CPage *>(m_fixture.object(secondPage));
    QVERIFY(page && second);
    QCOMPARE(magazine->pageAt(magazine->pageCount() - 1), second);
    const QByteArray reopened = m_fixture.document();
    for (const QString &name : {QStringLiteral("Text 1"), photoTitle, buttonTitle})
        QVERIFY2(m_fixture.object(name, firstPage), qPrintable(name));
    button = qobject_cast<CBlock *>(m_fixture.object(buttonTitle, firstPage));
    list = qobject_cast<CBlock *>(m_fixture.object(listTitle, secondPage));
    QVERIFY(button && list);
    for (const QByteArray &part : {QByteArray("actionShowObjectByNum"), QByteArray("eventItemPressed"),
                                   list->database().toUtf8()})
        QVERIFY2(saved.contains(part) && reopened.contains(part), part.constData());
    QCOMPARE(button->scriptAdaptor()->entries().size(), 1);
    QCOMPARE(list->dataSourceType(), CBlock::SqlDataSource);

    // Tried: the first page with its picture, then the button's click shows the second with the rows.
    QVERIFY(m_fixture.click(firstPage));
    QTRY_COMPARE(CContentController::currentPage(), page);
    QVERIFY(m_fixture.settle());
    editor()->setPlayMode(true);
    QTRY_COMPARE(CContentController::appMode(), CContentController::EditorPreview);
    QTRY_VERIFY_WITH_TIMEOUT(m_fixture.blockScene(button), Timeout);
    // Play mode fits the page into the whole window.
    QTest::qWait(500);
    const QRectF photoBox = qobject_cast<CBlock *>(m_fixture.object(photoTitle, firstPage))->geometry().rect();
    const QPointF photoCentre = m_fixture.onView(photoBox.center().x(), photoBox.center().y());
    QTRY_VERIFY_WITH_TIMEOUT(([&] {
                                 const QImage grabbed = m_fixture.view()->grabWindow();
                                 return grabbed.pixelColor((photoCentre * grabbed.devicePixelRatio()).toPoint())
                                        == pictureColour;
                             }()),
                             Timeout);
    const QRectF box = button->geometry().rect();
    QTest::mouseClick(m_fixture.view(), Qt::LeftButton, Qt::NoModifier,
                      m_fixture.onView(box.center().x(), box.center().y()).toPoint());
    QTRY_COMPARE_WITH_TIMEOUT(CContentController::currentPage(), second, Timeout);
    QTRY_COMPARE_WITH_TIMEOUT(shownRows(list), rows, Timeout);
    QQuickItem *first = CEditorSampleFixture::named(m_fixture.blockScene(list),
                                                    QStringLiteral("tablePlaceholder")).first();
    const QRectF row = first->mapRectToScene(QRectF(0, 0, first->width(), first->height()));
    QVERIFY(QRectF(QPointF(), m_fixture.view()->size()).contains(row));
    QTRY_VERIFY_WITH_TIMEOUT(([&] {
                                 const QImage grabbed = m_fixture.view()->grabWindow();
                                 const QPointF corner = row.topLeft() + QPointF(4, 4);
                                 return grabbed.pixelColor((corner * grabbed.devicePixelRatio()).toPoint())
                                        == QColor(0xdd, 0xdd, 0xdd);
                             }()),
                             Timeout);
    // Trying changed nothing in the project: once the panels are back, the document is the one opened.
    editor()->setPlayMode(false);
    QTRY_COMPARE(CContentController::appMode(), CContentController::Editor);
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture.document(), reopened, Timeout);
}

void TestEditorFirstTask::exportSaysWhere_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("box");
    const QString writes = QStringLiteral("printf 'archive' > \"$archive\"");
    QTest::newRow("Windows") << "actionExport_to_windows" << "first.exe" << writes << "exported to %1.";
    QTest::newRow("Mac") << "actionExport_to_mac" << "first.zip" << writes << "exported to %1.";
    QTest::newRow("7z fails") << "actionExport_to_windows" << "first.exe" << "echo 'E_FAIL'; exit 2" << "E_FAIL";
}

// File > Export with a 7z stand-in: a written program is told in a box with its whole path; a failure's
// box gives the reason and no such message.
void TestEditorFirstTask::exportSaysWhere()
{
    QFETCH(QString, action);
    QFETCH(QString, target);
    QFETCH(QString, body);
    QFETCH(QString, box);
    QTemporaryDir out;
    QVERIFY(CFakeTool::writePacker(out.path(), body, out.filePath(QStringLiteral("7z.log"))));
    QVERIFY2(m_fixture.openSample(), qPrintable(m_fixture.error()));
    const QString program = out.filePath(target);
    CEditorHooks::setFileDialogHook([program](CEditorHooks::FileDialogKind, const QString &, const QString &,
                                              const QString &) { return program; });
    m_fixture.clearBoxes();
    QVERIFY(m_fixture.trigger(action));
    const bool written = box.contains(QLatin1String("%1"));
    const QString expected = written ? box.arg(program) : box;
    QTRY_VERIFY_WITH_TIMEOUT(!m_fixture.boxes().isEmpty() && m_fixture.boxes().last().text.contains(expected),
                             30000);
    CEditorHooks::setFileDialogHook({});
    QSettings().remove(QStringLiteral("tools/7z"));
    const CEditorSampleFixture::Box last = m_fixture.boxes().last();
    QCOMPARE(last.title, written ? QStringLiteral("Export finished") : QStringLiteral("Export failed"));
    QCOMPARE(last.text == QStringLiteral("The project was exported to %1.").arg(program), written);
    QCOMPARE(QFileInfo(program).isFile(), written);
    // Each export has its form; the last one is this run's.
    QCOMPARE(editor()->findChildren<CFormExport *>().last()->result(),
             int(written ? QDialog::Accepted : QDialog::Rejected));
    QTRY_VERIFY(editor()->isEnabled());
}

// Help > About shows the version kestrova-tool gives, the build's one.
void TestEditorFirstTask::oneVersion()
{
    const KestrovaTest::ToolResult tool = KestrovaTest::runTool({QStringLiteral("--version")});
    QCOMPARE(tool.exitCode, 0);
    QCOMPARE(tool.out, QStringLiteral("kestrova-tool 2.0.0101\n"));
    editor()->ui()->actionAbout->trigger();
    CFormAbout *about = nullptr;
    QTRY_VERIFY((about = editor()->findChild<CFormAbout *>()) && about->isVisible());
    QCOMPARE(about->findChild<QLabel *>(QStringLiteral("labelAppVer"))->text(),
             QStringLiteral("Version ") + tool.out.section(QLatin1Char(' '), 1).trimmed());
    about->close();
}

int main(int argc, char *argv[])
{
    KestrovaTest::isolateEnvironment(KestrovaTest::KeepDisplay);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QTest::setMainSourcePath(__FILE__);
    TestEditorFirstTask test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_editor_firsttask.moc"

// The media intake in the running editor with the sample open, under a real display (xvfb-run): a folder and a
// picture dropped on the drop-files widget go through the progress dialog's stages while the editor is
// disabled and end as one undo entry, a sub-page in the tree and a picture in the view; a video conversion
// held by a fake converter is cancelled from the dialog and leaves nothing behind.
#include "utilities/cappaths.h"
#include "tree/cblock.h"
#include "ccontentcontroller.h"
#include "cdndwidget.h"
#include "ceditor.h"
#include "ceditorcontentmodel.h"
#include "ceditordataprocessor.h"
#include "ceditorhooks.h"
#include "ceditorsamplefixture.h"
#include "cfaketool.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "tree/cproject.h"
#include "testmain.h"
#include "ui_ceditor.h"

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressDialog>
#include <QPushButton>
#include <QQuickItem>
#include <QQuickView>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTreeView>
#include <QUndoStack>

#include <csignal>

namespace {
const QColor dropColour(30, 170, 90);

void writePng(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(320, 240, QImage::Format_RGB32);
    image.fill(dropColour);
    QVERIFY(image.save(path));
}

bool near(const QColor &a, const QColor &b)
{
    return qAbs(a.red() - b.red()) < 12 && qAbs(a.green() - b.green()) < 12 && qAbs(a.blue() - b.blue()) < 12;
}
}

class TestIntakeWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void dropFolderAndPicture();
    void cancelVideoConversion();

private:
    QString fixture(const QString &relative) const { return m_folder.filePath(relative); }
    CPage *pageOne() const { return m_editor->magazine()->pageAt(1); }
    // Drops the files on the drop-files widget as the desktop would.
    void dropOnWidget(const QStringList &files);
    // Whether the colour shows at some point of the area (fractions of the page) in the view.
    bool magazineShows(const QRectF &area, const QColor &colour) const;
    QAction *editEntry(const QString &prefix) const;

    CEditorSampleFixture m_fixture;
    QTemporaryDir m_folder;
    CEditor *m_editor = nullptr;
};

void TestIntakeWindow::initTestCase()
{
    QVERIFY2(m_fixture.start(), qPrintable(m_fixture.error()));
    QVERIFY2(m_fixture.openSample(), qPrintable(m_fixture.error()));
    m_editor = m_fixture.editor();
    QVERIFY(CContentController::instance()->setCurrentPageNumber(1, true));
    QTRY_COMPARE(CContentController::currentPageNumber(), 1);
    // The whole page in the view.
    m_editor->ui()->spinBoxScale->setValue(50);
    QTRY_COMPARE(m_editor->scale(), 0.5);
    // The drops go to the current page: page 1 selected once the opening's own selection is done.
    QTest::qWait(100);
    m_editor->setSelectedPath(pageOne()->path());
    QCOMPARE(m_editor->currentPage(), pageOne());
    QVERIFY(m_editor->ui()->dndWidget->isEnabled());
}

void TestIntakeWindow::dropOnWidget(const QStringList &files)
{
    QList<QUrl> urls;
    for (const QString &file : files)
        urls.append(QUrl::fromLocalFile(file));
    QMimeData data;
    data.setUrls(urls);
    CDnDWidget *widget = m_editor->ui()->dndWidget;
    const QPoint centre = widget->rect().center();
    QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &drop);
}

bool TestIntakeWindow::magazineShows(const QRectF &area, const QColor &colour) const
{
    QQuickView *view = CContentController::instance()->view();
    auto *magazine = view->rootObject()->findChild<QQuickItem *>(QStringLiteral("magazineInEditor"));
    const QRectF rect = magazine->mapRectToScene(QRectF(0, 0, magazine->width(), magazine->height()));
    const QImage picture = view->grabWindow();
    for (double y = area.top() + 0.025; y < area.bottom(); y += 0.05) {
        for (double x = area.left() + 0.025; x < area.right(); x += 0.05) {
            const QPointF point(rect.x() + x * rect.width(), rect.y() + y * rect.height());
            if (near(picture.pixelColor((point * picture.devicePixelRatio()).toPoint()), colour))
                return true;
        }
    }
    return false;
}

QAction *TestIntakeWindow::editEntry(const QString &prefix) const
{
    auto *menu = m_editor->findChild<QMenu *>(QStringLiteral("menu_Edit"));
    for (QAction *action : menu ? menu->actions() : QList<QAction *>()) {
        if (action->text().startsWith(prefix))
            return action;
    }
    return nullptr;
}

void TestIntakeWindow::dropFolderAndPicture()
{
    for (const char *name : {"Pics/a.png", "Pics/b.png", "Pics/c.png", "loose.png"})
        writePng(fixture(QString::fromLatin1(name)));
    QProgressDialog *dialog = m_editor->dataProcessor()->progressDialog();
    QVERIFY(dialog);
    QStringList titles;
    connect(dialog, &QWidget::windowTitleChanged, this, [this, &titles](const QString &title) {
        titles.append(title + (m_editor->ui()->menuBar->isEnabled() ? " menus on" : " menus off"));
    });
    const int entries = m_editor->undoStack()->count();

    dropOnWidget({fixture(QStringLiteral("Pics")), fixture(QStringLiteral("loose.png"))});
    QTRY_VERIFY_WITH_TIMEOUT(!m_editor->dataProcessor()->isBusy(), 30000);
    dialog->disconnect(this);
    QCOMPARE(titles, QStringList({"Process new data (1/4) menus off", "Process new data (2/4) menus off",
                                  "Process new data (3/4) menus off", "Process new data (4/4) menus off"}));
    QVERIFY(m_editor->ui()->menuBar->isEnabled());
    QCOMPARE(m_editor->undoStack()->count(), entries + 1);
    // The stack puts a blank of its own after the prefix "Undo: ".
    QCOMPARE(editEntry(QStringLiteral("Undo"))->text().simplified(), QStringLiteral("Undo: Drag'n'drop"));

    // The folder is a sub-page of page 1 with its three pictures.
    QAbstractItemModel *tree = m_editor->ui()->contentsTree->model();
    const QModelIndex page = m_editor->model()->indexByPath(pageOne()->path());
    QModelIndex pics;
    for (int row = 0; row < tree->rowCount(page); ++row) {
        if (tree->index(row, 0, page).data().toString() == QLatin1String("Pics"))
            pics = tree->index(row, 0, page);
    }
    QVERIFY(pics.isValid());
    QCOMPARE(tree->rowCount(pics), 3);
    // The loose picture's gallery covers the page's middle; the engine stacks a page's first items on top,
    // so the sample's "Pictures" gallery hides part of it.
    QTRY_VERIFY_WITH_TIMEOUT(magazineShows(QRectF(0.25, 0.25, 0.5, 0.5), dropColour), 10000);
}

void TestIntakeWindow::cancelVideoConversion()
{
    const QString pidFile = fixture(QStringLiteral("ffmpeg.pid"));
    const QString ffmpeg = fixture(QStringLiteral("ffmpeg"));
    QVERIFY(CFakeTool::write(ffmpeg, QStringLiteral("ffmpeg version 5.1 fake"), CFakeTool::sleepLong(pidFile),
                             fixture(QStringLiteral("ffmpeg.log"))));
    QSettings settings;
    settings.setValue(QStringLiteral("tools/ffmpeg"), ffmpeg);
    settings.setValue(QStringLiteral("dontAskMp4"), true);
    m_editor->ui()->actionConvert->setChecked(false);
    m_editor->ui()->actionConvert->trigger();
    QVERIFY(m_editor->ui()->actionConvert->isChecked());
    QVERIFY(settings.value(QStringLiteral("mp4")).toBool());

    QFile clip(fixture(QStringLiteral("clip.mp4")));
    QVERIFY(clip.open(QIODevice::WriteOnly));
    clip.write("not really a film");
    clip.close();
    const int entries = m_editor->undoStack()->count();
    const int index = m_editor->undoStack()->index();
    const int items = pageOne()->childCount();

    dropOnWidget({clip.fileName()});
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(pidFile).size() > 0, 30000);
    QVERIFY(!m_editor->ui()->menuBar->isEnabled());
    QProgressDialog *dialog = m_editor->dataProcessor()->progressDialog();
    QVERIFY(dialog && dialog->isVisible());
    auto *cancel = dialog->findChild<QPushButton *>();
    QVERIFY(cancel);
    QTest::mouseClick(cancel, Qt::LeftButton);

    QTRY_VERIFY_WITH_TIMEOUT(!m_editor->dataProcessor()->isBusy(), 30000);
    QFile pid(pidFile);
    QVERIFY(pid.open(QIODevice::ReadOnly));
    const int processId = pid.readAll().trimmed().toInt();
    QTRY_COMPARE(::kill(processId, 0), -1);
    QCOMPARE(m_editor->undoStack()->count(), entries);
    QCOMPARE(m_editor->undoStack()->index(), index);
    QCOMPARE(pageOne()->childCount(), items);
    QVERIFY(m_editor->ui()->menuBar->isEnabled());
    QVERIFY(m_editor->ui()->centralwidget->isEnabled());
}

int main(int argc, char *argv[])
{
    KestrovaTest::isolateEnvironment(KestrovaTest::KeepDisplay);
    QApplication app(argc, argv);
    QTest::setMainSourcePath(__FILE__);
    TestIntakeWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_intake_window.moc"

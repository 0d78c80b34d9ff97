// The content tree view in the running editor (gui, under xvfb-run) with the sample opened through File >
// Open: three rows ctrl-clicked and a click on the check box of one of them hide the three objects in one
// step that Edit > Undo names and undoes; a click below the last row asks to clear the selection.
#include "ccontentcontroller.h"
#include "ccontenttreeview.h"
#include "ceditor.h"
#include "ceditorcontentmodel.h"
#include "ceditorhooks.h"
#include "ceditorsamplefixture.h"
#include "tree/cmagazine.h"
#include "tree/cpageitem.h"
#include "testmain.h"
#include "ui_ceditor.h"

#include <QApplication>
#include <QMessageBox>
#include <QQuickItem>
#include <QQuickView>
#include <QStyledItemDelegate>
#include <QUndoStack>

namespace {
class ProbeDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::initStyleOption;
};
}

class TestContentTreeWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void selectionHiddenAndUndone();
    void clickBelowTheRows();

private:
    CContentTreeView *tree() const { return m_editor->ui()->contentsTree; }
    QModelIndex rowByTitle(const QModelIndex &parent, const QString &title) const;
    QPoint centreOf(const QModelIndex &index, QStyle::SubElement element) const;
    bool isVisible(const QModelIndex &index) const;

    CEditorSampleFixture m_fixture;
    CEditor *m_editor = nullptr;
};

void TestContentTreeWindow::initTestCase()
{
    QVERIFY2(m_fixture.start(), qPrintable(m_fixture.error()));
    QVERIFY2(m_fixture.openSample(), qPrintable(m_fixture.error()));
    m_editor = m_fixture.editor();
    tree()->expandAll();
}

QModelIndex TestContentTreeWindow::rowByTitle(const QModelIndex &parent, const QString &title) const
{
    QAbstractItemModel *model = tree()->model();
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        if (index.data().toString() == title)
            return index;
    }
    return {};
}

// The centre of a part of the row as the tree draws it.
QPoint TestContentTreeWindow::centreOf(const QModelIndex &index, QStyle::SubElement element) const
{
    QStyleOptionViewItem option;
    option.initFrom(tree());
    option.font = tree()->font();
    option.decorationSize = tree()->iconSize().isValid()
                                ? tree()->iconSize()
                                : QSize(tree()->style()->pixelMetric(QStyle::PM_SmallIconSize),
                                        tree()->style()->pixelMetric(QStyle::PM_SmallIconSize));
    ProbeDelegate().initStyleOption(&option, index);
    option.rect = tree()->visualRect(index);
    return tree()->style()->subElementRect(element, &option, tree()).center();
}

bool TestContentTreeWindow::isVisible(const QModelIndex &index) const
{
    auto *item = qobject_cast<CPageItem *>(m_editor->model()->baseByIndex(index));
    return item && item->isVisible();
}

void TestContentTreeWindow::selectionHiddenAndUndone()
{
    const QModelIndex cover = rowByTitle(QModelIndex(), QStringLiteral("Cover"));
    const QModelIndex details = rowByTitle(QModelIndex(), QStringLiteral("Details"));
    const QModelIndexList rows{rowByTitle(cover, QStringLiteral("Heading")),
                               rowByTitle(cover, QStringLiteral("Pictures")),
                               rowByTitle(details, QStringLiteral("Media"))};
    QWidget *viewport = tree()->viewport();
    // A plain click on the first row replaces whatever the opening selected (the shown page), the
    // others are added with Ctrl.
    for (const QModelIndex &row : rows) {
        QVERIFY(row.isValid());
        QVERIFY(isVisible(row));
        tree()->scrollTo(row);
        QTest::mouseClick(viewport, Qt::LeftButton, row == rows.first() ? Qt::NoModifier : Qt::ControlModifier,
                          centreOf(row, QStyle::SE_ItemViewItemText));
    }
    QCOMPARE(tree()->selectionModel()->selectedIndexes().size(), 3);
    const int entries = m_editor->undoStack()->count();

    tree()->scrollTo(rows.at(1));
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier,
                      centreOf(rows.at(1), QStyle::SE_ItemViewItemCheckIndicator));
    for (const QModelIndex &row : rows) {
        QVERIFY(!isVisible(row));
        QCOMPARE(row.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    }
    QCOMPARE(m_editor->undoStack()->count(), entries + 1);
    // The window's prefix "Undo: " and the space Qt's undo action puts after a prefix.
    QCOMPARE(m_editor->ui()->actionUndo->text().simplified(), QStringLiteral("Undo: Set items visible"));

    m_editor->ui()->actionUndo->trigger();
    for (const QModelIndex &row : rows)
        QVERIFY(isVisible(row));
}

void TestContentTreeWindow::clickBelowTheRows()
{
    tree()->collapseAll();
    QWidget *viewport = tree()->viewport();
    const QPoint below(20, viewport->height() - 4);
    QVERIFY(!tree()->indexAt(below).isValid());
    QSignalSpy unselect(tree(), &CContentTreeView::unselect);
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, below);
    QCOMPARE(unselect.count(), 1);
}

int main(int argc, char *argv[])
{
    KestrovaTest::isolateEnvironment(KestrovaTest::KeepDisplay);
    QApplication app(argc, argv);
    QTest::setMainSourcePath(__FILE__);
    TestContentTreeWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_content_tree_window.moc"

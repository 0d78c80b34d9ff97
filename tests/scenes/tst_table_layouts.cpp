// The table view and its layouts, shown on a table block through the project, page and block scenes over
// a fake data source: the arithmetic of slots, item size, snapping, path highlight and chat messages, the
// notice without a connected group, the pooled groups and the snapping of the List layout, the Table cell
// click, the cells of the Row, Column and Flow layouts and of the photo and text grids as drawn, the
// chat's names, dates, sides, photos and tails, the Path layout's current row, control points and user
// path that does not compile, and the group connections after a structure change.
#include "cblocksceneharness.h"
#include "cfaketablesource.h"
#include "adaptors/cpageitemscriptadaptor.h"
#include "tree/cproject.h"
#include "blockdata/cqmltablemodel.h"
#include "styles/cstyle.h"
#include "styles/cstylefont.h"
#include "kinds/table/ctabledelegate.h"
#include "blockdata/cblockprocessor.h"

#include <QImage>
#include <QtMath>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

class TestTableLayouts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void helpers_data();
    void helpers();
    void noConnectedGroup_data();
    void noConnectedGroup();
    void pooledGroups();
    void listSnap();
    void tableCellClick_data();
    void tableCellClick();
    void rowLayouts_data();
    void rowLayouts();
    void rowCellDecorations();
    void photoGrids_data();
    void photoGrids();
    void chatMessages();
    void chatLook();
    void userPath_data();
    void userPath();
    void pathCurrentRowBeyondLast();
    void pathControlPoints();
    void groupConnections();

private:
    // Shows a table block of the layout over the source; more sets rows before the scene loads.
    bool showTable(int layout, CFakeTableSource *source, const QString &fields,
                   const std::function<void(CBlock *)> &more = {});
    CTableDelegate *table() const { return qobject_cast<CTableDelegate *>(m_harness.delegate()); }
    QQuickItem *layout() const { return m_harness.view()->property("layoutItem").value<QQuickItem *>(); }
    QList<QQuickItem *> named(const QString &name) const;
    void click(QQuickItem *item);
    // The cells of the layout by row (objectName "tableCell", property rowIndex).
    QMap<int, QQuickItem *> cells() const;
    QColor pixel(QQuickItem *item, const QPointF &at) const;

    CBlockSceneHarness m_harness;
    QQmlEngine m_engine;
};

namespace {
// Rows of (name, age).
CFakeTableSource *people(int count)
{
    QVector<QVariantList> rows;
    for (int i = 0; i < count; ++i)
        rows.append({QStringLiteral("name%1").arg(i), 20 + i});
    return new CFakeTableSource({"name", "age"}, rows);
}

enum Layout { Path = 0, List = 1, Table = 2, Chat = 3, PhotoGrid = 4, TextGrid = 5, PhotoTextGrid = 6,
              Column = 7, Row = 8, Flow = 9 };

// Plain cells whose colours show in the pixels: blue cells, the current one red, square corners, and
// paddings of a whole line height so that a point inside the left padding shows the cell's colour.
void plainCells(CTableDelegate *table)
{
    table->setTableItemColor(QStringLiteral("#0000ff"));
    table->setTableItemSelectedColor(QStringLiteral("#ff0000"));
    table->setTableItemRadius(0);
    table->setTableItemPadding(1);
    table->setTableItemPaddingLeft(1);
    table->setCurrentIndex(1);
}

bool near(const QColor &colour, Qt::GlobalColor expected)
{
    const QColor want(expected);
    return qAbs(colour.red() - want.red()) < 40 && qAbs(colour.green() - want.green()) < 40
           && qAbs(colour.blue() - want.blue()) < 40;
}
}

void TestTableLayouts::initTestCase()
{
    QVERIFY(CBlockSceneHarness::startEngine());
}

void TestTableLayouts::cleanup()
{
    m_harness.close();
    CContentController::setAppMode(CContentController::Viewer);
    CObjectPropertySelector::instance()->setType(CObjectPropertySelector::ActualValue);
}

bool TestTableLayouts::showTable(int layoutType, CFakeTableSource *source, const QString &fields,
                                 const std::function<void(CBlock *)> &more)
{
    const bool shown = m_harness.show(CBlock::Table, [&](CBlock *block) {
        block->setDbFieldName(fields);
        block->processor()->qmlModel()->setSourceObject(source);
        auto *table = qobject_cast<CTableDelegate *>(block->delegate());
        table->setTableLayoutType(CEnums::LayoutStyle(layoutType));
        if (more)
            more(block);
    });
    if (!shown)
        qWarning() << m_harness.errors();
    return shown && m_harness.viewFile() == QLatin1String("TableDelegate.qml");
}

namespace {
// The items under item (in the item tree, where views put their delegates) of the object name.
void collect(QQuickItem *item, const QString &name, QList<QQuickItem *> *items)
{
    const auto children = item->childItems();
    for (QQuickItem *child : children) {
        if (child->objectName() == name)
            items->append(child);
        collect(child, name, items);
    }
}
}

QList<QQuickItem *> TestTableLayouts::named(const QString &name) const
{
    QList<QQuickItem *> items;
    collect(m_harness.view(), name, &items);
    return items;
}

void TestTableLayouts::click(QQuickItem *item)
{
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(item->window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
}

QMap<int, QQuickItem *> TestTableLayouts::cells() const
{
    QMap<int, QQuickItem *> byRow;
    for (QQuickItem *cell : named(QStringLiteral("tableCell")))
        byRow.insert(cell->property("rowIndex").toInt(), cell);
    return byRow;
}

QColor TestTableLayouts::pixel(QQuickItem *item, const QPointF &at) const
{
    const QImage image = item->window()->grabWindow();
    const qreal ratio = image.devicePixelRatio();
    const QPointF point = item->mapToScene(at) * ratio;
    return image.pixelColor(qFloor(point.x()), qFloor(point.y()));
}

void TestTableLayouts::helpers_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("result");
    QTest::newRow("slots List 1x1") << "T.slotCount(1, 1, 1, true, 5)" << "3";
    QTest::newRow("slots 3 rows vertical") << "T.slotCount(1, 3, 1, true, 5)" << "4";
    QTest::newRow("slots 2x3 horizontal") << "T.slotCount(1, 2, 3, false, 5)" << "8";
    QTest::newRow("slots Path") << "T.slotCount(0, 3, 1, true, 5)" << "7";
    QTest::newRow("slots rows 0 cols 0") << "T.slotCount(1, 0, 0, true, 5)" << "3";
    QTest::newRow("slots negative path count") << "T.slotCount(0, 3, 1, true, -4)" << "0";
    // A 600 x 400 view on a 1920 x 1080 page, rows 4, cols 2, the individual size 0.25 x 0.5.
    const QString size =
        QStringLiteral("JSON.stringify(T.itemSize(%1, 0.25, 0.5, 4, 2, 600, 400, 1920, 1080))");
    QTest::newRow("size grid") << size.arg("false, false") << "{\"width\":300,\"height\":100}";
    QTest::newRow("size own") << size.arg("true, false") << "{\"width\":150,\"height\":200}";
    QTest::newRow("size page") << size.arg("true, true") << "{\"width\":480,\"height\":540}";
    QTest::newRow("size zero grid") << "JSON.stringify(T.itemSize(false, false, 0, 0, 0, -2, 600, 400, 0, 0))"
                                    << "{\"width\":600,\"height\":400}";
    // Snapping 100-pixel items with 1000 pixels to scroll: while moving to the nearest edge, after a
    // movement on in its direction.
    QTest::newRow("snap moving short") << "T.snapTarget(140, 100, true, true, 1000)" << "100";
    QTest::newRow("snap moving past half") << "T.snapTarget(160, 100, true, false, 1000)" << "200";
    QTest::newRow("snap moving on an edge") << "T.snapTarget(200, 100, true, true, 1000)" << "200";
    QTest::newRow("snap forward") << "T.snapTarget(110, 100, false, true, 1000)" << "200";
    QTest::newRow("snap back") << "T.snapTarget(190, 100, false, false, 1000)" << "100";
    QTest::newRow("snap forward on an edge") << "T.snapTarget(200.0000001, 100, false, true, 1000)" << "200";
    QTest::newRow("snap at the end") << "T.snapTarget(990, 100, false, true, 1000)" << "1000";
    QTest::newRow("snap short list") << "T.snapTarget(30, 100, false, true, -50)" << "0";
    QTest::newRow("snap due") << "T.snapDue(-90, 100)" << "true";
    QTest::newRow("snap not due") << "T.snapDue(89, 100)" << "false";
    QTest::newRow("highlight defaults") << "T.preferredHighlight(0, 1, 2, 1, 0)" << "0.5";
    QTest::newRow("highlight P1") << "T.preferredHighlight(3, 1, 2, 1, 0)" << "0.1";
    QTest::newRow("highlight P2") << "T.preferredHighlight(0, 3, 2, 1, 0)" << "0.25";
    QTest::newRow("highlight P4") << "T.preferredHighlight(0, 1, 2, 3, 0)" << "0.75";
    QTest::newRow("highlight P5") << "T.preferredHighlight(0, 1, 2, 1, 3)" << "0.9";
    QTest::newRow("highlight P1 and P5 tie") << "T.preferredHighlight(3, 1, 2, 1, 3)" << "0.1";
    QTest::newRow("chat fields fall back") << "JSON.stringify(T.chatFields('t, d,n,,p,m'))"
                                           << "{\"text\":\"t\",\"date\":\"d\",\"name\":\"n\",\"id\":\"n\","
                                              "\"photo\":\"p\",\"media\":\"m\",\"thumb\":\"m\"}";
    QTest::newRow("name above on a new sender") << "T.showsName(1, false, 'a', 'b', true)" << "true";
    QTest::newRow("name above on the same sender") << "T.showsName(1, false, 'a', 'a', true)" << "false";
    QTest::newRow("name above on the oldest") << "T.showsName(1, false, 'a', '', false)" << "true";
    QTest::newRow("name of own message") << "T.showsName(1, true, 'me', 'b', true)" << "false";
    QTest::newRow("name below every message") << "T.showsName(2, false, 'a', 'a', true)" << "true";
    QTest::newRow("date without field") << "T.dateText('', '2026-01-02T10:30:00', 'hh:mm')" << "";
    QTest::newRow("date") << "T.dateText('d', '2026-01-02T10:30:00', 'hh:mm')" << "10:30";
    QTest::newRow("shadow 0.01") << "T.shadowOffset(0.01, 40)" << "0.5";
    QTest::newRow("shadow 0.02") << "T.shadowOffset(0.02, 40)" << "1";
    QTest::newRow("shadow share") << "T.shadowOffset(0.1, 40)" << "4";
    QTest::newRow("colour without alpha") << "T.withoutAlpha('#80ff0000')" << "#ff0000";
    QTest::newRow("colour name kept") << "T.withoutAlpha('link')" << "link";
    QTest::newRow("group on the page") << "T.liesOnPage('1 0 2', '1 0')" << "true";
    QTest::newRow("group in a group") << "T.liesOnPage('1 0 2 1', '1 0')" << "false";
    QTest::newRow("group gone") << "T.liesOnPage('', '1 0')" << "false";
}

void TestTableLayouts::helpers()
{
    QFETCH(QString, expression);
    QFETCH(QString, result);
    QQmlComponent component(&m_engine);
    component.setData("import QtQuick 2.12\nimport \"ui/javascripts/tableLayout.js\" as T\nQtObject {}\n",
                      QUrl(QStringLiteral("qrc:/qml/TableLayoutHelpers.qml")));
    std::unique_ptr<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));
    QQmlExpression evaluate(qmlContext(root.get()), root.get(), expression);
    const QVariant value = evaluate.evaluate();
    QVERIFY2(!evaluate.hasError(), qPrintable(evaluate.error().toString()));
    QCOMPARE(value.toString(), result);
}

void TestTableLayouts::noConnectedGroup_data()
{
    QTest::addColumn<int>("layoutType");
    QTest::addColumn<bool>("notice");
    QTest::newRow("List") << int(List) << true;
    QTest::newRow("Path") << int(Path) << true;
    QTest::newRow("Table") << int(Table) << false;
}

void TestTableLayouts::noConnectedGroup()
{
    QFETCH(int, layoutType);
    QFETCH(bool, notice);
    std::unique_ptr<CFakeTableSource> source(people(3));
    QVERIFY(showTable(layoutType, source.get(), QStringLiteral("name,age")));
    const QList<QQuickItem *> texts = named(QStringLiteral("noConnectedGroup"));
    QCOMPARE(texts.size(), 1);
    QCOMPARE(texts.first()->isVisible(), notice);
    if (notice)
        QCOMPARE(texts.first()->property("text").toString(), QStringLiteral("No connected group"));
}

// With more shown rows than pooled groups every group sits on a shown row and the other shown rows
// have none; rows out of sight have none.
void TestTableLayouts::pooledGroups()
{
    std::unique_ptr<CFakeTableSource> source(people(40));
    QVERIFY(showTable(List, source.get(), QStringLiteral("name"), [](CBlock *block) {
        auto *group = block->parentItem()->createChild(CEnums::BlockGroup, QString());
        auto *table = qobject_cast<CTableDelegate *>(block->delegate());
        table->setTableSelectedGroup(int(group->id()));
        table->setTableDelegateRows(2);
        table->setTableDelegateSize(true);
        table->setTableDelegateHeight(0.1);
    }));
    QQuickItem *view = m_harness.view();
    const int pool = view->property("groupModelCount").toInt();
    QCOMPARE(pool, 3);
    QTRY_COMPARE(named(QStringLiteral("tablePooledGroup")).size(), pool);
    QQuickItem *list = layout();
    const auto linked = [this] {
        int count = 0;
        for (QQuickItem *group : named(QStringLiteral("tablePooledGroup")))
            count += group->property("connectedItem").value<QQuickItem *>() ? 1 : 0;
        return count;
    };
    QTRY_COMPARE(linked(), pool);
    int shown = 0;
    int withGroup = 0;
    for (QQuickItem *slot : named(QStringLiteral("tablePlaceholder"))) {
        QVariant answer;
        QVERIFY(QMetaObject::invokeMethod(list, "slotVisible", Q_RETURN_ARG(QVariant, answer),
                                          Q_ARG(QVariant, QVariant::fromValue(slot))));
        const bool visible = answer.toBool();
        auto *group = slot->property("connectedGroup").value<QQuickItem *>();
        shown += visible ? 1 : 0;
        withGroup += group ? 1 : 0;
        if (group)
            QVERIFY2(visible, qPrintable(QString::number(slot->property("rowIndex").toInt())));
    }
    QVERIFY2(shown > pool, qPrintable(QString::number(shown)));
    QCOMPARE(withGroup, pool);
    for (QQuickItem *group : named(QStringLiteral("tablePooledGroup"))) {
        auto *slot = group->property("connectedItem").value<QQuickItem *>();
        QVERIFY(slot);
        QCOMPARE(slot->property("connectedGroup").value<QQuickItem *>(), group);
    }
}

// A drag of the snapping list snaps as soon as it has carried the content 0.9 of an item, to the nearest
// item edge, and ends the drag there; the movement releases the presses of the page's blocks.
void TestTableLayouts::listSnap()
{
    std::unique_ptr<CFakeTableSource> source(people(40));
    QVERIFY(showTable(List, source.get(), QStringLiteral("name"), [](CBlock *block) {
        block->setAction(false);
        auto *table = qobject_cast<CTableDelegate *>(block->delegate());
        table->setTableDelegateRows(4);
        table->setTableLayoutSnap(true);
    }));
    QQuickItem *list = layout();
    auto *flickable = list->property("flickable").value<QQuickItem *>();
    QVERIFY(flickable);
    const qreal item = m_harness.view()->property("calculatedHeight").toReal();
    QVERIFY(item > 50);
    QTRY_VERIFY(flickable->property("contentHeight").toReal() > 10 * item);
    CBlock *block = m_harness.block();
    block->setPressed(true);
    QSignalSpy released(block->pageItemScriptAdaptor(), SIGNAL(eventItemReleased()));

    // Upwards by 2.3 items in small steps: without the mid-flick snap the list would come to rest on
    // the third item edge, after it.
    QWindow *window = flickable->window();
    const QPoint start = flickable->mapToScene(QPointF(flickable->width() / 2, flickable->height() - 10))
                             .toPoint();
    // The snap takes the input away for a while (ending the drag) from its start: the moves stop there, so
    // how long the machine takes between two moves cannot decide whether a second drag begins.
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, start);
    int moved = 0;
    while (moved + 8 <= 2.3 * item && flickable->property("interactive").toBool()) {
        moved += 8;
        QTest::mouseMove(window, start - QPoint(0, moved));
        QTest::qWait(10);
    }
    QVERIFY2(moved < 2.3 * item - 8, "the list did not snap during the drag");
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, start - QPoint(0, moved));
    QTRY_VERIFY(flickable->property("interactive").toBool());
    QTRY_COMPARE(flickable->property("contentY").toReal(), item);
    QVERIFY(!block->isPressed());
    QVERIFY(released.count() >= 1);
}

void TestTableLayouts::tableCellClick_data()
{
    QTest::addColumn<bool>("action");
    QTest::newRow("block actions off") << false;
    QTest::newRow("block actions on") << true;
}

// A click on a cell stores its value, raises eventItemValue and selects the row, also while the block has
// actions: its own click area then leaves the cells their clicks, and the cell raises the block's click.
void TestTableLayouts::tableCellClick()
{
    QFETCH(bool, action);
    std::unique_ptr<CFakeTableSource> source(people(3));
    QVERIFY(showTable(Table, source.get(), QStringLiteral("name,age"), [action](CBlock *block) {
        block->setAction(action);
        qobject_cast<CTableDelegate *>(block->delegate())->setCurrentIndex(-1);
    }));
    QTRY_COMPARE(named(QStringLiteral("tableCell")).size(), 6);
    QQuickItem *cell = nullptr;
    for (QQuickItem *item : named(QStringLiteral("tableCell"))) {
        if (item->property("value").toString() == QLatin1String("21"))
            cell = item;
    }
    QVERIFY(cell);
    // The second field's cell, once the line is laid out.
    QTRY_VERIFY(cell->mapToScene(QPointF(0, 0)).x() > 0);
    QSignalSpy value(m_harness.adaptor(), SIGNAL(eventItemValue()));
    QSignalSpy clicked(m_harness.block()->scriptAdaptor(), SIGNAL(eventItemClicked()));
    click(cell);
    QTRY_COMPARE(value.count(), 1);
    QCOMPARE(table()->currentTableText(), QStringLiteral("21"));
    QCOMPARE(table()->currentIndex(), 1);
    QTRY_COMPARE(clicked.count(), action ? 1 : 0);
    QTest::qWait(100);
    QCOMPARE(clicked.count(), action ? 1 : 0);
}

void TestTableLayouts::rowLayouts_data()
{
    QTest::addColumn<int>("layoutType");
    QTest::addColumn<int>("orientation");
    // Where the next cell stands from the previous one, and which side of a cell spans the view.
    QTest::addColumn<QPoint>("step");
    QTest::addColumn<QString>("spans");
    QTest::addColumn<bool>("rightAligned");
    QTest::newRow("Row") << int(Row) << int(Qt::Vertical) << QPoint(1, 0) << "height" << false;
    QTest::newRow("Column") << int(Column) << int(Qt::Vertical) << QPoint(0, 1) << "width" << false;
    QTest::newRow("Flow") << int(Flow) << int(Qt::Vertical) << QPoint(1, 0) << "" << false;
    QTest::newRow("Flow horizontal") << int(Flow) << int(Qt::Horizontal) << QPoint(0, 1) << "" << false;
    QTest::newRow("Flow right-aligned") << int(Flow) << int(Qt::Vertical) << QPoint(-1, 0) << "" << true;
}

// One cell per row with the first field's text, placed by the layout, the current one in the selected
// colour; a click stores the cell's text, raises eventItemValue and selects the row.
void TestTableLayouts::rowLayouts()
{
    QFETCH(int, layoutType);
    QFETCH(int, orientation);
    QFETCH(QPoint, step);
    QFETCH(QString, spans);
    QFETCH(bool, rightAligned);
    std::unique_ptr<CFakeTableSource> source(people(4));
    QVERIFY(showTable(layoutType, source.get(), QStringLiteral("name,age"), [&](CBlock *block) {
        block->setAction(false);
        if (rightAligned)
            block->style()->font()->setHorizontalAlignment(Qt::AlignRight);
        auto *table = qobject_cast<CTableDelegate *>(block->delegate());
        plainCells(table);
        table->setTableDelegateOrientation(Qt::Orientation(orientation));
    }));
    QTRY_COMPARE(cells().size(), 4);
    QQuickItem *view = layout();
    QTRY_VERIFY(cells().value(1)->mapToItem(view, QPointF(0, 0)) != QPointF(0, 0));
    const QMap<int, QQuickItem *> byRow = cells();
    for (int row = 0; row < 4; ++row) {
        QQuickItem *cell = byRow.value(row);
        QCOMPARE(cell->property("value").toString(), QStringLiteral("name%1").arg(row));
        const QPointF at = cell->mapToItem(view, QPointF(0, 0));
        if (spans == QLatin1String("height"))
            QCOMPARE(cell->height(), view->height());
        if (spans == QLatin1String("width"))
            QCOMPARE(cell->width(), view->width());
        if (row > 0) {
            const QPointF before = byRow.value(row - 1)->mapToItem(view, QPointF(0, 0));
            const QQuickItem *previous = byRow.value(row - 1);
            if (step.x() > 0) {
                QCOMPARE(at.y(), before.y());
                QVERIFY(at.x() >= before.x() + previous->width());
            } else if (step.x() < 0) {
                QCOMPARE(at.y(), before.y());
                QVERIFY(at.x() + cell->width() <= before.x());
            } else {
                QCOMPARE(at.x(), before.x());
                QVERIFY(at.y() >= before.y() + previous->height());
            }
        }
        // Inside the left padding, half way down.
        const QColor colour = pixel(cell, QPointF(3, cell->height() / 2));
        QVERIFY2(near(colour, row == 1 ? Qt::red : Qt::blue), qPrintable(colour.name()));
    }

    QSignalSpy value(m_harness.adaptor(), SIGNAL(eventItemValue()));
    click(byRow.value(2));
    QTRY_COMPARE(value.count(), 1);
    QCOMPARE(table()->currentTableText(), QStringLiteral("name2"));
    QCOMPARE(table()->currentIndex(), 2);
}

// A Column cell draws the item icon's glyph at its right and, with borders, a line along its bottom; a
// Row cell the line along its right edge.
void TestTableLayouts::rowCellDecorations()
{
    std::unique_ptr<CFakeTableSource> source(people(3));
    QVERIFY(showTable(Column, source.get(), QStringLiteral("name"), [](CBlock *block) {
        block->style()->setPageItemBorderColorStr(QStringLiteral("#00ff00"));
        auto *table = qobject_cast<CTableDelegate *>(block->delegate());
        plainCells(table);
        table->setTableItemIcon(QStringLiteral("icon:star"));
        table->setTableItemBorder(true);
    }));
    QTRY_COMPARE(cells().size(), 3);
    QQuickItem *cell = cells().value(0);
    QList<QQuickItem *> parts;
    collect(cell, QStringLiteral("tableCellIcon"), &parts);
    QCOMPARE(parts.size(), 1);
    QQuickItem *icon = parts.first();
    QVERIFY(icon->isVisible());
    QCOMPARE(icon->property("text").toString(), QStringLiteral("star"));
    QCOMPARE(icon->property("font").value<QFont>().family(), QStringLiteral("Framework7 Icons"));
    QVERIFY(icon->mapToItem(cell, QPointF(0, 0)).x() > cell->width() / 2);
    QVERIFY(near(pixel(cell, QPointF(6, cell->height() - 0.5)), Qt::green));
    QVERIFY(near(pixel(cell, QPointF(6, cell->height() / 2)), Qt::blue));

    table()->setTableLayoutType(CEnums::LayoutStyle(Row));
    QTRY_VERIFY(cells().size() == 3 && cells().value(0)->height() == layout()->height());
    cell = cells().value(0);
    QTRY_VERIFY(near(pixel(cell, QPointF(cell->width() - 0.5, cell->height() / 2)), Qt::green));
    QVERIFY(near(pixel(cell, QPointF(6, cell->height() / 2)), Qt::blue));
    parts.clear();
    collect(cell, QStringLiteral("tableCellIcon"), &parts);
    QVERIFY(!parts.first()->isVisible());
}

void TestTableLayouts::photoGrids_data()
{
    QTest::addColumn<int>("layoutType");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QString>("fields");
    // The share of the cell's content the photo takes, as a rectangle in fractions; empty: no photo.
    QTest::addColumn<QRectF>("photo");
    QTest::addColumn<bool>("storesPhoto");
    QTest::addColumn<bool>("storesText");
    const QRectF none;
    const QRectF whole(0, 0, 1, 1);
    const QString both = QStringLiteral("photo,label");
    QTest::newRow("PhotoGrid") << int(PhotoGrid) << int(Qt::Vertical) << int(Qt::AlignBottom) << both << whole
                               << true << false;
    QTest::newRow("TextGrid") << int(TextGrid) << int(Qt::Vertical) << int(Qt::AlignBottom) << "label" << none
                              << false << true;
    QTest::newRow("PhotoTextGrid bottom") << int(PhotoTextGrid) << int(Qt::Vertical) << int(Qt::AlignBottom)
                                          << both << QRectF(0, 0, 1, 0.8) << true << true;
    QTest::newRow("PhotoTextGrid top") << int(PhotoTextGrid) << int(Qt::Vertical) << int(Qt::AlignTop) << both
                                       << QRectF(0, 0.2, 1, 0.8) << true << true;
    QTest::newRow("PhotoTextGrid left") << int(PhotoTextGrid) << int(Qt::Horizontal) << int(Qt::AlignLeft)
                                        << both << QRectF(0.2, 0, 0.8, 1) << true << true;
    QTest::newRow("PhotoTextGrid right") << int(PhotoTextGrid) << int(Qt::Vertical) << int(Qt::AlignRight)
                                         << both << QRectF(0, 0, 0.8, 1) << true << true;
    // Without a second field the stored text is empty.
    QTest::newRow("PhotoTextGrid one field") << int(PhotoTextGrid) << int(Qt::Vertical)
                                             << int(Qt::AlignBottom) << "photo" << QRectF(0, 0, 1, 0.8)
                                             << true << false;
}

// Cells of the item size filled left to right (top to bottom when horizontal); the photo on the side
// tableTextAlignment leaves it and the text on the other; a click stores the photo and the text.
void TestTableLayouts::photoGrids()
{
    QFETCH(int, layoutType);
    QFETCH(int, orientation);
    QFETCH(int, alignment);
    QFETCH(QString, fields);
    QFETCH(QRectF, photo);
    QFETCH(bool, storesPhoto);
    QFETCH(bool, storesText);
    QTemporaryDir folder;
    QImage green(64, 64, QImage::Format_RGB32);
    green.fill(Qt::green);
    const QString photoFile = folder.filePath(QStringLiteral("green.png"));
    QVERIFY(green.save(photoFile));
    QVector<QVariantList> rows;
    for (int i = 0; i < 4; ++i)
        rows.append({photoFile, QStringLiteral("label%1").arg(i)});
    CFakeTableSource source({"photo", "label"}, rows);
    QVERIFY(showTable(layoutType, &source, fields, [&](CBlock *block) {
        block->setAction(false);
        auto *table = qobject_cast<CTableDelegate *>(block->delegate());
        plainCells(table);
        table->setTableDelegateRows(2);
        table->setTableDelegateCols(2);
        table->setTableItemPadding(0);
        table->setTableItemSpacing(0);
        table->setTableDelegateOrientation(Qt::Orientation(orientation));
        table->setTableTextAlignment(Qt::Alignment(alignment));
    }));
    QTRY_COMPARE(cells().size(), 4);
    QQuickItem *view = layout();
    const QPointF second = orientation == Qt::Vertical ? QPointF(view->width() / 2, 0)
                                                       : QPointF(0, view->height() / 2);
    QTRY_COMPARE(cells().value(1)->mapToItem(view, QPointF(0, 0)), second);
    QQuickItem *cell = cells().value(2);
    QCOMPARE(cell->size(), QSizeF(view->width() / 2, view->height() / 2));
    QList<QQuickItem *> photos;
    collect(cell, QStringLiteral("tablePhoto"), &photos);
    QVERIFY(photo.isNull() ? photos.isEmpty() || !photos.first()->isVisible()
                           : photos.size() == 1 && photos.first()->isVisible());
    if (!photo.isNull()) {
        QTRY_COMPARE(photos.first()->property("isLoaded").toBool(), true);
        const QSizeF size = cell->size();
        const QPointF inPhoto((photo.x() + photo.width() / 2) * size.width(),
                              (photo.y() + photo.height() / 2) * size.height());
        QTRY_VERIFY2(near(pixel(cell, inPhoto), Qt::green), qPrintable(pixel(cell, inPhoto).name()));
        if (photo.width() < 1 || photo.height() < 1) {
            // The middle of the text's share shows no photo.
            const auto middle = [](qreal from, qreal length) {
                return length >= 1 ? 0.5 : from > 0 ? from / 2 : (from + length + 1) / 2;
            };
            const QPointF inText(middle(photo.x(), photo.width()) * size.width(),
                                 middle(photo.y(), photo.height()) * size.height());
            QVERIFY2(!near(pixel(cell, inText), Qt::green), qPrintable(pixel(cell, inText).name()));
        } else {
            // Rounded by the cell's radius: the corner shows the cell, the middle the photo.
            table()->setTableItemRadius(1);
            QTRY_VERIFY(!near(pixel(cell, QPointF(2, 2)), Qt::green));
            QVERIFY(near(pixel(cell, inPhoto), Qt::green));
        }
    }

    QSignalSpy value(m_harness.adaptor(), SIGNAL(eventItemValue()));
    click(cell);
    QTRY_COMPARE(value.count(), 1);
    QCOMPARE(table()->currentIndex(), 2);
    QCOMPARE(table()->currentTablePhoto(), storesPhoto ? photoFile : QString());
    QCOMPARE(table()->currentTableText(), storesText ? QStringLiteral("label2") : QString());
}

// Names only where the next older row has another sender, no date without a date field, the user's own
// messages at the right.
void TestTableLayouts::chatMessages()
{
    CFakeTableSource source({"text", "name", "id"}, {{"hi", "Me", "me"},
                                                     {"two", "Bob", "bob"},
                                                     {"one", "Bob", "bob"},
                                                     {"first", "Ann", "ann"}});
    QVERIFY(showTable(Chat, &source, QStringLiteral("text,,name,id")));
    QTRY_COMPARE(named(QStringLiteral("chatMessage")).size(), 4);
    QMap<QString, bool> names;
    for (QQuickItem *message : named(QStringLiteral("chatMessage"))) {
        const int row = message->property("rowIndex").toInt();
        QList<QQuickItem *> children;
        for (const char *part : {"chatName", "chatDate", "chatBubble"})
            collect(message, QLatin1String(part), &children);
        for (QQuickItem *child : qAsConst(children)) {
            if (child->objectName() == QLatin1String("chatName") && child->isVisible())
                names.insert(QString::number(row), true);
            if (child->objectName() == QLatin1String("chatDate"))
                QVERIFY(!child->isVisible());
            if (child->objectName() == QLatin1String("chatBubble")) {
                const QPointF right = child->mapToItem(layout(), QPointF(child->width(), 0));
                if (row == 0)
                    QVERIFY(qAbs(right.x() - layout()->width()) < 1);
                else
                    QVERIFY(right.x() < layout()->width() - 1);
            }
        }
    }
    QCOMPARE(names.keys(), QStringList({"2", "3"}));

    // A tail on every message with text, drawn under a shadow.
    table()->setTableMessageShadow(0.02);
    table()->setTableMessageBubble(CEnums::MessageBubbleCurvedBottom);
    const auto tails = [this] {
        int shown = 0;
        for (QQuickItem *tail : named(QStringLiteral("chatTail")))
            shown += tail->isVisible() && tail->property("status").toInt() == 1 ? 1 : 0;
        return shown;
    };
    QTRY_COMPARE(tails(), 4);
}

// A change of the message style unloads the list for a moment; the sender's photo is rounded by
// tableMessagePhotoRadius; under a shadow the tail still reaches out of the bubble.
void TestTableLayouts::chatLook()
{
    QTemporaryDir folder;
    QImage green(64, 64, QImage::Format_RGB32);
    green.fill(Qt::green);
    const QString photoFile = folder.filePath(QStringLiteral("green.png"));
    QVERIFY(green.save(photoFile));
    CFakeTableSource source({"text", "name", "id", "photo"}, {{"hello there", "Bob", "bob", photoFile}});
    QVERIFY(showTable(Chat, &source, QStringLiteral("text,,name,id,photo"), [](CBlock *block) {
        auto *table = qobject_cast<CTableDelegate *>(block->delegate());
        table->setTableMessageColor(QStringLiteral("#ff0000"));
        table->setTableMessagePhotoScale(1);
    }));
    QTRY_COMPARE(named(QStringLiteral("chatMessage")).size(), 1);

    // Rounded: a circle's corner shows the page, its middle the photo; square, the corner the photo.
    const auto photo = [this] { return named(QStringLiteral("chatPhoto")).value(0); };
    QTRY_VERIFY(photo() && photo()->property("isLoaded").toBool());
    const auto corner = [&] { return pixel(photo(), QPointF(1, 1)); };
    const auto middle = [&] { return pixel(photo(), QPointF(photo()->width() / 2, photo()->height() / 2)); };
    QTRY_VERIFY2(near(middle(), Qt::green), qPrintable(middle().name()));
    QVERIFY2(!near(corner(), Qt::green), qPrintable(corner().name()));
    table()->setTableMessagePhotoRadius(0);
    QCOMPARE(named(QStringLiteral("chatMessage")).size(), 0);
    QTRY_COMPARE(named(QStringLiteral("chatMessage")).size(), 1);
    QTRY_VERIFY(photo() && photo()->property("isLoaded").toBool());
    QTRY_VERIFY2(near(corner(), Qt::green), qPrintable(corner().name()));

    // A straight tail at the bottom left under a shadow: a point of the tail outside the bubble shows
    // the bubble's colour.
    table()->setTableMessagePhotoScale(0);
    table()->setTableMessageBubble(CEnums::MessageBubbleStraightBottom);
    table()->setTableMessageShadow(0.02);
    QTRY_COMPARE(named(QStringLiteral("chatTail")).size(), 1);
    QQuickItem *tail = named(QStringLiteral("chatTail")).first();
    QTRY_COMPARE(tail->property("status").toInt(), 1);
    QQuickItem *bubble = named(QStringLiteral("chatBubble")).first();
    const qreal side = tail->width();
    const QPointF outside(-0.2 * side, bubble->height() - 0.2 * side);
    QTRY_VERIFY2(near(pixel(bubble, outside), Qt::red), qPrintable(pixel(bubble, outside).name()));
    QVERIFY(bubble->mapToItem(layout(), outside).x() > 0);
}

void TestTableLayouts::userPath_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("compiles");
    QTest::newRow("broken") << "PathLine { x: " << false;
    QTest::newRow("line") << "startX: 0; startY: 0\nPathLine { x: pathView.width; y: isVertical ? 0 : 1 }"
                          << true;
}

// A user path that does not compile leaves the built-in path; one that does replaces it.
void TestTableLayouts::userPath()
{
    QFETCH(QString, text);
    QFETCH(bool, compiles);
    std::unique_ptr<CFakeTableSource> source(people(5));
    QVERIFY(showTable(Path, source.get(), QStringLiteral("name"), [&](CBlock *block) {
        auto *table = qobject_cast<CTableDelegate *>(block->delegate());
        table->setTablePathDelegate(text);
        table->setTablePathDelegateEnable(true);
    }));
    QQuickItem *flow = layout();
    QVERIFY(flow);
    auto *pathView = flow->property("pathView").value<QQuickItem *>();
    const QVariant path = pathView->property("path");
    QCOMPARE(path.value<QObject *>() == flow->property("builtInPath").value<QObject *>(), !compiles);
    QCOMPARE(flow->property("pathError").toString().isEmpty(), compiles);
    QCOMPARE(table()->tablePathDelegate(), text);
}

// A current row past the last one selects the last row.
void TestTableLayouts::pathCurrentRowBeyondLast()
{
    std::unique_ptr<CFakeTableSource> source(people(3));
    QVERIFY(showTable(Path, source.get(), QStringLiteral("name"), [](CBlock *block) {
        qobject_cast<CTableDelegate *>(block->delegate())->setCurrentIndex(7);
    }));
    QTRY_COMPARE(table()->currentIndex(), 2);
    auto *pathView = layout()->property("pathView").value<QQuickItem *>();
    QTRY_COMPARE(pathView->property("currentIndex").toInt(), 2);
}

// In the editor a selected block draws its five control points as black dots joined by a line with a
// black shadow; unselected, nothing.
void TestTableLayouts::pathControlPoints()
{
    CContentController::setAppMode(CContentController::Editor);
    std::unique_ptr<CFakeTableSource> source(people(0));
    // The points along the middle, P3 lower: the line from P2 to P3 runs down to the right.
    const QVector<QPointF> points{{0.1, 0.5}, {0.3, 0.5}, {0.5, 0.7}, {0.7, 0.5}, {0.9, 0.5}};
    QVERIFY(showTable(Path, source.get(), QStringLiteral("name"), [&](CBlock *block) {
        auto *table = qobject_cast<CTableDelegate *>(block->delegate());
        for (int n = 0; n < points.size(); ++n) {
            QObject *object = table;
            object->setProperty(qPrintable(QStringLiteral("tableP%1X").arg(n + 1)), points.at(n).x());
            object->setProperty(qPrintable(QStringLiteral("tableP%1Y").arg(n + 1)), points.at(n).y());
        }
    }));
    const QList<QQuickItem *> canvases = named(QStringLiteral("tablePathControlPoints"));
    QCOMPARE(canvases.size(), 1);
    QQuickItem *canvas = canvases.first();
    QVERIFY(!canvas->isVisible());
    const auto at = [canvas](const QPointF &relative) {
        return QPointF(relative.x() * canvas->width(), relative.y() * canvas->height());
    };
    const auto dark = [](const QColor &colour) { return qGray(colour.rgb()) < 80; };
    QVERIFY(!dark(pixel(canvas, at(points.at(0)))));

    m_harness.blockScene()->setProperty("isSelected", true);
    QTRY_VERIFY(canvas->isVisible());
    for (const QPointF &point : points)
        QTRY_VERIFY2(dark(pixel(canvas, at(point))), qPrintable(pixel(canvas, at(point)).name()));
    // Half way from P1 to P2 the horizontal line with its shadow a pixel below.
    const QPointF middle = at((points.at(0) + points.at(1)) / 2);
    bool shadow = false;
    for (int dy = 0; dy <= 3; ++dy)
        shadow = shadow || dark(pixel(canvas, middle + QPointF(0, dy)));
    QVERIFY(shadow);
    QVERIFY(!dark(pixel(canvas, middle - QPointF(0, 3))));

    // The points follow their rows.
    table()->setTableP1Y(0.2);
    QTRY_VERIFY(dark(pixel(canvas, at({0.1, 0.2}))));
    QVERIFY(!dark(pixel(canvas, at(points.at(0)))));
}

// A structure change keeps a connection to a group directly on the table's page and drops one to a
// group that is gone.
void TestTableLayouts::groupConnections()
{
    std::unique_ptr<CFakeTableSource> source(people(3));
    uint groupId = 0;
    QVERIFY(showTable(List, source.get(), QStringLiteral("name"), [&](CBlock *block) {
        groupId = block->parentItem()->createChild(CEnums::BlockGroup, QString())->id();
        auto *table = qobject_cast<CTableDelegate *>(block->delegate());
        table->setTableSelectedGroup(int(groupId));
        table->setTableSelectedGroupActive(int(groupId) + 1000);
    }));
    CProject *project = CContentController::instance()->project();
    emit project->structureChanged(QString());
    QTRY_COMPARE(table()->tableSelectedGroupActive(), 0);
    QCOMPARE(table()->tableSelectedGroup(), int(groupId));
}

KESTROVA_SCENE_TEST_MAIN(TestTableLayouts, KestrovaTest::KeepDisplay)
#include "tst_table_layouts.moc"

// Item geometry: rotated corners, bounding rectangles, alignment and turning.
#include "tree/citemgeometry.h"
#include "testmain.h"

namespace {
// The tolerance is absolute, so a corner expected at 0 may come out as 1e-17 after the rotation
// maths; a purely relative comparison would reject that.
bool near(const QPointF &a, const QPointF &b) { return qAbs(a.x() - b.x()) < 1e-9 && qAbs(a.y() - b.y()) < 1e-9; }
bool near(const QRectF &a, const QRectF &b)
{
    return near(a.topLeft(), b.topLeft()) && qAbs(a.width() - b.width()) < 1e-9
           && qAbs(a.height() - b.height()) < 1e-9;
}
}

class TestGeometry : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void rotatedOnWidePage();
    void unrotatedAlignment();
    void rotateZ_data();
    void rotateZ();
    void equality();
    void moveShiftsCorners();
};

void TestGeometry::defaults()
{
    CItemGeometry g;
    QCOMPARE(g.points().size(), 4);
    for (const QPointF &p : g.points())
        QCOMPARE(p, QPointF(0, 0));
    QCOMPARE(g.boundingRect(), QRectF());
}

void TestGeometry::rotatedOnWidePage()
{
    // In pixels the item is 500 x 250 around (500, 250). Its top-left corner lies (-250, -125)
    // from that centre, a quarter turn makes this (125, -250), and the corner lands on (625, 0),
    // which is 0.625, 0 of the page. Turning in page fractions instead would ignore the 2:1 page.
    CItemGeometry::Rotation rot;
    rot.third = 90;
    rot.origin = QPointF(0.5, 0.5);
    CItemGeometry g(QRectF(0.25, 0.25, 0.5, 0.5), rot);
    g.setMagazineSize(1000, 500);
    const QVector<QPointF> expected = {{0.625, 0}, {0.625, 1}, {0.375, 1}, {0.375, 0}};
    for (int i = 0; i < 4; ++i)
        QVERIFY2(near(g.points().at(i), expected.at(i)), qPrintable(QString::number(i)));
    QVERIFY(near(g.boundingRect(), QRectF(0.375, 0, 0.25, 1)));
    // Alignment goes by the turned bounds but returns the unturned rectangle: the bounds start at
    // 0.375, so x becomes 0.25 - 0.375 = -0.125.
    QVERIFY(near(g.alignedToLeft(0), QRectF(-0.125, 0.25, 0.5, 0.5)));
    QVERIFY(near(g.boundingRectOnPage(), QRectF(0.375, 0, 0.25, 1)));
}

void TestGeometry::unrotatedAlignment()
{
    CItemGeometry g(0.2, 0.3, 0.3, 0.4);
    QCOMPARE(g.boundingRect(), g.rect());
    QVERIFY(near(g.alignedToLeft(0.1), QRectF(0.1, 0.3, 0.3, 0.4)));
    QVERIFY(near(g.alignedToTop(0), QRectF(0.2, 0, 0.3, 0.4)));
    QVERIFY(near(g.alignedToRight(1), QRectF(0.7, 0.3, 0.3, 0.4)));
    QVERIFY(near(g.alignedToBottom(1), QRectF(0.2, 0.6, 0.3, 0.4)));
}

void TestGeometry::rotateZ_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("delta");
    QTest::addColumn<double>("expected");
    QTest::newRow("past a turn") << 0.0 << 370.0 << 10.0;
    QTest::newRow("below zero") << 10.0 << -30.0 << 340.0;
    QTest::newRow("fraction dropped") << 10.0 << 0.7 << 10.0;
    // The sum -0.5 loses its fraction before it is wrapped, so the result is 0, not 359.5 or 359.
    QTest::newRow("small negative") << 0.0 << -0.5 << 0.0;
    QTest::newRow("two turns") << 0.0 << 800.0 << 80.0;
    // Wrapping has to cover several turns: -800 + 3 * 360 = 280.
    QTest::newRow("minus two turns") << 0.0 << -800.0 << 280.0;
    QTest::newRow("exactly 360") << 0.0 << 360.0 << 0.0;
}

void TestGeometry::rotateZ()
{
    QFETCH(double, start);
    QFETCH(double, delta);
    QFETCH(double, expected);
    CItemGeometry g(0, 0, 1, 1);
    g.rotationRef().third = start;
    g.rotateZ(delta);
    QCOMPARE(g.rotationZ(), expected);
}

void TestGeometry::equality()
{
    // Equality leaves the page size out and tolerates 1e-15 beside 0.5, but not beside 0, for the
    // position and the angle alike.
    CItemGeometry a(0.5, 0, 1, 1), b(0.5 + 1e-15, 0, 1, 1);
    b.setMagazineSize(1920, 1080);
    QVERIFY(a == b);
    QVERIFY(CItemGeometry(0, 0, 1, 1) != CItemGeometry(1e-15, 0, 1, 1));
    CItemGeometry c(0.5, 0, 1, 1);
    c.rotationRef().third = 1e-15;
    QVERIFY(a != c);
}

void TestGeometry::moveShiftsCorners()
{
    CItemGeometry g(0, 0, 0.5, 0.5);
    g.move(0.1, 0.2);
    QCOMPARE(g.rect(), QRectF(0.1, 0.2, 0.5, 0.5));
    QVERIFY(near(g.points().first(), QPointF(0.1, 0.2)));
}

KESTROVA_TEST_MAIN(TestGeometry)
#include "tst_geometry.moc"

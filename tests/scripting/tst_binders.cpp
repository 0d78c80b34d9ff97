// The binders: object lookup, property bindings, and the shared helper assigning script values to Qt
// properties.
#include "cbinder.h"
#include "cblock.h"
#include "cmagazine.h"
#include "cpage.h"
#include "cproject.h"
#include "cscriptadaptor.h"
#include "cscriptobject.h"
#include "scriptutils.h"
#include "testmain.h"

#include <QLoggingCategory>

#include <memory>

namespace {
// A target with one property of each kind a script value is assigned to.
class Target : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int count MEMBER m_count)
    Q_PROPERTY(double ratio MEMBER m_ratio)
    Q_PROPERTY(QString text MEMBER m_text)
    Q_PROPERTY(int fixed READ fixed CONSTANT)

public:
    // The property has neither WRITE nor MEMBER, so it can be read but each attempt to set it is
    // refused.
    int fixed() const { return 9; }

private:
    // MEMBER lets moc generate both reading and writing, so these fields need no accessors and
    // change only through the property system.
    int m_count = 0;
    double m_ratio = 0;
    QString m_text;
};

// Collects the messages of the utilities' category while it lives.
class UtilsLog
{
public:
    // Sets up in an order that matters: old lines go first, then the category's debug output is
    // switched on, then the handler is installed. While it is installed, messages of other
    // categories are dropped.
    UtilsLog()
    {
        s_lines.clear();
        QLoggingCategory::setFilterRules(QStringLiteral("core.scripting.utils.debug=true"));
        // Qt takes a plain function pointer here, so the lambda cannot capture anything. That is
        // why the collected lines are static.
        m_previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext &context, const QString &text) {
                if (qstrcmp(context.category, "core.scripting.utils") == 0)
                    s_lines << text;
            });
    }
    ~UtilsLog()
    {
        // Puts back the handler found at construction, then clears the filter rules, so later
        // tests log as before.
        qInstallMessageHandler(m_previous);
        QLoggingCategory::setFilterRules(QString());
    }
    // A copy would restore the handler a second time when destroyed.
    UtilsLog(const UtilsLog &) = delete;
    UtilsLog &operator=(const UtilsLog &) = delete;
    static QStringList lines() { return s_lines; }

private:
    static inline QStringList s_lines;
    QtMessageHandler m_previous = nullptr;
};
}

class TestBinders : public QObject
{
    Q_OBJECT

private slots:
    void getObject();
    void bindProperties();
    void setPropertyValue_data();
    void setPropertyValue();
    void setPropertyValueExplainsRefusal_data();
    void setPropertyValueExplainsRefusal();
};

void TestBinders::getObject()
{
    CProject project(nullptr, true);
    CMagazine *magazine = project.magazine();
    magazine->resetMagazine();
    CPage *page = magazine->createPage();
    // The kind is given by the name of its enum key. createChild() returns a more general type, so
    // the cast also checks that a block was really made.
    auto *block = qobject_cast<CBlock *>(page->createChild(CEnums::Block, QStringLiteral("Article")));
    QVERIFY(block);
    QCOMPARE(CBinder::getObject(block->id(), CEnums::BaseSubObject), block);
    // The overload taking a script object names the kind, the sub-object and the id together, and
    // must find the same page.
    QCOMPARE(CBinder::getObject(CScriptObject(CEnums::Page, CEnums::BaseSubObject, page->id())), page);
    // A valid id is not enough: without a usable sub-object the lookup gives null, even though the
    // block exists.
    QCOMPARE(CBinder::getObject(block->id(), CEnums::NoSubObject), nullptr);
    QCOMPARE(CBinder::getObject(block->id(), CEnums::InvalidSubObject), nullptr);
    // Adding 1000 gives an id that none of the few objects made here has.
    QCOMPARE(CBinder::getObject(block->id() + 1000, CEnums::BaseSubObject), nullptr);
    QObject *adaptor = block->scriptAdaptor();
    QVERIFY(adaptor);
    QCOMPARE(CBinder::getScriptAdaptor(block->id(), CEnums::BaseSubObject), adaptor);
    QCOMPARE(CBinder::getScriptAdaptor(block->id() + 1000, CEnums::BaseSubObject), nullptr);
}

void TestBinders::bindProperties()
{
    QObject owner;
    // Held by a pointer so that the test can destroy the source while the binder and the
    // destination live on.
    auto source = std::make_unique<QObject>();
    source->setObjectName(QStringLiteral("first"));
    QObject destination;
    // The misspelt property name is deliberate: a name the source does not have gives no binder.
    QCOMPARE(CBinder::bindProperties(source.get(), QStringLiteral("objectNme"), &destination,
                                     QStringLiteral("objectName"), &owner), nullptr);
    QCOMPARE(CBinder::bindProperties(nullptr, QStringLiteral("objectName"), &destination,
                                     QStringLiteral("objectName"), &owner), nullptr);
    // The refused bindings must not have written anything to the destination.
    QVERIFY(destination.objectName().isEmpty());
    CBinder *binder = CBinder::bindProperties(source.get(), QStringLiteral("objectName"), &destination,
                                              QStringLiteral("objectName"), &owner);
    QVERIFY(binder);
    // The binder belongs to the owner passed in, not to the source, and so outlives the source
    // below.
    QCOMPARE(binder->parent(), &owner);
    // Binding copies the current value at once, before the source has changed.
    QCOMPARE(destination.objectName(), QStringLiteral("first"));
    source->setObjectName(QStringLiteral("second"));
    QCOMPARE(destination.objectName(), QStringLiteral("second"));
    // With its source gone the binder stays, inert.
    source.reset();
    QCOMPARE(binder->source(), nullptr);
    // The destination object is still alive here; the binder lets go of both ends when one is
    // lost.
    QCOMPARE(binder->destination(), nullptr);
    QCOMPARE(destination.objectName(), QStringLiteral("second"));
}

void TestBinders::setPropertyValue_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("stored");
    // The text is read as a number first. "3.0" has no fraction, so it fits an int property as 3.
    QTest::newRow("whole text to int") << "count" << QVariant("3.0") << QVariant(3);
    QTest::newRow("text 12") << "count" << QVariant("12") << QVariant(12);
    QTest::newRow("bool to int") << "count" << QVariant(true) << QVariant(1);
    QTest::newRow("fraction to double") << "ratio" << QVariant("0.5") << QVariant(0.5);
    // 1e12 is above the int limit of 2147483647, so turning each whole number into an int would
    // lose the value.
    QTest::newRow("beyond int stays double") << "ratio" << QVariant("1e12") << QVariant(1e12);
    QTest::newRow("word stays text") << "text" << QVariant("red") << QVariant("red");
    // Text that looks like a number is converted even for a text property: "4.0" becomes 4 and is
    // stored as "4".
    QTest::newRow("number to text") << "text" << QVariant("4.0") << QVariant("4");
}

void TestBinders::setPropertyValue()
{
    QFETCH(QString, name);
    QFETCH(QVariant, value);
    QFETCH(QVariant, stored);
    Target target;
    QVERIFY(ScriptUtils::setPropertyValue(&target, name, value));
    // The temporary byte array lives until the end of the full expression, so the name pointer
    // stays valid during the call.
    QCOMPARE(target.property(name.toLatin1().constData()), stored);
}

void TestBinders::setPropertyValueExplainsRefusal_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("explanation");
    QTest::newRow("unknown") << "colour" << "The property doesn't exists. Properties:";
    QTest::newRow("read-only") << "fixed" << "The property \"fixed\" doesn't have a writer";
}

void TestBinders::setPropertyValueExplainsRefusal()
{
    QFETCH(QString, name);
    QFETCH(QString, explanation);
    Target target;
    const UtilsLog log;
    // The log has to exist before this call, because the reasons for the refusal are available
    // only as messages.
    QVERIFY(!ScriptUtils::setPropertyValue(&target, name, QStringLiteral("1")));
    const QStringList lines = UtilsLog::lines();
    // value(0) gives an empty string when nothing was logged, so the check fails with a message
    // where at(0) would assert.
    QVERIFY2(lines.value(0).startsWith(QStringLiteral("setPropertyValue(): Unable to set property")),
             qPrintable(lines.join('\n')));
    QCOMPARE(lines.value(1), explanation);
    // Only an unknown name lists the properties. Target has four of its own plus the inherited
    // objectName, so 2 + 5 = 7 lines are expected.
    if (name == QLatin1String("colour")) {
        // Every property from index 0 (objectName included), one line each with its type.
        QCOMPARE(lines.size(), 2 + target.metaObject()->propertyCount());
        QVERIFY(lines.contains(QStringLiteral("objectName QString")));
        QVERIFY(lines.contains(QStringLiteral("fixed int")));
    }
}

KESTROVA_TEST_MAIN(TestBinders)
#include "tst_binders.moc"

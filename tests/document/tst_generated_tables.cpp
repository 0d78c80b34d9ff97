// One walk over every generated property table: the document objects, the styles, the fixtures and each
// widget kind of the kinds table. For each row: its text form reads back, setting the value it holds
// announces nothing, and the design and script values behave as the row's holding says. A kind's delegate also goes through
// the project document (changed rows read back, unwritten rows come back new) and through copy. A new
// row or kind is walked without new test code.
#include "tree/cblock.h"
#include "tree/cblockgroup.h"
#include "kinds/cdelegatesinfo.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "blockdata/cparse.h"
#include "tree/cproject.h"
#include "csignalrecorder.h"
#include "styles/cstyle.h"
#include "styles/cstylefont.h"
#include "styles/cstylemagazine.h"
#include "ctestdelegate.h"
#include "ctestrecord.h"
#include "cteststyle.h"
#include "cxmldata.h"
#include "testmain.h"

#include <QMetaEnum>

#include <functional>
#include <memory>

class TestGeneratedTables : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { setMode(CObjectPropertySelector::ActualValue); }

    void walk_data();
    void walk();

private:
    // The delegate's rows through the project document and through copy.
    static void walkDelegate(int kind);
    static void setMode(CObjectPropertySelector::PropertyValueType type)
    {
        CObjectPropertySelector::instance()->setType(type);
    }
};

namespace {
using Maker = std::function<std::unique_ptr<QObject>()>;

template<typename T>
Maker maker()
{
    return [] { return std::unique_ptr<QObject>(new T); };
}

CAbstractGeneratedClass *indexed(QObject *object)
{
    return qobject_cast<CAbstractGeneratedClass *>(object);
}

// A text of the row's type that differs from current and reads back unchanged.
QString otherText(const CPropertyDescriptor &row, const QString &current)
{
    auto other = [&current](const char *a, const char *b) {
        return current == QLatin1String(a) ? QString::fromLatin1(b) : QString::fromLatin1(a);
    };
    switch (row.indexType) {
    case QMetaType::Bool:
        return other("true", "false");
    case QMetaType::Double:
        return other("0.5", "0.25");
    case QMetaType::QString:
        return other("#123456", "sample");
    default: // int, uint, enumerations and flags travel as their number
        return other("1", "2");
    }
}
}

Q_DECLARE_METATYPE(Maker)

void TestGeneratedTables::walk_data()
{
    QTest::addColumn<Maker>("make");
    QTest::addColumn<int>("kind"); // the widget kind of a delegate, -1 for other objects
    QTest::newRow("CStyle") << maker<CStyle>() << -1;
    // A font made for a style (here none) follows the property selector; one made for QML alone does not.
    QTest::newRow("CStyleFont") << Maker([] {
        return std::unique_ptr<QObject>(new CStyleFont(CStyle::FontBody, nullptr));
    }) << -1;
    QTest::newRow("CStyleMagazine") << maker<CStyleMagazine>() << -1;
    QTest::newRow("CMagazine") << maker<CMagazine>() << -1;
    // The interface beside a QObject base of its own, not through CGeneratedClass.
    QTest::newRow("CParse") << maker<CParse>() << -1;
    QTest::newRow("CPage") << Maker([] { return std::unique_ptr<QObject>(new CPage(nullptr)); }) << -1;
    QTest::newRow("CBlock") << Maker([] {
        return std::unique_ptr<QObject>(new CBlock(CBlock::Article, nullptr));
    }) << -1;
    QTest::newRow("CBlockGroup") << Maker([] { return std::unique_ptr<QObject>(new CBlockGroup(nullptr)); })
                                    << -1;
    QTest::newRow("CTestRecord") << maker<CTestRecord>() << -1;
    QTest::newRow("CTestStyle") << maker<CTestStyle>() << -1;
    QTest::newRow("CTestDelegate") << maker<CTestDelegate>() << -1;
    for (int kind = 0; kind < CBlock::DelegateTypeCount; ++kind) {
        if (!CDelegatesInfo::hasDelegate(kind))
            continue;
        QTest::newRow(qPrintable(CDelegatesInfo::typeToString(kind))) << Maker([kind] {
            return std::unique_ptr<QObject>(CDelegatesInfo::createDelegate(kind, nullptr));
        }) << kind;
    }
}

void TestGeneratedTables::walk()
{
    QFETCH(Maker, make);
    QFETCH(int, kind);
    const std::unique_ptr<QObject> owner = make();
    CAbstractGeneratedClass *object = indexed(owner.get());
    QVERIFY(object);
    QVERIFY(object->propertiesCount() > 0);
    // The table alone: a variable kind's adaptor rebuilds its derived rows on the switch to script
    // values, which its own tests check.
    auto *delegate = qobject_cast<CAbstractDelegate *>(owner.get());
    if (delegate && delegate->scriptAdaptor())
        QObject::disconnect(CObjectPropertySelector::instance(), nullptr, delegate->scriptAdaptor(), nullptr);
    CSignalRecorder recorder;
    recorder.watch(owner.get());
    for (int index = 0; index < object->propertiesCount(); ++index) {
        const CPropertyDescriptor *row = object->propertyDescriptor(index);
        QVERIFY2(row, qPrintable(QString::number(index)));
        QCOMPARE(row->index, index);
        QCOMPARE(object->propertyName(index), QString::fromLatin1(row->name));
        QCOMPARE(object->propertyType(index), row->indexType);
        QCOMPARE(object->propertyEnumType(index), row->enumType);
        const QString where = QStringLiteral("%1 (%2)").arg(QLatin1String(row->name)).arg(index);

        // Setting the value a row holds announces nothing.
        recorder.clear();
        const QString held = object->getProperty(index);
        QVERIFY2(object->setProperty(index, held), qPrintable(where));
        QVERIFY2(recorder.records().isEmpty(), qPrintable(where + ": " + recorder.records().join(' ')));

        // Text forms read back.
        const QString design = otherText(*row, held);
        QVERIFY2(object->setProperty(index, design), qPrintable(where));
        QVERIFY2(object->getProperty(index) == design, qPrintable(where + ": " + object->getProperty(index)));

        // A script value; back in design mode the return to design values resets it for dual rows
        // only: single and plain rows keep the value scripts gave them.
        setMode(CObjectPropertySelector::ScriptValue);
        QVERIFY2(object->getProperty(index) == design, qPrintable(where));
        const QString script = otherText(*row, design);
        QVERIFY2(object->setProperty(index, script), qPrintable(where));
        QVERIFY2(object->getProperty(index) == script, qPrintable(where));
        setMode(CObjectPropertySelector::ActualValue);
        const bool dual = row->holding == CPropertyDescriptor::Dual;
        QVERIFY2(object->getProperty(index) == (dual ? design : script), qPrintable(where));
        setMode(CObjectPropertySelector::ScriptValue);
        QVERIFY2(object->getProperty(index) == (dual ? design : script), qPrintable(where));
        setMode(CObjectPropertySelector::ActualValue);
    }
    if (kind >= 0)
        walkDelegate(kind);
}

namespace {
// The delegate of the only block of a project's second page.
CAbstractGeneratedClass *blockDelegate(CMagazine *magazine)
{
    const auto blocks = magazine->findChildren<CBlock *>();
    return blocks.size() == 1 ? blocks.first()->delegate() : nullptr;
}

// Rows the document reader derives anew after loading, whatever the document holds.
bool refreshedAfterLoading(int kind, const QString &name)
{
    switch (kind) {
    case CBlock::Gallery:
        return name == QLatin1String("currentLabel");
    // The variable's init, run after a load, applies its rule to the value and recomputes what follows
    // from it.
    case CBlock::VarString:
        return name == QLatin1String("string") || name == QLatin1String("stringLength")
            || name == QLatin1String("stringEmpty");
    case CBlock::VarBoolean:
        return name == QLatin1String("integerValue");
    // The reader resets the current row after a load.
    case CBlock::Table:
        return name == QLatin1String("currentIndex");
    case CBlock::VarNumber:
        return name == QLatin1String("doubleNumber") || name == QLatin1String("integerNumber")
            || name.startsWith(QLatin1String("is"));
    case CBlock::VarArray:
        return name != QLatin1String("arrayString");
    // A date's forms all come from the date made by init.
    case CBlock::VarDate:
        return name != QLatin1String("initDateType") && name != QLatin1String("initialDate")
            && name != QLatin1String("locale") && name != QLatin1String("formattingOptions");
    // The text's length and emptiness follow the loaded text.
    case CBlock::Controls:
        return name == QLatin1String("textEmpty") || name == QLatin1String("textLength");
    default:
        return false;
    }
}
}

void TestGeneratedTables::walkDelegate(int kind)
{
    CMagazine source;
    source.resetMagazine();
    source.createPage();
    const QString key = QLatin1String(QMetaEnum::fromType<CBlock::DelegateEnum>().valueToKey(kind));
    QVERIFY(source.createPage()->createChild(CEnums::Block, key));
    CAbstractGeneratedClass *changed = blockDelegate(&source);
    QVERIFY(changed);
    const std::unique_ptr<CAbstractDelegate> fresh(CDelegatesInfo::createDelegate(kind, nullptr));
    for (int index = 0; index < changed->propertiesCount(); ++index)
        QVERIFY(changed->setProperty(index, otherText(*changed->propertyDescriptor(index),
                                                       changed->getProperty(index))));

    CProject project;
    QVERIFY2(project.loadFromData(CXmlData::generateFileContent(&source), false),
             qPrintable(project.errorText()));
    CAbstractGeneratedClass *read = blockDelegate(project.magazine());
    QVERIFY(read);
    for (int index = 0; index < changed->propertiesCount(); ++index) {
        const QString name = changed->propertyName(index);
        if (refreshedAfterLoading(kind, name))
            continue;
        const QString expected = changed->xmlFilterProperty(index) ? fresh->getProperty(index)
                                                                   : changed->getProperty(index);
        QVERIFY2(read->getProperty(index) == expected, qPrintable(name + ": " + read->getProperty(index)));
    }

    const std::unique_ptr<CAbstractDelegate> copied(CDelegatesInfo::createDelegate(kind, nullptr));
    copied->copy(qobject_cast<CAbstractDelegate *>(changed->getQObject()));
    for (int index = 0; index < changed->propertiesCount(); ++index)
        QVERIFY2(copied->getProperty(index) == changed->getProperty(index),
                 qPrintable(changed->propertyName(index)));
}

KESTROVA_TEST_MAIN(TestGeneratedTables)
#include "tst_generated_tables.moc"

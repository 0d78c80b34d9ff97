// The in-app purchase kind against a fake store: registration on init, the product's details, restores,
// purchases, failed and foreign transactions, actions before init, the project's init of every purchase
// block in page order, and the default back-end that knows no product. Rows in general are walked by
// tst_generated_tables.
#include "tree/cblock.h"
#include "cfakestore.h"
#include "tree/cmagazine.h"
#include "adaptors/cmagazinescriptadaptor.h"
#include "tree/cpage.h"
#include "tree/cproject.h"
#include "kinds/purchase/cpurchasedelegate.h"
#include "kinds/purchase/cpurchasedelegatescriptadaptor.h"
#include "csignalrecorder.h"
#include "testmain.h"

namespace {
// The signals each PurchaseBlock listens for. One left out here would go unrecorded, and start()
// would not wake on it.
const QStringList eventNames = {"eventRegistered", "eventPurchased", "eventRestored", "eventPurchaseError"};

// One purchase block, its product named and typed, its events recorded.
struct PurchaseBlock
{
    // Declared before the recorder, so on destruction the recorder goes first, while the block it
    // listens to is still whole.
    CBlock block{CBlock::Purchase, nullptr};
    CSignalRecorder events;

    // The type is a plain int so that a data row can carry it. Watching begins after the two
    // setters, so nothing they cause is recorded.
    explicit PurchaseBlock(const QString &identifier, int type = CEnums::Consumable)
    {
        delegate()->setPurchaseIdentifier(identifier);
        delegate()->setPurchaseProductType(CEnums::PurchaseType(type));
        events.watch(adaptor(), eventNames);
    }
    CPurchaseDelegate *delegate() const { return qobject_cast<CPurchaseDelegate *>(block.delegate()); }
    CPurchaseDelegateScriptAdaptor *adaptor() const
    {
        return qobject_cast<CPurchaseDelegateScriptAdaptor *>(delegate()->scriptAdaptor());
    }
    // init, then waits for the store's answer.
    void start()
    {
        // Emitting the adaptor's signal is how a test plays the project's script. Any recorded
        // event ends the wait, an error as well as a registration. On a timeout QTRY_VERIFY fails
        // the test but leaves just start(), not its caller.
        emit adaptor()->init();
        QTRY_VERIFY(!events.records().isEmpty());
    }
};

const CInAppProduct::Details gold{QStringLiteral("1,99 EUR"), QStringLiteral("Gold"), QStringLiteral("Shines")};

// Turns "eventPurchased" into "eventPurchased()", the form in which the recorder keeps signals.
QStringList withCall(const QStringList &names)
{
    QStringList result;
    for (const QString &name : names)
        result.append(name + QStringLiteral("()"));
    return result;
}
}

class TestPurchase : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each test and each data row. The selector is shared by the whole process and the
    // actions switch it to script values, which would otherwise carry over into the next test.
    void cleanup() { CObjectPropertySelector::instance()->setType(CObjectPropertySelector::ActualValue); }

    void initRegisters_data();
    void initRegisters();
    void registration();
    void transactions_data();
    void transactions();
    void actionsBeforeInit();
    void purchaseAfterRegistration();
    void projectInitsInPageOrder();
    void defaultBackendKnowsNothing();
};

void TestPurchase::initRegisters_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("call");
    // The type is the number at the end of the expected call: 1 gives "register gold 1".
    QTest::newRow("unlockable") << 1 << "register gold 1";
    QTest::newRow("consumable") << 0 << "register gold 0";
}

void TestPurchase::initRegisters()
{
    QFETCH(int, type);
    QFETCH(QString, call);
    CFakeStore fake;
    PurchaseBlock purchase(QStringLiteral("gold"), type);
    QVERIFY(!purchase.adaptor()->store());
    emit purchase.adaptor()->init();
    QCOMPARE(fake.calls(), QStringList{call});
    // A repeated init neither registers again nor makes a second store: the call list stays at one
    // entry.
    emit purchase.adaptor()->init();
    QCOMPARE(fake.calls(), QStringList{call});
    QCOMPARE(fake.storesMade(), 1);
}

void TestPurchase::registration()
{
    CFakeStore fake;
    // The product has to be known before start(), since registration asks for it there. An unknown
    // one gets no "restore" after its "register".
    fake.addProduct(QStringLiteral("gold"), gold);
    PurchaseBlock purchase(QStringLiteral("gold"));
    purchase.start();
    CPurchaseDelegate *delegate = purchase.delegate();
    QCOMPARE(purchase.events.records(), withCall({"eventRegistered"}));
    QCOMPARE(delegate->purchasePrice(), gold.price);
    QCOMPARE(delegate->purchaseTitle(), gold.title);
    QCOMPARE(delegate->purchaseDescription(), gold.description);
    QVERIFY(delegate->isPurchaseRegistered());
    QVERIFY(!delegate->isPurchaseError());
    // The test asks for no restore: a successful registration brings it about. The 0 is the
    // Consumable type, the default of PurchaseBlock.
    QCOMPARE(fake.calls(), (QStringList{"register gold 0", "restore"}));
}

void TestPurchase::transactions_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("product");
    QTest::addColumn<int>("reason");
    QTest::addColumn<QString>("errorText");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<bool>("success");
    QTest::addColumn<bool>("restored");
    QTest::addColumn<QString>("errorString");
    // A restore raises two events in this order, so a project that handles eventPurchased alone
    // also hears of restores.
    QTest::newRow("restored") << int(CInAppTransaction::PurchaseRestored) << "gold" << 0 << ""
                              << QStringList{"eventRestored", "eventPurchased"} << true << true << "";
    QTest::newRow("approved") << int(CInAppTransaction::PurchaseApproved) << "gold" << 0 << ""
                              << QStringList{"eventPurchased"} << true << false << "";
    // The status says approved, but the product is not this block's, so the block reports an error
    // built from the delivered reason and text.
    QTest::newRow("another product") << int(CInAppTransaction::PurchaseApproved) << "silver" << 1 << "cancelled"
                                     << QStringList{"eventPurchaseError"} << false << false << "1: cancelled";
    QTest::newRow("failed") << int(CInAppTransaction::PurchaseFailed) << "gold" << 2 << "no money"
                            << QStringList{"eventPurchaseError"} << false << false << "2: no money";
}

void TestPurchase::transactions()
{
    QFETCH(int, status);
    QFETCH(QString, product);
    QFETCH(int, reason);
    QFETCH(QString, errorText);
    QFETCH(QStringList, events);
    QFETCH(bool, success);
    QFETCH(bool, restored);
    QFETCH(QString, errorString);
    CFakeStore fake;
    fake.addProduct(QStringLiteral("gold"), gold);
    PurchaseBlock purchase(QStringLiteral("gold"));
    purchase.start();
    // Drops the eventRegistered from start(), leaving the transaction's own events.
    purchase.events.clear();
    fake.deliver(CInAppTransaction::TransactionStatus(status), product,
                 CInAppTransaction::FailureReason(reason), errorText);
    QCOMPARE(purchase.events.records(), withCall(events));
    QCOMPARE(purchase.delegate()->isPurchaseSuccess(), success);
    QCOMPARE(purchase.delegate()->isPurchaseRestored(), restored);
    QCOMPARE(purchase.delegate()->isPurchaseError(), !success);
    QCOMPARE(purchase.delegate()->purchaseErrorString(), errorString);
    // The transaction is closed under the delivered name, "finalize silver" for the foreign one,
    // and after a failure too.
    QCOMPARE(fake.calls().last(), QStringLiteral("finalize ") + product);
}

void TestPurchase::actionsBeforeInit()
{
    CFakeStore fake;
    PurchaseBlock purchase(QStringLiteral("gold"));
    // Without a store the two actions reach nothing and raise no event, yet they do switch the
    // selector to script values.
    emit purchase.adaptor()->actionPurchase();
    emit purchase.adaptor()->actionRestore();
    QCOMPARE(CObjectPropertySelector::instance()->type(), CObjectPropertySelector::ScriptValue);
    QVERIFY(fake.calls().isEmpty());
    QVERIFY(purchase.events.records().isEmpty());
    QVERIFY(!purchase.adaptor()->store());
}

void TestPurchase::purchaseAfterRegistration()
{
    CFakeStore fake;
    PurchaseBlock unknown(QStringLiteral("nothing"));
    unknown.start();
    // The start ended without a registration, so the purchase stops before it gets to the store.
    emit unknown.adaptor()->actionPurchase();
    QCOMPARE(fake.calls(), QStringList{"register nothing 0"});

    fake.addProduct(QStringLiteral("gold"), gold);
    PurchaseBlock purchase(QStringLiteral("gold"));
    purchase.start();
    emit purchase.adaptor()->actionPurchase();
    emit purchase.adaptor()->actionRestore();
    // mid(1) skips "register nothing 0", which the same fake kept from the first block. The first
    // "restore" comes from the registration, the second from actionRestore.
    QCOMPARE(fake.calls().mid(1), (QStringList{"register gold 0", "restore", "purchase gold", "restore"}));
}

void TestPurchase::projectInitsInPageOrder()
{
    CFakeStore fake;
    CProject project;
    CMagazine *magazine = project.magazine();
    magazine->resetMagazine();
    auto addPurchase = [](CPage *page, const QString &identifier) {
        auto *block = new CBlock(CBlock::Purchase, nullptr);
        // An index of -1 adds at the end, which the expected order of a and b relies on.
        page->insertChild(block, -1);
        qobject_cast<CPurchaseDelegate *>(block->delegate())->setPurchaseIdentifier(identifier);
    };
    CPage *first = magazine->createPage();
    addPurchase(first, QStringLiteral("a"));
    first->insertChild(new CBlock(CBlock::Article, nullptr), -1);
    addPurchase(first, QStringLiteral("b"));
    // A page below the first page: its block comes after both blocks of its parent and before c on
    // the next page.
    addPurchase(first->createPage(), QStringLiteral("sub"));
    addPurchase(magazine->createPage(), QStringLiteral("c"));
    emit magazine->magazineScriptAdaptor()->eventOpenedProject();
    QCOMPARE(fake.calls(), (QStringList{"register a 0", "register b 0", "register sub 0", "register c 0"}));
}

void TestPurchase::defaultBackendKnowsNothing()
{
    PurchaseBlock purchase(QStringLiteral("gold"));
    purchase.start();
    QCOMPARE(purchase.events.records(), withCall({"eventPurchaseError"}));
    QVERIFY(purchase.delegate()->isPurchaseError());
    QCOMPARE(purchase.delegate()->purchaseErrorString(), QStringLiteral("unknown product: gold"));
    QVERIFY(!purchase.delegate()->isPurchaseRegistered());
}

KESTROVA_TEST_MAIN(TestPurchase)
#include "tst_purchase.moc"

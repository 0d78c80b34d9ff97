// The item-model vocabulary (capability lists, data transactions, choice trees and their depth rule,
// spin-box hints).
#include "itemmodelextensions.h"
#include "widgetstestmain.h"

#include <QDoubleSpinBox>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QUndoCommand>

using Ext = ItemModelExtensions;
using Tree = QVector<Ext::TreeData>;
using Roles = QMap<int, QVariant>;

namespace {
// A model that follows the transaction protocol as far as the tests look: it records the command it finds
// when the in-progress flag turns.
class TransactionModel : public QStandardItemModel
{
    Q_OBJECT
    Q_PROPERTY(bool dataTransactionInProgress READ inProgress WRITE setInProgress NOTIFY inProgressChanged)

public:
    using QStandardItemModel::QStandardItemModel;

    bool inProgress() const { return m_inProgress; }
    void setInProgress(bool inProgress)
    {
        m_inProgress = inProgress;
        if (inProgress)
            m_commandSeen = property(dataTransactionCommandPropertyName()).value<void *>();
        emit inProgressChanged();
    }

    void *m_commandSeen = nullptr;

signals:
    void inProgressChanged();

private:
    bool m_inProgress = false;
};

QRegularExpression warning(const QString &tail)
{
    return QRegularExpression(QStringLiteral("^The model .* ") + QRegularExpression::escape(tail) + '$');
}

Ext::TreeData node(const QString &title, int depth, const QVariant &data = QVariant())
{
    return {title, data.isValid() ? data : QVariant(title), QString(), depth};
}

Ext::TreeData submenu(const QString &title, int depth, int number)
{
    return node(title, depth, QString(treeMenuEntryPrefix() + QString::number(number)));
}

// A one-cell model with the capabilities and the hint roles given.
struct HintModel
{
    explicit HintModel(const QStringList &capabilities, const Roles &roles)
    {
        model.setProperty(capabilitiesPropertyName(), capabilities);
        auto *item = new QStandardItem;
        for (auto it = roles.cbegin(); it != roles.cend(); ++it)
            item->setData(it.value(), it.key());
        model.appendRow(item);
    }
    QModelIndex index() const { return model.index(0, 0); }
    QStandardItemModel model;
};
}

class TestItemModels : public QObject
{
    Q_OBJECT

private slots:
    void capabilitiesRead_data();
    void capabilitiesRead();
    void capabilitiesWritten();
    void transactionOpenClose();
    void transactionUnsupported();
    void transactionCommand();
    void treeDataInVariant();
    void treeDepthRule_data();
    void treeDepthRule();
    void spinBoxHints();
    void spinBoxHintValues_data();
    void spinBoxHintValues();
};

void TestItemModels::capabilitiesRead_data()
{
    QTest::addColumn<QVariant>("list");
    QTest::addColumn<int>("flags");
    const QStringList all{"edit-text-list", "edit-data-list", "edit-data-tree", "edit-extended-spinbox",
                          "edit-extended-double-spinbox", "set-data-transaction"};
    QStringList upper;
    for (const QString &name : all)
        upper.append(name.toUpper());
    QTest::newRow("no property") << QVariant() << 0;
    QTest::newRow("only deletion-series") << QVariant(QStringList{"deletion-series"}) << 0;
    QTest::newRow("upper case") << QVariant(upper) << 0;
    QTest::newRow("all six") << QVariant(all) << 0x3f;
    QTest::newRow("whole elements only")
        << QVariant(QStringList{"edit-text-list-x", " edit-data-list", "edit-data-tree", "deletion-series"})
        << int(Ext::EditDataTree);
    QTest::newRow("no string list") << QVariant(42) << 0;
}

void TestItemModels::capabilitiesRead()
{
    QFETCH(QVariant, list);
    QFETCH(int, flags);
    QObject model;
    model.setProperty(capabilitiesPropertyName(), list);
    QCOMPARE(int(modelCapabilities(&model)), flags);
    QCOMPARE(int(modelCapabilities(nullptr)), 0);
}

void TestItemModels::capabilitiesWritten()
{
    QObject model;
    model.setProperty(capabilitiesPropertyName(), QStringList{deletionSeriesCapability()});
    QVERIFY(hasModelCapability(&model, "deletion-series"));
    setModelCapabilities(0x21, &model);
    QCOMPARE(model.property("capabilities").toStringList(),
             QStringList({"edit-text-list", "set-data-transaction"}));
    QVERIFY(!hasModelCapability(&model, "deletion-series"));
    // Every flag set survives writing and reading back; the strings come in flag order.
    for (int flags = 0; flags < 0x40; ++flags) {
        setModelCapabilities(flags, &model);
        QCOMPARE(int(modelCapabilities(&model)), flags);
    }
    QCOMPARE(modelCapabilityList(&model),
             QStringList({"edit-text-list", "edit-data-list", "edit-data-tree", "edit-extended-spinbox",
                          "edit-extended-double-spinbox", "set-data-transaction"}));
    QCOMPARE(capabilityString(Ext::EditExtendedSpinBox), QStringLiteral("edit-extended-spinbox"));
    QCOMPARE(capabilityString(Ext::Capability(0x03)), QString());
}

void TestItemModels::transactionOpenClose()
{
    TransactionModel model;
    setModelCapabilities(Ext::SetDataTransaction, &model);
    QVERIFY(beginDataTransaction(&model));
    QVERIFY(model.inProgress());
    QTest::ignoreMessage(QtWarningMsg, warning("already has a transaction in progress"));
    QVERIFY(!beginDataTransaction(&model));
    QVERIFY(model.inProgress());
    QVERIFY(endDataTransaction(&model));
    QVERIFY(!model.inProgress());
    QTest::ignoreMessage(QtWarningMsg, warning("has no transaction in progress"));
    QVERIFY(!endDataTransaction(&model));
}

void TestItemModels::transactionUnsupported()
{
    TransactionModel model;
    setModelCapabilities(Ext::EditTextList | Ext::EditDataList, &model);
    QUndoCommand command;
    QTest::ignoreMessage(QtWarningMsg, warning("does not support transactions"));
    QVERIFY(!beginDataTransaction(&model, &command));
    QVERIFY(!model.inProgress());
    QVERIFY(!model.property(dataTransactionCommandPropertyName()).isValid());
    QTest::ignoreMessage(QtWarningMsg, warning("does not support transactions"));
    QVERIFY(!endDataTransaction(&model));
    QTest::ignoreMessage(QtWarningMsg, warning("does not support transactions"));
    QCOMPARE(modelTransactionCommand(&model), nullptr);
}

void TestItemModels::transactionCommand()
{
    TransactionModel model;
    setModelCapabilities(Ext::SetDataTransaction, &model);
    QCOMPARE(modelTransactionCommand(&model), nullptr);

    QUndoCommand command;
    QVERIFY(beginDataTransaction(&model, &command));
    QCOMPARE(model.m_commandSeen, static_cast<void *>(&command));
    QCOMPARE(modelTransactionCommand(&model), &command);
    QVERIFY(endDataTransaction(&model));
    QCOMPARE(modelTransactionCommand(&model), nullptr);

    // Without a command the property stays as the close left it: null.
    model.m_commandSeen = &command;
    QVERIFY(beginDataTransaction(&model));
    QCOMPARE(model.m_commandSeen, nullptr);
    QVERIFY(endDataTransaction(&model));

    // Something else than a pointer counts as none.
    model.setProperty(dataTransactionCommandPropertyName(), QStringLiteral("not a pointer"));
    QCOMPARE(modelTransactionCommand(&model), nullptr);
}

void TestItemModels::treeDataInVariant()
{
    const Tree tree{submenu("Pages", 0, 1), node("Cover", 1, 7u), node("Project", 0, QVariant())};
    const QVariant value = QVariant::fromValue(tree);
    QCOMPARE(treeDataFromVariant(value), tree);
    QCOMPARE(treeDataFromVariant(value).at(1).data, QVariant(7u));
    QVERIFY(treeDataFromVariant(QVariant(QStringLiteral("Pages"))).isEmpty());
    QVERIFY(treeDataFromVariant(QVariant()).isEmpty());

    // One registered type under both names, readable by name and as a sequence.
    QCOMPARE(qMetaTypeId<TreeMenuItem>(), QMetaType::type("ItemModelExtensions::TreeData"));
    QCOMPARE(QMetaType::type("QVector<ItemModelExtensions::TreeData>"), qMetaTypeId<Tree>());
    QVERIFY(value.canConvert<QVariantList>());
    QSequentialIterable iterable = value.value<QSequentialIterable>();
    QCOMPARE(iterable.size(), 3);
    QCOMPARE(iterable.at(2).value<TreeMenuItem>().title, QStringLiteral("Project"));

    QStandardItemModel model(1, 1);
    model.setData(model.index(0, 0), value, Ext::TreeDataRole);
    QCOMPARE(indexTreeData(model.index(0, 0)), tree);
}

void TestItemModels::treeDepthRule_data()
{
    QTest::addColumn<Tree>("tree");
    QTest::addColumn<QVector<int>>("parents");
    QTest::addColumn<bool>("consistent");
    QTest::newRow("empty") << Tree() << QVector<int>() << true;
    QTest::newRow("submenu, child, back to top")
        << Tree{submenu("M", 0, 1), node("C", 1), node("D", 0)} << QVector<int>{-1, 0, -1} << true;
    QTest::newRow("leaf then deeper") << Tree{node("A", 0), node("B", 1)} << QVector<int>{-1} << false;
    QTest::newRow("first record deeper") << Tree{node("A", 1), node("B", 0)} << QVector<int>() << false;
    QTest::newRow("two levels, back one")
        << Tree{submenu("M", 0, 1), submenu("N", 1, 2), node("x", 2), node("y", 1), submenu("O", 1, 3),
                node("z", 2), node("t", 0)}
        << QVector<int>{-1, 0, 1, 0, 0, 4, -1} << true;
    QTest::newRow("two levels deeper than the menu")
        << Tree{submenu("M", 0, 1), node("C", 2), node("D", 0)} << QVector<int>{-1} << false;
    QTest::newRow("negative depth")
        << Tree{submenu("M", 0, 1), node("C", -1)} << QVector<int>{-1} << false;
    QTest::newRow("marker in other case is a leaf")
        << Tree{node("m", 0, "TreeMenuEntry1"), node("C", 1)} << QVector<int>{-1} << false;
}

void TestItemModels::treeDepthRule()
{
    QFETCH(Tree, tree);
    QFETCH(QVector<int>, parents);
    QFETCH(bool, consistent);
    if (!consistent) {
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^consumer\\(\\) Inconsistent depth data ")));
    }
    QCOMPARE(treeDataParents(tree, "consumer()"), parents);
}

void TestItemModels::spinBoxHints()
{
    // Only the integer gate: the floating-point and argument appliers leave their boxes alone.
    HintModel model({"edit-extended-spinbox"},
                    {{Ext::MinimumRole, 1}, {Ext::MaximumRole, 999}, {Ext::SingleStepRole, 5},
                     {Ext::DecimalsRole, 4}});
    QDoubleSpinBox doubleBox;
    QVERIFY(!applyDoubleSpinBoxHints(&doubleBox, model.index()));
    QCOMPARE(doubleBox.decimals(), 2);
    QCOMPARE(doubleBox.maximum(), 99.99);
    QSpinBox argumentBox;
    QVERIFY(!applyArgumentSpinBoxHints(&argumentBox, model.index()));
    QCOMPARE(argumentBox.maximum(), 99);
    QSpinBox box;
    QVERIFY(applySpinBoxHints(&box, model.index()));
    QCOMPARE(box.minimum(), 1);
    QCOMPARE(box.maximum(), 999);
    QCOMPARE(box.singleStep(), 5);

    // The floating gate serves the floating box (decimals first) and the argument box.
    HintModel floating({"edit-extended-double-spinbox"},
                       {{Ext::DecimalsRole, 3}, {Ext::MinimumRole, 0.125}, {Ext::MaximumRole, 2.25},
                        {Ext::SingleStepRole, 0.005}});
    QSpinBox plainBox;
    QVERIFY(!applySpinBoxHints(&plainBox, floating.index()));
    QVERIFY(applyDoubleSpinBoxHints(&doubleBox, floating.index()));
    QCOMPARE(doubleBox.decimals(), 3);
    QCOMPARE(doubleBox.minimum(), 0.125);
    QCOMPARE(doubleBox.maximum(), 2.25);
    QCOMPARE(doubleBox.singleStep(), 0.005);
    QVERIFY(applyArgumentSpinBoxHints(&argumentBox, floating.index()));
    QCOMPARE(argumentBox.maximum(), 2);
}

void TestItemModels::spinBoxHintValues_data()
{
    QTest::addColumn<Roles>("roles");
    QTest::addColumn<QStringList>("expected"); // minimum, maximum, step, prefix, suffix
    QTest::newRow("suffix without step")
        << Roles{{Ext::SuffixRole, " px"}} << QStringList{"0", "99", "3", "", " px"};
    QTest::newRow("step without suffix")
        << Roles{{Ext::SingleStepRole, 10}} << QStringList{"0", "99", "10", "", " kept"};
    QTest::newRow("prefix and range")
        << Roles{{Ext::PrefixRole, "#"}, {Ext::MinimumRole, -5}, {Ext::MaximumRole, "40"}}
        << QStringList{"-5", "40", "3", "#", " kept"};
    QTest::newRow("numbers that do not convert")
        << Roles{{Ext::MinimumRole, "low"}, {Ext::MaximumRole, QStringList{"1"}}}
        << QStringList{"0", "99", "3", "", " kept"};
}

void TestItemModels::spinBoxHintValues()
{
    QFETCH(Roles, roles);
    QFETCH(QStringList, expected);
    HintModel model({"edit-extended-spinbox"}, roles);
    QSpinBox box;
    box.setSingleStep(3);
    box.setSuffix(" kept");
    QVERIFY(applySpinBoxHints(&box, model.index()));
    const QStringList actual{QString::number(box.minimum()), QString::number(box.maximum()),
                             QString::number(box.singleStep()), box.prefix(), box.suffix()};
    QCOMPARE(actual, expected);
}

KESTROVA_WIDGETS_TEST_MAIN(TestItemModels)
#include "tst_item_models.moc"

/*
 * Turns edits into undo commands: setData builds a command, and the cell is written when that
 * command runs and calls applyData. Outside a transaction the command is pushed at once, so the
 * cell has changed before setData returns. Inside one, commands gather under a parent and the
 * cells keep their old values until it runs.
 */
#include "ctransactionitemmodel.h"

#include <QPixmap>
#include <QUndoStack>

namespace {
const char commandProperty[] = "dataTransactionCommand";

// One value written to one cell; undo writes the value it found.
class DataCommand : public QUndoCommand
{
public:
    // The old value is read when the command is built, not when it runs. Setting a cell holding 1
    // to 2 and then 3 in one transaction stores 1 in both commands; undoing them in reverse order
    // still ends at 1.
    DataCommand(CTransactionItemModel *model, const QModelIndex &index, const QVariant &value, int role,
                QUndoCommand *parent)
        : QUndoCommand(parent)
        , m_model(model)
        , m_index(index)
        , m_old(index.data(role))
        , m_new(value)
        , m_role(role)
    {
        setText(QStringLiteral("Set data"));
    }

    void redo() override { m_model->applyData(m_index, m_new, m_role); }
    void undo() override { m_model->applyData(m_index, m_old, m_role); }

private:
    CTransactionItemModel *m_model;
    QPersistentModelIndex m_index;
    QVariant m_old;
    QVariant m_new;
    int m_role;
};

bool isKeptRole(int role)
{
    return role == Qt::EditRole || role == Qt::DisplayRole || role == Qt::CheckStateRole
           || role == Qt::UserRole + 1;
}
}

CTransactionItemModel::CTransactionItemModel(Announcement announcement, QObject *parent)
    : QStandardItemModel(parent)
    , m_stack(new QUndoStack(this))
{
    if (announcement == Transactions)
        setProperty("capabilities", QStringList{QStringLiteral("set-data-transaction")});
}

CTransactionItemModel::~CTransactionItemModel()
{
    if (m_ownsParent)
        delete m_parent;
}

QStandardItem *CTransactionItemModel::appendCheckableRow(const QString &title, Qt::CheckState state)
{
    QPixmap icon(16, 16);
    icon.fill(Qt::darkCyan);
    auto *item = new QStandardItem(QIcon(icon), title);
    item->setCheckable(true);
    item->setCheckState(state);
    appendRow(item);
    return item;
}

bool CTransactionItemModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || !isKeptRole(role))
        return false;
    auto *command = new DataCommand(this, index, value, role, m_inProgress ? m_parent : nullptr);
    if (!m_inProgress)
        m_stack->push(command);
    return true;
}

bool CTransactionItemModel::applyData(const QModelIndex &index, const QVariant &value, int role)
{
    return QStandardItemModel::setData(index, value, role);
}

void CTransactionItemModel::setDataTransactionInProgress(bool inProgress)
{
    if (inProgress == m_inProgress)
        return;
    m_inProgress = inProgress;
    // Emitted before the property is read, so a directly connected slot can still supply the
    // parent; on closing, such slots run before the edits are written.
    emit dataTransactionInProgressChanged(inProgress);
    if (inProgress) {
        auto *given = static_cast<QUndoCommand *>(property(commandProperty).value<void *>());
        m_ownsParent = !given;
        m_parent = given ? given : new QUndoCommand;
        if (m_ownsParent)
            setProperty(commandProperty, QVariant::fromValue<void *>(m_parent));
        return;
    }
    QUndoCommand *parentCommand = m_parent;
    m_parent = nullptr;
    // A given parent is not pushed here: its giver has to run it for the edits to take effect. An
    // own parent is pushed even without children, which adds an empty undo step.
    if (m_ownsParent) {
        setProperty(commandProperty, QVariant::fromValue<void *>(nullptr));
        m_ownsParent = false;
        m_stack->push(parentCommand);
    }
}

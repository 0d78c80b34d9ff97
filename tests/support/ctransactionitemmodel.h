// An item model for the tests of views and delegates that edit through undo: every setData of the roles it
// keeps (edit, display, check state, the vocabulary's value role) becomes an undo command on its own stack.
// With Transactions it announces "set-data-transaction" and keeps the data-transaction obligations: it
// takes a given parent command or makes its own when a transaction opens, builds the commands of the
// edits in between as children of it without pushing them, and pushes its own parent when the transaction
// closes. With NoTransactions it announces nothing and pushes every edit at once.
#pragma once

#include <QStandardItemModel>

class QUndoCommand;
class QUndoStack;

class CTransactionItemModel : public QStandardItemModel
{
    Q_OBJECT
    Q_PROPERTY(bool dataTransactionInProgress READ isDataTransactionInProgress WRITE
                   setDataTransactionInProgress NOTIFY dataTransactionInProgressChanged)

public:
    enum Announcement { Transactions, NoTransactions };

    explicit CTransactionItemModel(Announcement announcement = Transactions, QObject *parent = nullptr);
    ~CTransactionItemModel() override;

    // Appends a top-level row: a checkable item with the title, the check state and a 16 x 16 icon.
    QStandardItem *appendCheckableRow(const QString &title, Qt::CheckState state = Qt::Checked);

    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    // Writes without a command (what the commands do).
    bool applyData(const QModelIndex &index, const QVariant &value, int role);

    QUndoStack *undoStack() const { return m_stack; }
    bool isDataTransactionInProgress() const { return m_inProgress; }
    void setDataTransactionInProgress(bool inProgress);

signals:
    void dataTransactionInProgressChanged(bool inProgress);

private:
    QUndoStack *m_stack = nullptr;
    bool m_inProgress = false;
    bool m_ownsParent = false;
    QUndoCommand *m_parent = nullptr;
};

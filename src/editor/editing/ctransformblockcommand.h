// Turns blocks into blocks of another widget kind in place, carrying the content that makes sense in the
// new kind across (texts, addresses, image files). The command keeps a full snapshot of each block's
// widget state, so undo gives back the old kind with all its settings and items, written as before.
#pragma once

#include "tree/cblock.h"
#include "cundocommand.h"

#include <QStringList>
#include <QVector>
#include <map>
#include <memory>

class CGenericMapModel;

class CTransformBlockCommand : public CUndoCommand
{
public:
    explicit CTransformBlockCommand(const QStringList &paths, QUndoCommand *parent = nullptr);
    ~CTransformBlockCommand() override;

    // Takes a snapshot of every block of the paths, then sets the kind; called once before the push.
    void setTargetKind(int kind);
    CBlock::DelegateEnum targetKind() const { return m_targetKind; }
    QStringList paths() const { return m_paths; }

protected:
    void redoImplementation() override;
    void undoImplementation() override;

private:
    struct Snapshot
    {
        std::unique_ptr<CGenericMapModel> itemModel;
        CBlock::DelegateEnum delegateType = CBlock::Invalid;
        QVector<QString> properties;
        // The order of the block's plugged objects, which is the order they are written in.
        QStringList plugOrder;
    };

    static void changeKind(CBlock *block, CBlock::DelegateEnum kind);
    static void restorePlugOrder(CBlock *block, const QStringList &order);

    QStringList m_paths;
    CBlock::DelegateEnum m_targetKind = CBlock::Invalid;
    std::map<QString, Snapshot> m_snapshots;
};

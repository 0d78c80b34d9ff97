// The data processor of a block: creates, owns and replaces the block's delegate (through the kinds
// registry) and, as the data sources are built, the block's data models.
#pragma once

#include "coreglobal.h"

#include <QObject>
#include <QStringList>

class CAbstractDelegate;
class CBlock;

class CORE_EXPORT CBlockProcessor : public QObject
{
    Q_OBJECT
    Q_PROPERTY(CAbstractDelegate *delegate READ delegate NOTIFY delegateReplaced)

public:
    // A Qt child of the block; creates the delegate of the block's kind (none for a kind without one).
    explicit CBlockProcessor(CBlock *block);

    CBlock *block() const { return m_block; }
    // Null for the kinds 27 to 29, for a kind text that named no kind, and for kinds not built yet.
    CAbstractDelegate *delegate() const { return m_delegate; }

    // Replaces the delegate by a new one of the kind (a CBlock::DelegateEnum value). A kind without a
    // delegate changes nothing: the block's plugged "delegate" entry must never outlive its object.
    void setTransform(int kind);
    // Takes the delegate over as a Qt child (null is refused and changes nothing). The old delegate is
    // deleted once control returns to the event loop, so the block's "delegate" entry stays valid until
    // the block plugs the new one (CBlock::changeDelegateType).
    void replaceDelegate(CAbstractDelegate *delegate);

    // The delegate's settings from other's delegate (CAbstractDelegate::copy) when both have one.
    void copyData(const CBlockProcessor *other);
    // The delegate's files; empty without a delegate.
    QStringList files() const;
    bool haveSpecialData() const;

signals:
    void delegateReplaced();

private:
    CBlock *m_block;
    CAbstractDelegate *m_delegate = nullptr;
};

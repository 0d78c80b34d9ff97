// The base of every widget settings object (delegate): the block's kind, its script adaptor, and the
// entry points of the property pattern that each kind's generated table fills in.
#pragma once

#include "properties/cgeneratedclass.h"
#include "adaptors/cscriptadaptor.h"

class CORE_EXPORT CAbstractDelegate : public CGeneratedClass
{
    Q_OBJECT
    Q_PROPERTY(CScriptAdaptor *scriptAdaptor READ scriptAdaptor CONSTANT)
    Q_PROPERTY(CScriptAdaptor *script READ scriptAdaptor CONSTANT)

public:
    // kind is a CBlock::DelegateEnum value; the parent is the block's data processor.
    CAbstractDelegate(int kind, QObject *parent);

    int delegateKind() const { return m_kind; }
    // The object plugged under "scriptAdaptor", its actions connected; null when none is plugged.
    CScriptAdaptor *scriptAdaptor() const;
    // The same adaptor as it is, its actions not necessarily connected: for bookkeeping that only
    // links or raises its events.
    CScriptAdaptor *pluggedScriptAdaptor() const;

    // Both do nothing when other is null or of another kind.
    virtual void copy(const CAbstractDelegate *other) = 0;
    virtual void bind(const CAbstractDelegate *other) = 0;

protected:
    // Runs on every switch of the property selector; the kinds' tables return to design values here.
    virtual void whenPropertySelectorTypeChanged() {}
    // Raises eventChanged on the script adaptor of the block that owns this delegate (the parent of
    // the data processor), never on the delegate's own adaptor; nothing when there is no such block.
    void emitBlockChanged();

private:
    const int m_kind;
};

// The base of every widget settings object (delegate): the block's kind, its script adaptor, the
// entry points of the property pattern that each kind's generated table fills in, and the hooks through
// which generic code (the document reader and writer, the block's data processor and script adaptor, the
// project) reaches the behaviour of one kind, implemented in that kind's folder.
#pragma once

#include "properties/cgeneratedclass.h"
#include "adaptors/cscriptadaptor.h"

class CBlock;
class CBlockProcessor;
class CGenericMapModel;

class CORE_EXPORT CAbstractDelegate : public CGeneratedClass
{
    Q_OBJECT
    Q_PROPERTY(CScriptAdaptor *scriptAdaptor READ scriptAdaptor CONSTANT)
    Q_PROPERTY(CScriptAdaptor *script READ scriptAdaptor CONSTANT)

public:
    // What documents keep of a block beside its settings, as the extra table of its element: nothing, its
    // item list (always, or only while no data source fills it), or the series of its chart.
    enum class ExtraTable { None, Items, ItemsUnlessSourced, ChartSeries };

    // kind is a CBlock::DelegateEnum value; the parent is the block's data processor.
    CAbstractDelegate(int kind, QObject *parent);

    // The block's delegate when it is of the block's kind; null otherwise (a block whose kind changed to
    // one without a delegate, or to one made with its block only, keeps its earlier delegate).
    static CAbstractDelegate *ofBlock(const CBlock *block);

    int delegateKind() const { return m_kind; }
    // The object plugged under "scriptAdaptor", its actions connected; null when none is plugged.
    CScriptAdaptor *scriptAdaptor() const;
    // The same adaptor as it is, its actions not necessarily connected: for bookkeeping that only
    // links or raises its events.
    CScriptAdaptor *pluggedScriptAdaptor() const;

    // Both do nothing when other is null or of another kind.
    virtual void copy(const CAbstractDelegate *other) = 0;
    virtual void bind(const CAbstractDelegate *other) = 0;

    // The behaviour of one kind that generic code asks for. The base has none: each kind overrides, in
    // its own folder, what applies to it.
    virtual ExtraTable extraTable() const;
    // After a document has loaded: the run-time values the block starts from (what it shows first).
    virtual void startRuntime(CBlock *block);
    // The selected field of the block's data row becomes the kind's main content; processor is the
    // block's.
    virtual void writeDataValue(CBlockProcessor *processor, const QString &value);
    // The value of the block's field in its group's table row (the block adaptor's actionSetTableValue).
    virtual void writeTableValue(const QString &value);
    // Connects the change of the row that names the block's content file to the processor's
    // setContentFullPath.
    virtual void connectContentFile(CBlockProcessor *processor);
    // The block's item list reported changed data.
    virtual void whenItemsChanged(CGenericMapModel *items);
    // What sharing the block shares: true with a text to write into a file of its own, false for the
    // block's content file; and the index of the item whose file the content is, numbered into the
    // shared name (-1: none).
    virtual bool sharedText(QString *text) const;
    virtual int sharedItem() const;
    // The project of the block has opened.
    virtual void whenProjectOpened();

protected:
    // Runs on every switch of the property selector; the kinds' tables return to design values here.
    virtual void whenPropertySelectorTypeChanged() {}
    // Raises eventChanged on the script adaptor of the block that owns this delegate (the parent of
    // the data processor), never on the delegate's own adaptor; nothing when there is no such block.
    void emitBlockChanged();
    // Raises the event signal of the script adaptor by name, its init signal first when init is set;
    // nothing without an adaptor. The adaptor's actions are connected first.
    void raiseAdaptorEvent(const char *event, bool init = false) const;
    // Raises the init signal of the plugged adaptor, whose actions it does not need: a variable's start.
    void raisePluggedInit() const;

private:
    const int m_kind;
};

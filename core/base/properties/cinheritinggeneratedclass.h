// The base of property tables whose values are text that may be "Inherited" (styles, their fonts): it
// forwards a parent object's change signals as this object's own, so views bound to the object hear
// inherited changes.
#pragma once

#include "properties/cgeneratedclass.h"
#include "properties/cpropertydescriptor.h"

#include <QMetaMethod>
#include <QPointer>

class CORE_EXPORT CInheritingGeneratedClass : public CGeneratedClass
{
    Q_OBJECT

public:
    explicit CInheritingGeneratedClass(QObject *parent = nullptr);

    void disconnectParentSignals();

protected:
    // Per row of a class: its change signal and the slot the parent's change signal is connected to
    // (the row's parent slot, which announces the row while it is inherited). One per class.
    class CORE_EXPORT SignalTable
    {
    public:
        SignalTable(const QMetaObject &metaObject, const QVector<CPropertyDescriptor> &rows);
        int size() const { return m_signals.size(); }
        const QMetaMethod &signal(int row) const { return m_signals.at(row); }
        int target(int row) const { return m_targets.at(row); }
        bool isHandled(int row) const { return m_handled.at(row); }
        int rowOf(const QMetaMethod &signal) const { return m_signals.indexOf(signal); }

    private:
        QVector<QMetaMethod> m_signals;
        QVector<int> m_targets;
        QVector<bool> m_handled;
    };
    // The most rows a class may have (the forwarded flags are bits of the object).
    static constexpr int maxRows = 128;

    virtual const SignalTable &signalTable() const = 0;

    // Disconnects an earlier parent, then forwards the parent's signals of the rows with a handler and
    // of those that have a receiver; the others follow when their first receiver connects. Null: none.
    // The parent must be of this object's class.
    void connectParentSignalsOf(const CInheritingGeneratedClass *parent);
    const CInheritingGeneratedClass *signalParentObject() const { return m_signalParent.data(); }
    // Some receiver hears the row's change signal (the inherited announcement skips rows without one).
    bool hasChangeReceiver(int row) const { return m_changeSignalsListened && isRowSignalConnected(row); }
    void connectNotify(const QMetaMethod &signal) override;

private:
    bool isRowSignalConnected(int row) const;
    // Connects the parent's change signal of a row to this object, once.
    void forwardParentSignal(int row);
    bool isForwarded(int row) const { return m_forwarded[row / 64] & (quint64(1) << (row % 64)); }
    void markForwarded(int row) { m_forwarded[row / 64] |= quint64(1) << (row % 64); }

    // Plain connections, each made once: a unique connection would scan every connection the parent has,
    // one per child, for each signal.
    QPointer<const CInheritingGeneratedClass> m_signalParent;
    quint64 m_forwarded[maxRows / 64] = {};
    // Some change signal of a row has had a receiver (connectNotify); until then no row has one.
    bool m_changeSignalsListened = false;
};

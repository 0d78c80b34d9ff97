#include "properties/cinheritinggeneratedclass.h"

#include <algorithm>
#include <cctype>

namespace {
QByteArray rowMethod(const char *prefix, const CPropertyDescriptor &row, const char *suffix)
{
    QByteArray name(row.name);
    if (*prefix)
        name[0] = char(toupper(name.at(0)));
    const QByteArray signature =
        QByteArray(prefix).append(name).append(suffix).append('(').append(row.qtType).append(')');
    return QMetaObject::normalizedSignature(signature.constData());
}
}

CInheritingGeneratedClass::SignalTable::SignalTable(const QMetaObject &metaObject,
                                                    const QVector<CPropertyDescriptor> &rows)
{
    Q_ASSERT(rows.size() <= maxRows);
    for (const CPropertyDescriptor &row : rows) {
        const int signal = metaObject.indexOfSignal(rowMethod("", row, "Changed").constData());
        Q_ASSERT_X(signal >= 0, row.name, "change signal not found");
        m_signals.append(metaObject.method(signal));
        // The parent's signal reaches the row's parent slot, which announces the value only while this
        // object inherits the row (a row with its own value stays silent).
        const int target = metaObject.indexOfSlot(rowMethod("parent", row, "Changed").constData());
        Q_ASSERT_X(target >= 0, row.name, "parent slot not found");
        m_targets.append(target);
        m_handled.append(row.hasHandler);
    }
}

CInheritingGeneratedClass::CInheritingGeneratedClass(QObject *parent)
    : CGeneratedClass(parent)
{
}

void CInheritingGeneratedClass::connectParentSignalsOf(const CInheritingGeneratedClass *parent)
{
    disconnectParentSignals();
    Q_ASSERT(!parent || parent->metaObject() == metaObject());
    m_signalParent = parent;
    if (!parent)
        return;
    const SignalTable &table = signalTable();
    for (int row = 0; row < table.size(); ++row) {
        if (table.isHandled(row) || hasChangeReceiver(row))
            forwardParentSignal(row);
    }
}

void CInheritingGeneratedClass::disconnectParentSignals()
{
    // The connections to a destroyed parent are gone with it.
    if (m_signalParent) {
        const SignalTable &table = signalTable();
        for (int row = 0; row < table.size(); ++row) {
            if (isForwarded(row))
                QMetaObject::disconnect(m_signalParent.data(), table.signal(row).methodIndex(), this,
                                        table.target(row));
        }
    }
    std::fill(std::begin(m_forwarded), std::end(m_forwarded), 0);
    m_signalParent = nullptr;
}

bool CInheritingGeneratedClass::isRowSignalConnected(int row) const
{
    return isSignalConnected(signalTable().signal(row));
}

void CInheritingGeneratedClass::connectNotify(const QMetaMethod &signal)
{
    const int row = signalTable().rowOf(signal);
    if (row < 0)
        return;
    m_changeSignalsListened = true;
    forwardParentSignal(row);
}

void CInheritingGeneratedClass::forwardParentSignal(int row)
{
    if (!m_signalParent || isForwarded(row))
        return;
    markForwarded(row);
    QMetaObject::connect(m_signalParent.data(), signalTable().signal(row).methodIndex(), this,
                         signalTable().target(row));
}

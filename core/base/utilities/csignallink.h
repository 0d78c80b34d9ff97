// Makes or breaks one signal-slot connection, so code that wires an object up and later unwires it
// lists each connection once instead of keeping a connect list and a mirrored disconnect list.
#pragma once

#include <QObject>

class CSignalLink
{
public:
    enum Action { Connect, Disconnect };

    // Connect makes the connection unique (a second Connect adds nothing); Disconnect removes it.
    template<typename Sender, typename Signal, typename Receiver, typename Slot>
    static void apply(Action action, const Sender *sender, Signal signal, const Receiver *receiver, Slot slot)
    {
        if (action == Connect)
            QObject::connect(sender, signal, receiver, slot, Qt::UniqueConnection);
        else
            QObject::disconnect(sender, signal, receiver, slot);
    }
};

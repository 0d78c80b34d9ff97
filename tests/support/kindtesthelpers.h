// Small helpers the tests of the widget kinds share: a block's settings object and script adaptor by
// type, and the design/script value switch.
#pragma once

#include "cabstractdelegate.h"
#include "cblock.h"
#include "cobjectpropertyselector.h"
#include "cscriptadaptor.h"

namespace KindTest {
template<typename D>
D *delegateOf(CBlock &block)
{
    return qobject_cast<D *>(block.delegate());
}

template<typename D>
D *delegateOf(CBlock *block)
{
    return qobject_cast<D *>(block->delegate());
}

template<typename A>
A *adaptorOf(CBlock &block)
{
    return qobject_cast<A *>(block.delegate()->scriptAdaptor());
}

template<typename A>
A *adaptorOf(CBlock *block)
{
    return qobject_cast<A *>(block->delegate()->scriptAdaptor());
}

inline void setMode(CObjectPropertySelector::PropertyValueType type)
{
    CObjectPropertySelector::instance()->setType(type);
}
}

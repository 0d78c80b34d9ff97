// What the kinds table (cdelegatesinfo_kinds.cpp, written by the build from kinds/kinds.list) makes its
// rows with.
#pragma once

#include "kinds/cdelegatesinfo.h"

#include <qqml.h>

namespace CKindRows {
template<typename D>
void registerQmlType(const char *uri, const char *name, const char *reason)
{
    qmlRegisterUncreatableType<D>(uri, 1, 0, name, QString::fromLatin1(reason));
}

template<typename D>
void registerPointerType()
{
    qRegisterMetaType<D *>();
}
}

// The row of a kind whose delegate has class D and its script adaptor class A. The factory makes both
// (CDelegatesInfo::make<D, A>) unless the kind has a factory of its own, which makes the kind one made
// with its block only.
template<typename D, typename A>
constexpr CDelegatesInfo::KindRow kindRow(CBlock::DelegateEnum kind, const char *typeName, const char *qmlFile,
                                          CDelegatesInfo::Display display,
                                          CDelegatesInfo::Factory factory = nullptr)
{
    return {kind,
            typeName,
            qmlFile,
            display,
            factory ? factory : &CDelegatesInfo::make<D, A>,
            factory != nullptr,
            &D::staticMetaObject,
            &CKindRows::registerQmlType<D>,
            &CKindRows::registerPointerType<D>};
}

// The editor's script catalogue service: the actions and events a visual-script rule can use on an object of
// a given spec, built anew from the catalogue tables on every call. A QObject only for its translation
// context "CIntrospection"; every operation is static and the class is never instantiated.
#pragma once

#include "cscriptmethod.h"

#include <QObject>
#include <QVector>

class CIntrospection : public QObject
{
    Q_OBJECT

public:
    CIntrospection() = delete;

    // The entries of every actions section that fits spec, in catalogue order; empty when none fits.
    static QVector<CScriptMethod> methodInfos(const CScriptObjectSpec &spec);
    // A copy of the first action of spec's catalogue named name (exact, case-sensitive); the default
    // method (invalid spec, empty name) when there is none.
    static CScriptMethod methodInfo(const CScriptObjectSpec &spec, const QString &name);
    // The same two for the events catalogue.
    static QVector<CScriptMethod> eventInfos(const CScriptObjectSpec &spec);
    static CScriptMethod eventInfo(const CScriptObjectSpec &spec, const QString &name);
};

// What the document needs from the script layer, set once by CEngineSeams::install at a program's start:
// the binders that run rules and property bindings, and the script engine a project owns. The document
// holds binders and the engine only by pointer.
#pragma once

#include "coreglobal.h"

#include <QString>

#include <functional>

class CBinder;
class CMagazine;
class CScriptEngine;
class CScriptEntry;
class QObject;

class CORE_EXPORT CScriptHooks
{
public:
    struct Hooks
    {
        // The live form of a rule, or null when it does not fit the open project.
        std::function<CBinder *(const CScriptEntry &entry, QObject *parent)> bindScript;
        // Deletes a binder now, or once its run is over; null does nothing.
        std::function<void(CBinder *binder)> release;
        // A one-way property binding; null when an object is null or a property name is unknown.
        std::function<CBinder *(QObject *source, const QString &sourceProperty, QObject *destination,
                                const QString &destinationProperty, QObject *parent)>
            bindProperties;
        // A project's script engine, and the magazine its scripts see.
        std::function<CScriptEngine *(QObject *parent)> makeEngine;
        std::function<void(CScriptEngine *engine, CMagazine *magazine)> setEngineMagazine;
    };

    static void setHooks(Hooks hooks);

    // Each one stops the program with a clear message when the script layer set no hooks.
    static CBinder *bindScript(const CScriptEntry &entry, QObject *parent);
    static void release(CBinder *binder);
    static CBinder *bindProperties(QObject *source, const QString &sourceProperty, QObject *destination,
                                   const QString &destinationProperty, QObject *parent);
    static CScriptEngine *makeEngine(QObject *parent);
    static void setEngineMagazine(CScriptEngine *engine, CMagazine *magazine);

private:
    static const Hooks &hooks();
    static Hooks &installed();
};

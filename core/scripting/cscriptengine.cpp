/*
 * Holds the project root weakly, so a destroyed one reads as null.
 */
#include "cscriptengine.h"

#include "cmagazine.h"

CScriptEngine::CScriptEngine(QObject *parent)
    : QObject(parent)
{
}

void CScriptEngine::setMagazine(CMagazine *magazine)
{
    m_magazine = magazine;
}

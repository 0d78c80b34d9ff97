// The JavaScript engine of a project's scripts. So far it only knows the project root it serves;
// evaluation comes with the scripting runtime.
#pragma once

#include "coreglobal.h"

#include <QObject>
#include <QPointer>

class CMagazine;

class CORE_EXPORT CScriptEngine : public QObject
{
    Q_OBJECT

public:
    explicit CScriptEngine(QObject *parent = nullptr);

    CMagazine *magazine() const { return m_magazine; }
    void setMagazine(CMagazine *magazine);

private:
    QPointer<CMagazine> m_magazine;
};

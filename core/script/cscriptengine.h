// The JavaScript engine of a project's scripts: evaluates the code arguments of script rules with the
// project, the current page and the rule's source and target visible as globals, and carries the loop
// guard's report of an endless chain of rules.
#pragma once

#include "coreglobal.h"

#include <QObject>
#include <QPointer>

class CMagazine;
class QJSEngine;

class CORE_EXPORT CScriptEngine : public QObject
{
    Q_OBJECT

public:
    explicit CScriptEngine(QObject *parent = nullptr);

    CMagazine *magazine() const;
    void setMagazine(CMagazine *magazine);

public slots:
    // Evaluates the code as one expression; a function value is called and its result taken. The result
    // as text; errors give their "Name: message" text. "source" and "target" last for this call only.
    QString execScriptCode(const QString &code, QObject *source = nullptr, QObject *target = nullptr);

signals:
    // The descriptions of the rules forming an endless chain, one per line.
    void loopDetected(const QString &text);

protected slots:
    void updateCurrentPage();

protected:
    QJSEngine *getEngine();
    bool setupEngineContext();

private:
    QJSEngine *m_engine = nullptr;
    QPointer<CMagazine> m_magazine;
};

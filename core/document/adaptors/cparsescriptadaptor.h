// The scripting face of the project's Parse client: actions to log in, log out, sign up and run a cloud
// function, and events for a changed login state and for errors. Its rules are stored with the client.
#pragma once

#include "adaptors/cscriptadaptor.h"

class CParse;
class JsonPendingOperation;

class CORE_EXPORT CParseScriptAdaptor : public CScriptAdaptor
{
    Q_OBJECT

public:
    // The client is the parent.
    explicit CParseScriptAdaptor(CParse *parse);

    // None: the adaptor serves no document object.
    CGeneratedClass *base() const override { return nullptr; }

signals:
    // A login, sign-up or logout started by an action succeeded.
    void eventLoggedInChanged();
    // The client recorded an error (its lastError).
    void eventError();

    void actionLogin(const QString &login, const QString &password);
    void actionLogout();
    void actionSignUp(const QString &login, const QString &password, const QString &additionalInfo);
    void actionExecCloudCode(const QString &functionName, const QString &arguments);

protected slots:
    // Each switches the property selector to script values first.
    void doActionLogin(const QString &login, const QString &password);
    void doActionLogout();
    // additionalInfo: a JSON object of further user fields; other text counts as none.
    void doActionSignUp(const QString &login, const QString &password, const QString &additionalInfo);
    // arguments: a JSON object; other text sends an empty one. Runs whatever the login state.
    void doActionExecCloudCode(const QString &functionName, const QString &arguments);

private:
    // Raises eventLoggedInChanged when the operation succeeds.
    void watch(JsonPendingOperation *operation);

    CParse *m_parse;
};

#include "adaptors/cparsescriptadaptor.h"

#include "properties/cobjectpropertyselector.h"
#include "blockdata/cparse.h"
#include "utilities/jsonpendingoperation.h"

#include <QJsonDocument>
#include <QLoggingCategory>

namespace {
// Not Q_LOGGING_CATEGORY: the constructor switches its debug lines off.
QLoggingCategory &lcParseAdaptor()
{
    static QLoggingCategory category("core.scripting.adaptor.parse");
    return category;
}

QJsonObject objectFromText(const QString &text)
{
    return text.isEmpty() ? QJsonObject() : QJsonDocument::fromJson(text.toUtf8()).object();
}

void useScriptValues()
{
    CObjectPropertySelector::instance()->setType(CObjectPropertySelector::ScriptValue);
}
}

CParseScriptAdaptor::CParseScriptAdaptor(CParse *parse)
    : CScriptAdaptor(parse)
    , m_parse(parse)
{
    lcParseAdaptor().setEnabled(QtDebugMsg, false);
    connectActions(staticMetaObject);
}

// The debug lines name the user, never the password.
void CParseScriptAdaptor::doActionLogin(const QString &login, const QString &password)
{
    qCDebug(lcParseAdaptor) << "doActionLogin" << login;
    useScriptValues();
    if (!m_parse->isLoggedIn())
        watch(m_parse->login(login, password));
}

void CParseScriptAdaptor::doActionLogout()
{
    qCDebug(lcParseAdaptor) << "doActionLogout";
    useScriptValues();
    if (m_parse->isLoggedIn())
        watch(m_parse->logout());
}

void CParseScriptAdaptor::doActionSignUp(const QString &login, const QString &password,
                                         const QString &additionalInfo)
{
    qCDebug(lcParseAdaptor) << "doActionSignUp" << login << additionalInfo;
    useScriptValues();
    if (!m_parse->isLoggedIn())
        watch(m_parse->signup(login, password, objectFromText(additionalInfo)));
}

void CParseScriptAdaptor::doActionExecCloudCode(const QString &functionName, const QString &arguments)
{
    qCDebug(lcParseAdaptor) << "doActionExecCloudCode" << functionName << arguments;
    useScriptValues();
    m_parse->execCloudFunction(functionName, objectFromText(arguments));
}

void CParseScriptAdaptor::watch(JsonPendingOperation *operation)
{
    connect(operation, &PendingOperation::finished, this, [this](PendingOperation *finished) {
        if (finished->isValid())
            emit eventLoggedInChanged();
    });
}

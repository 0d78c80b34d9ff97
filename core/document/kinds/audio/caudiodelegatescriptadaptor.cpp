/*
 * Starts the script actions of an audio block. The slots touch neither the delegate nor the sound
 * and raise no event themselves, so playing, stopping and pausing depend on the view.
 */
#include "kinds/audio/caudiodelegatescriptadaptor.h"

#include "kinds/audio/caudiodelegate.h"
#include "rules/scriptaction.h"

Q_LOGGING_CATEGORY(lcAudioAdaptor, "core.scripting.adaptor.delegate")

CAudioDelegateScriptAdaptor::CAudioDelegateScriptAdaptor(CAudioDelegate *delegate)
    : CDelegateScriptAdaptor(delegate)
{
    connectActions(staticMetaObject);
}

void CAudioDelegateScriptAdaptor::doActionPlay()
{
    beginScriptAction(lcAudioAdaptor(), "doActionPlay");
}

void CAudioDelegateScriptAdaptor::doActionStop()
{
    beginScriptAction(lcAudioAdaptor(), "doActionStop");
}

void CAudioDelegateScriptAdaptor::doActionPause()
{
    beginScriptAction(lcAudioAdaptor(), "doActionPause");
}

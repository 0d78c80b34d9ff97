// The script face of a component block: three row actions the view applies to the block's item list,
// seven that only raise their event, and five the component's view gives a meaning to.
#pragma once

#include "kinds/cdelegatescriptadaptor.h"

class CComponentDelegate;

class CORE_EXPORT CComponentDelegateScriptAdaptor : public CDelegateScriptAdaptor
{
    Q_OBJECT

public:
    explicit CComponentDelegateScriptAdaptor(CComponentDelegate *delegate);

signals:
    void eventInit();
    void eventUpdate();
    void eventLoad();
    void eventSave();
    void eventStart();
    void eventPause();
    void eventStop();

    void actionSetValueByKey(QString key, QString value);
    void actionAddRow(QString key, QString value);
    void actionRemoveRow(QString key);
    void actionInit();
    void actionUpdate();
    void actionLoad();
    void actionSave();
    void actionStart();
    void actionPause();
    void actionStop();
    void actionNext();
    void actionPrev();
    void actionSet(QString set);
    void actionSetTwo(QString first, QString two);
    void actionSetThree(QString first, QString two, QString three);

protected slots:
    // The view changes the item list on the action signals; these slots only log and switch.
    void doActionSetValueByKey(QString key, QString value);
    void doActionAddRow(QString key, QString value);
    void doActionRemoveRow(QString key);
    // Each raises its event.
    void doActionInit();
    void doActionUpdate();
    void doActionLoad();
    void doActionSave();
    void doActionStart();
    void doActionPause();
    void doActionStop();
    // Meant for the component's view; here they only log and switch.
    void doActionNext();
    void doActionPrev();
    void doActionSet(QString set);
    void doActionSetTwo(QString first, QString two);
    void doActionSetThree(QString first, QString two, QString three);
};

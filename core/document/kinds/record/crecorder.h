// The recording of a recorder block as its kind and its script adaptor see it: the reports they
// connect. The recorder's class lives with the QML-facing types; CEngineSeams::install sets the hook the
// kind's factory makes it through.
#pragma once

#include "coreglobal.h"

#include <QObject>

#include <functional>

class CORE_EXPORT CRecorder : public QObject
{
    Q_OBJECT

public:
    // Makes the recorder of delegate (reached by its property names) as a child of parent.
    using Hook = std::function<CRecorder *(QObject *delegate, QObject *parent)>;

    // The hook's recorder; a program without one stops here.
    static CRecorder *create(QObject *delegate, QObject *parent);
    static void setHook(Hook hook);

signals:
    void started();
    void stoped();
    void paused();
    void error();

protected:
    explicit CRecorder(QObject *parent = nullptr);

private:
    static Hook &hook();
};

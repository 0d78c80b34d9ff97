// Sets an indexed property of the delegates of blocks of one widget kind, or of a named plugged object of
// those delegates (the "font" of a text block). A chart block's chart-type edit reloads the chart's
// default data, so the sample data fits the chart type now set.
#pragma once

#include "cabstractgeneratedclasscommand.h"

class CBlock;

class CDelegatePropertyCommand : public CAbstractGeneratedClassCommand
{
public:
    CDelegatePropertyCommand(const QStringList &paths, int delegateType, QUndoCommand *parent = nullptr);

    // Targets the delegate's plugged object of that name from now on (id 17).
    void setPluggedObjectName(const QString &name);
    int delegateType() const { return m_delegateType; }
    QString pluggedObjectName() const { return m_pluggedObjectName; }

protected:
    void onUndoApplied(const QString &path, CAbstractGeneratedClass *object) override;
    void onRedoApplied(const QString &path, CAbstractGeneratedClass *object) override;
    void updateText() override;
    bool isMergeable() const override;
    CAbstractGeneratedClass *objectByPath(const QString &path) const override;
    bool sameTargets(const CAbstractGeneratedClassCommand *other) const override;

private:
    // The block at the path when it is of the command's widget kind.
    CBlock *blockByPath(const QString &path) const;
    void reloadChartData(const QString &path) const;

    int m_delegateType;
    QString m_pluggedObjectName;
};

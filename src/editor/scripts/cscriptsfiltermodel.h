// The proxy between the scripts table view and the scripts model: hides the rules that do not concern the
// current object unless filtering is switched off ("Show all"), sorts the rules of one source by event, and
// blanks the source and event cells of a rule that repeats the trigger of the row above it, so that the
// rules of one trigger read as a group.
#pragma once

#include <QPointer>
#include <QSortFilterProxyModel>

class CScriptsModel;

class CScriptsFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit CScriptsFilterModel(QObject *parent = nullptr);

    // The scripts model becomes the source; the proxy takes over its "capabilities" and "edit-list-role"
    // for the delegates and follows its current object instead of the former model's.
    void setScriptsModel(CScriptsModel *model);
    CScriptsModel *scriptsModel() const { return m_model; }
    // Filtering by the current object, on at construction.
    void setBaseFilterEnabled(bool enabled);
    bool isBaseFilterEnabled() const { return m_baseFilter; }

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

public slots:
    void whenCurrentBaseChanged();

protected:
    // With filtering on, the rules whose source or target is the current object or lies inside it.
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    // A strict weak ordering of rules, whatever the column: by the first row of the rule's source, then
    // by event title, then by row; so the rules of one source stay together, sorted by event.
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    void invalidateSourceRows();
    // The first source row whose rule has the row's source.
    int firstRowOfSource(int row) const;

    QPointer<CScriptsModel> m_model;
    bool m_baseFilter = true;
    QMetaObject::Connection m_baseConnection;
    QVector<QMetaObject::Connection> m_rowConnections;
    // Per source row, the first row of its source; empty when it must be rebuilt.
    mutable QVector<int> m_firstRows;
};

// A window of rows of a QML table model, beginning at the row a data id names, and one current value:
// the named field of that row. Role 257 of window row r is the field of table row (first row + r).
#pragma once

#include "coreglobal.h"

#include <QSortFilterProxyModel>

class CORE_EXPORT CQmlSelectionModel : public QSortFilterProxyModel
{
    Q_OBJECT
    Q_PROPERTY(QString qmlRowId READ qmlRowId WRITE setQmlRowId NOTIFY qmlRowIdChanged)
    Q_PROPERTY(int qmlRowCount READ qmlRowCount WRITE setQmlRowCount NOTIFY qmlRowCountChanged)
    Q_PROPERTY(QString qmlFieldName READ qmlFieldName WRITE setQmlFieldName NOTIFY qmlFieldNameChanged)
    Q_PROPERTY(QVariant currentData READ currentData NOTIFY currentDataChanged)

public:
    // The table model is parent and source model.
    explicit CQmlSelectionModel(QAbstractItemModel *tableModel);

    QString qmlRowId() const { return m_qmlRowId; }
    int qmlRowCount() const { return m_qmlRowCount; }
    QString qmlFieldName() const { return m_qmlFieldName; }
    QVariant currentData() const { return m_currentData; }

    // Role 257: the field in the window's row; role 258 at the root: the current row's field.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

public slots:
    void setQmlRowId(QString qmlRowId);
    void setQmlRowCount(int qmlRowCount);
    void setQmlFieldName(QString qmlFieldName);
    // Resolves the row from the data id and re-reads the current value.
    void updateCurrentData();

signals:
    void qmlRowIdChanged(QString qmlRowId);
    void qmlRowCountChanged(int qmlRowCount);
    void qmlFieldNameChanged(QString qmlColumnName);
    void currentDataChanged(QVariant currentData);

protected slots:
    void onDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                       const QVector<int> &roles = QVector<int>());
    void setCurrentData(QVariant data);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    // The source column of the selected field (its role - 257); -1 when no role has that name.
    int fieldColumn() const;
    void changed();

    QString m_qmlRowId;
    int m_row = 0;
    int m_qmlRowCount = 0;
    QString m_qmlFieldName;
    QVariant m_currentData;
};

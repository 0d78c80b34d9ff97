// The table "settings" of one project database (how each data field is shown), offered to QML as rows of
// maps, with roles named after the table's columns.
#pragma once

#include "coreglobal.h"

#include <QSqlTableModel>

class CORE_EXPORT CSqlTableLayoutModel : public QSqlTableModel
{
    Q_OBJECT
    Q_PROPERTY(bool isEnable READ isEnable WRITE setIsEnable NOTIFY isEnableChanged)
    Q_PROPERTY(QStringList userRoleNames READ userRoleNames CONSTANT)

public:
    explicit CSqlTableLayoutModel(QObject *parent = nullptr);

    QString database() const { return m_database; }
    // True after the last refresh read the table without an error.
    bool isEnable() const { return m_isEnable; }
    void setIsEnable(bool enable);
    // Reads every row of the table "settings" of the database again.
    void refresh();
    // The column names, in column order (roles 257 on).
    QStringList userRoleNames() const;

    QHash<int, QByteArray> roleNames() const override { return m_roleNames; }
    // Roles from 257 give the display value of column role - 257; role 256 is invalid.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // Column name to value for the whole row; invalid values outside the table.
    Q_INVOKABLE QVariantMap get(int row) const;
    // The first row whose "field" (else first) column starts with fieldName in any case; empty when none.
    Q_INVOKABLE QVariantMap get(const QString &fieldName) const;
    Q_INVOKABLE QVariant get(int row, int column) const;
    // The column named role, else the first column.
    Q_INVOKABLE QVariant get(int row, const QString &role) const;

signals:
    void isEnableChanged(bool newA);

public slots:
    // A new name refreshes; the same name does nothing.
    void whenDatabaseChanged(QString database);

private:
    QVariant cell(int row, int column) const;

    QString m_database;
    QHash<int, QByteArray> m_roleNames;
    bool m_isEnable = false;
};

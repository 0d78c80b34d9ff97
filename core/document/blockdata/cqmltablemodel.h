// The table model that a block's QML view and its scripts read: an identity proxy over the block's
// data source, with readers that render rows and columns as text and as chart series, and the
// selection model that picks one field of one row.
#pragma once

#include "coreglobal.h"
#include "blockdata/itabledatasource.h"
#include "utilities/pendingoperation.h"

#include <QIdentityProxyModel>
#include <QPointer>

class CQmlSelectionModel;

class CORE_EXPORT CQmlTableModel : public QIdentityProxyModel, public ITableDataSource
{
    Q_OBJECT
    Q_PROPERTY(CQmlSelectionModel *selectionModel READ selectionModel CONSTANT)
    Q_PROPERTY(int qmlAllRowCount READ qmlAllRowCount WRITE setQmlAllRowCount NOTIFY qmlAllRowCountChanged)

public:
    explicit CQmlTableModel(QObject *parent = nullptr);

    CQmlSelectionModel *selectionModel() const { return m_selectionModel; }
    int qmlAllRowCount() const { return m_qmlAllRowCount; }

    // Attaches a source (not owned) or, with null, none. A source whose object is no item model is
    // refused and the previous one stays. A source destroyed elsewhere counts as detached.
    void setSourceObject(ITableDataSource *source);
    QHash<int, QByteArray> roleNames() const override;

    // The data source interface, forwarded to the attached source; empty results without one.
    QObject *qObject() override { return this; }
    const QObject *qObject() const override { return this; }
    Q_INVOKABLE PendingOperation *update(bool force) override;
    Q_INVOKABLE PendingOperation *update() { return update(false); }
    Q_INVOKABLE PendingOperation *forceUpdate() override;
    Q_INVOKABLE PendingOperation *updateFromRaw(QString rawData) override;
    Q_INVOKABLE QVariant get(int row, int col) override;
    Q_INVOKABLE QVariant get(int row, const QString &fieldName) override;
    // The first 10 characters of each value in column order, each followed by "; "; the row key is left
    // out.
    Q_INVOKABLE QVariant getRowPlain(int row);
    Q_INVOKABLE QString getRowToString(int row, QString separator);
    // "{ " and a "name":"value" pair per column, ", " apart, then " }"; names and values are JSON strings
    // (quotes, backslashes and control characters escaped).
    Q_INVOKABLE QString getRowToJson(int row);
    Q_INVOKABLE QString getColumnToString(int col, QString separator);
    Q_INVOKABLE QVariant getById(int row, const QString &columnName) override;
    Q_INVOKABLE QMap<QString, QVariant> get(int row) override;
    Q_INVOKABLE int dataIdToModelRow(const QString &dataId) const override;
    Q_INVOKABLE QString modelRowToDataId(int row) override;
    // The source's role names above 256, by role number.
    Q_INVOKABLE QStringList userRoleNames();
    // Chart readers: column 1 holds X, columns from 2 on the Y series; null cells are skipped.
    Q_INVOKABLE double getMaxX();
    Q_INVOKABLE double getMinX();
    Q_INVOKABLE double getMaxY();
    Q_INVOKABLE double getMinY();
    Q_INVOKABLE bool emptyColumn(int column);
    Q_INVOKABLE QVariantList getValuesToBars(int column);
    Q_INVOKABLE int getLengthBars();
    Q_INVOKABLE double getMaxYForStackedBar();

    QStringList getColumnNames() override;
    QString rowKeyField() const override;
    void commitData(QString &dataId, QMap<QString, QVariant> values) override;
    void commitDataByNum(QString &dataId, QMap<QString, QVariant> values) override;
    void removeData(QString &dataId) override;
    void removeAllData() override;
    void filterData(QString field, QString value, QString comparisonOperator) override;
    void sortData(QString field, bool ascending) override;
    void clearFilter() override;
    void filterSql(QString filter) override;
    void setValueByName(const QString &name, int row, QMap<QString, QVariant> values) override;
    void sqlQueryStart(const QString &name, int row) override;
    void sqlQueryField(const QString &name, const QString &field, const QString &value) override;
    void sqlQueryEnd(const QString &name) override;

public slots:
    void setQmlAllRowCount(int qmlAllRowCount);

signals:
    void qmlAllRowCountChanged(int qmlAllRowCount);

protected slots:
    void updateCurrentData();

private:
    ITableDataSource *source() const;
    // The larger (or smaller) of start and the non-null cells of the columns from firstColumn on.
    double extreme(int firstColumn, int lastColumn, double start, bool larger);

    CQmlSelectionModel *m_selectionModel;
    ITableDataSource *m_source = nullptr;
    QPointer<QObject> m_sourceObject;
    int m_qmlAllRowCount = 0;
};

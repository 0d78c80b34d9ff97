// The data table of a chart block: one row of values per series, one colour per series, and the chart
// type. Rows may differ in length; the column count follows the last row added.
#pragma once

#include "coreglobal.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <QVector>

class CORE_EXPORT CChartModel : public QAbstractTableModel
{
    Q_OBJECT
    Q_PROPERTY(int rowCount READ rowCount NOTIFY rowCountChanged)
    Q_PROPERTY(int columnCount READ columnCount NOTIFY columnCountChanged)
    Q_PROPERTY(QStringList colors READ colors NOTIFY colorsChanged)
    Q_PROPERTY(int type READ type WRITE setType NOTIFY typeChanged)

public:
    enum ChartType {
        LineChart = 0,
        ScatterChart = 1,
        SplineChart = 2,
        PieChart = 3,
        HBarChart = 4,
        VBarChart = 5,
        HPercentBarChart = 6,
        VPercentBarChart = 7,
        HStackedBar = 8,
        VStackedBar = 9
    };
    Q_ENUM(ChartType)

    explicit CChartModel(QObject *parent = nullptr);

    // Invalid outside the table and past the end of a shorter row.
    Q_INVOKABLE QVariant data(int row, int column) const;
    // Stores the value as it is; a cell outside the table or past the end of its row changes nothing.
    void setData(int row, int column, const QVariant &value);
    void addDataRow(const QVector<QVariant> &row);
    void setColors(const QStringList &colors);
    QStringList colors() const { return m_colors; }
    int type() const { return m_type; }
    // Another type empties the table (colours stay); the current type changes nothing.
    void setType(int type);
    void reset(ChartType type);
    void reset();
    // Ten rows "line1" ... "line10"; ten random colours unless the model has colours already.
    void setDefaultData();
    // setDefaultData(), then defaultDataSetted().
    void loadDefaultData();
    void copyData(const CChartModel *other);
    bool isEmpty() const;
    // Both refuse positions outside the table.
    bool insertRow(int row, const QModelIndex &parent = QModelIndex());
    bool insertColumn(int column, const QModelIndex &parent = QModelIndex());

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // Edit role only; the value is stored as a double.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Both refuse ranges outside the table.
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    bool removeColumns(int column, int count, const QModelIndex &parent = QModelIndex()) override;

signals:
    void rowCountChanged(int newRowCount);
    void columnCountChanged(int newColumnCount);
    void colorsChanged(QStringList colors);
    void typeChanged(int newType);
    void defaultDataSetted();

private:
    // "#ff" and three two-digit components from 19 to e0.
    static QString randColorInStr();
    bool isCell(int row, int column) const;

    int m_rowCount = 0;
    int m_columnCount = 0;
    QVector<QVector<QVariant>> m_rows;
    QStringList m_colors;
    int m_type = LineChart;
};

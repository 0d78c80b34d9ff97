// A list delegate that uses its combo box only for cells that really offer a choice list, and the
// standard editor otherwise, integer spin boxes limited by the model's hints.
#pragma once

#include "ccomboboxdelegate.h"

class CSmartDelegate : public CComboBoxDelegate
{
public:
    explicit CSmartDelegate(QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
};

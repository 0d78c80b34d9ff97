// A table view for the editor's item tables: the Delete key or a remove button deletes the selected rows
// (as one deletion series where the model asks for it), and items that refer to a file offer a menu to
// copy or paste the file name.
#pragma once

#include <QTableView>

class CTableView : public QTableView
{
    Q_OBJECT
    Q_PROPERTY(bool deleteEnabled READ deleteEnabled WRITE setDeleteEnabled)

public:
    explicit CTableView(QWidget *parent = nullptr);

    // Off until the user of the view turns it on.
    bool deleteEnabled() const { return m_deleteEnabled; }

public slots:
    void setDeleteEnabled(bool enable);
    // Removes the rows of the selected indexes in runs of adjacent rows, from the bottom up, so the rows
    // still to go keep their numbers; a model listing "deletion-series" gets the runs between its
    // beginDeletionSeries() and endDeletionSeries().
    void deleteSelectedRows();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private slots:
    void showCustomMenu(const QPoint &pos);

private:
    bool m_deleteEnabled = false;
};

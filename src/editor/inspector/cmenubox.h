// A combo box whose drop-down is a cascading menu built from a choice tree. Its entries mirror the tree's
// leaves (text = title, Qt::UserRole = value), not in tree order; its value is `currentData`, writable
// and announced, so binders find it like any value property.
#pragma once

#include <QComboBox>

class QMenu;

class CMenuBox : public QComboBox
{
    Q_OBJECT
    // QComboBox's own property of this name is read-only and has no change signal.
    Q_PROPERTY(QVariant currentData READ currentData WRITE setCurrentData NOTIFY currentDataChanged)

public:
    explicit CMenuBox(QWidget *parent = nullptr);

    // Rebuilds the menu and the entries from a QVector<ItemModelExtensions::TreeData>. The current entry
    // survives, retitled, when the tree holds its value; otherwise the box ends with no current entry.
    // Inconsistent depth data stops the building with a warning, keeping what was built so far.
    void setTreeData(const QVariant &tree);
    // The tree menu (for tests and for placing it).
    QMenu *treeMenu() const { return m_menu; }

    void showPopup() override;

public slots:
    // Makes the first entry holding data current and announces it (also when it was current already);
    // false, changing nothing, when no entry holds it.
    bool setCurrentData(const QVariant &data);

signals:
    void currentDataChanged(const QVariant &currentData);

protected slots:
    void onActionTriggered();

protected:
    // The wheel neither changes the value nor scrolls the panel around the box.
    void wheelEvent(QWheelEvent *event) override;

private:
    // Removes every entry but the current one (all of them when none is current).
    void keepOnlyCurrentEntry();

    QMenu *m_menu = nullptr;
};

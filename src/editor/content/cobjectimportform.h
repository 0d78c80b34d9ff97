// The import window: the tree of the imported project, from which objects are dragged onto the content
// tree or added to the current page with "Add item".
#pragma once

#include <QStringList>
#include <QWidget>

#include <memory>

class CImportContentModel;
class QPushButton;

namespace Ui {
class CObjectImportForm;
}

class CObjectImportForm : public QWidget
{
    Q_OBJECT

public:
    explicit CObjectImportForm(QWidget *parent);
    ~CObjectImportForm() override;

    // Kept, not owned; shown in the tree.
    void setModel(CImportContentModel *model);
    CImportContentModel *model() const { return m_model; }
    QPushButton *addButton() const { return m_addButton; }

signals:
    void importRequested(const QString &projectPath, const QStringList &paths);

public slots:
    // Emits importRequested with the paths of the selected rows; nothing when a row has no path text.
    void addSelectedItems();

private:
    std::unique_ptr<Ui::CObjectImportForm> ui;
    CImportContentModel *m_model = nullptr;
    QPushButton *m_addButton = nullptr;
};

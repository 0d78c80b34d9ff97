// The icon picker: every icon of the icon font in a grid, drawn by ligature from its name; a click on an
// icon chooses its name and closes the picker.
#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class CCharacterMap;
}

class CCharacterMap : public QDialog
{
    Q_OBJECT

public:
    // The names come from symbolsFile: one line, separated by commas.
    explicit CCharacterMap(QWidget *parent = nullptr,
                           const QString &symbolsFile = QStringLiteral(":/resources/designer/symbols.txt"));
    ~CCharacterMap() override;

    // The name of the icon clicked last; empty until one is clicked.
    QString selectedSymbol() const { return m_selectedSymbol; }

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    void on_tableWidget_cellClicked(int row, int column);
    void on_label_linkActivated(const QString &link);

private:
    void fillTable(const QStringList &names);

    std::unique_ptr<Ui::CCharacterMap> m_ui;
    QString m_selectedSymbol;
};

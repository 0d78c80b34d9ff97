// The small square of the main window where the user adds media: a click opens a file dialog, files or
// other data dropped on it go to the media intake. Its second face, a progress bar, is built hidden.
#pragma once

#include <QWidget>

#include <memory>

class QMimeData;

namespace Ui {
class CDnDWidget;
}

class CDnDWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CDnDWidget(QWidget *parent = nullptr);
    ~CDnDWidget() override;

    // The text of the add button.
    void setText(const QString &text);

signals:
    void addFiles(const QStringList &files);
    // The data is the drop event's, valid only while the signal is delivered: connect directly.
    void addDragNDropData(const QMimeData *data);

public slots:
    // Emits addFiles with the chosen files; nothing when the dialog is cancelled or nothing is chosen.
    void showOpenFilesDialog();

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    std::unique_ptr<Ui::CDnDWidget> ui;
};

// The dialog that splits a Photoshop file into one PNG picture per layer (the flattened picture first) with
// the image converter found by the tool locator, shows the pictures and lets the user choose the ones to add.
// Each dialog writes into a new numbered folder below the temporary folder.
#pragma once

#include <QDialog>
#include <QDir>
#include <QProcess>
#include <QStringList>

#include <memory>

namespace Ui {
class CPsdImporter;
}

class CPsdImporter : public QDialog {
    Q_OBJECT

public:
    // Prepares the folder and the converter and starts it from the event loop; run the dialog modally.
    explicit CPsdImporter(const QString &file, QWidget *parent = nullptr);
    ~CPsdImporter() override;

    // The absolute paths of the chosen pictures, in selection order; empty unless "Open" was pressed.
    QStringList selectedFiles() const { return m_selectedFiles; }
    // The folder that receives the pictures.
    QString workingFolder() const { return dir.absolutePath(); }
    // The name of the next working folder below base: the largest numeric sub-folder name plus one, "0" when
    // there is none (other names are ignored).
    static QString nextFolderName(const QDir &base);
    // A Photoshop file is one whose suffix is "psd" in any case.
    static bool isPsdFile(const QString &file);

    // Closing the dialog in any way ends a converter that still runs.
    void done(int result) override;

private slots:
    void onConvertingStart();
    void onConvertingFinished(int exitCode);
    void onConvertationError(QProcess::ProcessError error);
    void on_openButton_clicked();
    void convert();
    void on_pushButton_clicked();

private:
    void stopConverter();

    std::unique_ptr<Ui::CPsdImporter> ui;
    QProcess *process = nullptr;
    QDir dir;
    QStringList m_selectedFiles;
    QString file;
    bool m_failed = false;
};

// The start dialog ("Create new project"): recent packages, templates and the product's samples as grids
// of buttons; choosing a package or template closes it with the choice in selectedFile().
#pragma once

#include <QDialog>
#include <QList>

#include <memory>

class CDownloadManager;
class QGridLayout;
class QPushButton;
namespace Ui {
class CFormTemplates;
}

class CFormTemplates : public QDialog
{
    Q_OBJECT

public:
    explicit CFormTemplates(QWidget *parent = nullptr);
    ~CFormTemplates() override;

    // The package path or "_blank.oka"; empty when nothing was chosen.
    QString selectedFile() const { return m_selectedFile; }
    // Fetches "/assets/samples.txt" from the site; nothing when no site is configured.
    void downloadSamplesList();

signals:
    void closed();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private slots:
    void onLinkRecentClicked();
    void onLinkTemplatesClicked();
    void onLinkSamplesClicked();
    void on_tab_tabBarClicked(int index);
    void onSamplesLoaded(const QString &filename, int size);
    void onSampleImageLoaded(const QString &filename, int size);
    void showSamplesForm();

private:
    void showTemplatesForm();
    void showRecentForm();
    // A flat button with a 180×180 icon placed in cell index of layout, its label below it.
    QPushButton *addCell(QGridLayout *layout, int index, const QString &title, const QString &icon,
                         const QString &labelStyle, bool withButton);
    static void fitButtonToIcon(QPushButton *button, const QString &icon);
    // The local file an image of the samples list is stored in; empty when its name is no image name.
    static QString sampleImagePath(const QUrl &url);

    std::unique_ptr<Ui::CFormTemplates> m_ui;
    QString m_selectedFile;
    CDownloadManager *m_samplesDownloader = nullptr;
    QList<QPushButton *> m_sampleButtons;
    bool m_samplesShown = false;
    bool m_shownBefore = false;
    int m_recentCount = 0;
    QGridLayout *m_recentLayout = nullptr;
};

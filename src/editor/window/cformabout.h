// The About dialog: the logo, the program's name and version, the notice and the link to the site.
#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class CFormAbout;
}

class CFormAbout : public QDialog
{
    Q_OBJECT

public:
    explicit CFormAbout(QWidget *parent = nullptr);
    ~CFormAbout() override;

    // A new application-modal dialog over the parent, deleted when closed (each call opens one); the
    // analytics hear of it.
    static CFormAbout *open(QWidget *parent);

private slots:
    // Opens the site's own address, whatever the link says.
    void on_label_2_linkActivated(const QString &link);

private:
    std::unique_ptr<Ui::CFormAbout> m_ui;
};

#include "cformabout.h"

#include "canalytics.h"
#include "ceditorhooks.h"
#include "ui_cformabout.h"

#include <QDate>

CFormAbout::CFormAbout(QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::CFormAbout>())
{
    m_ui->setupUi(this);
    m_ui->labelAppName->setText(QStringLiteral("<h3>Kestrova</h3>"));
    m_ui->labelAppVer->setText(tr("Version") + QLatin1Char(' ') + QCoreApplication::applicationVersion());
    m_ui->labelCopyRight->setText(tr("Copyright © %1 the Kestrova authors. All rights reserved.")
                                      .arg(QDate::currentDate().year()));
    const QString site = CEditorHooks::siteAddress();
    // Without a configured site the label keeps the text the form gave it.
    if (!site.isEmpty()) {
        m_ui->label_2->setText(QStringLiteral("<a href=\"%1\" style=\"color:#0381ef;text-decoration:underline\">"
                                              "%1</a>")
                                   .arg(site.toHtmlEscaped()));
    }
}

CFormAbout::~CFormAbout() = default;

// setupUi() connects this slot by its name, so renaming the label or the slot silently breaks the
// link.
void CFormAbout::on_label_2_linkActivated(const QString &)
{
    const QString site = CEditorHooks::siteAddress();
    if (!site.isEmpty())
        CEditorHooks::openUrl(QUrl(site));
}

CFormAbout *CFormAbout::open(QWidget *parent)
{
    CAnalytics::sendEvent(QStringLiteral("Form"), QStringLiteral("About"), QString(), 0);
    CAnalytics::sendAppview(QStringLiteral("about"), QString(), QString());
    auto *about = new CFormAbout(parent);
    // The pointer returned below dangles once the dialog has been closed.
    about->setAttribute(Qt::WA_DeleteOnClose);
    about->setWindowModality(Qt::ApplicationModal);
    about->show();
    return about;
}

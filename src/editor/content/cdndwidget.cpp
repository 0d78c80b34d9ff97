#include "cdndwidget.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QToolButton>

CDnDWidget::CDnDWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CDnDWidget"));
    setAcceptDrops(true);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *frameAdd = new QFrame(this);
    frameAdd->setObjectName(QStringLiteral("frameAdd"));
    auto *addLayout = new QHBoxLayout(frameAdd);
    addLayout->setContentsMargins(0, 0, 0, 0);
    m_addButton = new QToolButton(frameAdd);
    m_addButton->setObjectName(QStringLiteral("addButton"));
    m_addButton->setAutoRaise(true);
    addLayout->addWidget(m_addButton);
    layout->addWidget(frameAdd);
    auto *frameProgress = new QFrame(this);
    frameProgress->setObjectName(QStringLiteral("frameProgress"));
    auto *progressLayout = new QHBoxLayout(frameProgress);
    progressLayout->setContentsMargins(0, 0, 0, 0);
    progressLayout->addWidget(new QProgressBar(frameProgress));
    frameProgress->hide();
    layout->addWidget(frameProgress);
    connect(m_addButton, &QToolButton::clicked, this, &CDnDWidget::showOpenFilesDialog);
}

void CDnDWidget::setText(const QString &text)
{
    m_addButton->setText(text);
}

void CDnDWidget::showOpenFilesDialog()
{
}

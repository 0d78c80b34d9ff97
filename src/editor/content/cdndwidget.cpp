#include "cdndwidget.h"

#include "ceditorhooks.h"
#include "ui_cdndwidget.h"

#include <QDragEnterEvent>
#include <QDropEvent>

CDnDWidget::CDnDWidget(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::CDnDWidget>())
{
    ui->setupUi(this);
    ui->frameProgress->hide();
    setAcceptDrops(true);
    connect(ui->addButton, &QPushButton::clicked, this, &CDnDWidget::showOpenFilesDialog);
}

CDnDWidget::~CDnDWidget() = default;

void CDnDWidget::setText(const QString &text)
{
    ui->addButton->setText(text);
}

void CDnDWidget::showOpenFilesDialog()
{
    const QStringList files = CEditorHooks::openFiles(this, QStringList(), true);
    if (!files.isEmpty())
        emit addFiles(files);
}

void CDnDWidget::dragEnterEvent(QDragEnterEvent *event)
{
    event->acceptProposedAction();
}

void CDnDWidget::dropEvent(QDropEvent *event)
{
    emit addDragNDropData(event->mimeData());
}

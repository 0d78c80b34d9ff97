/*
 * Runs the convert tool on a PSD file inside a dialog and lists the pictures it writes, from which
 * the user selects. The constructor prepares a numbered output folder and the process; from then
 * on the signals of the process move the dialog from its progress page to the list. The error and
 * finish handlers share m_failed, and both done() and the destructor stop a conversion that is
 * still running.
 */
#include "cpsdimporter.h"

#include "utilities/cappaths.h"
#include "ceditorhooks.h"
#include "utilities/ctoollocator.h"
#include "ui_cpsdimporter.h"

#include <QFileInfo>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QMetaEnum>
#include <QTimer>

Q_LOGGING_CATEGORY(lcPsdImporter, "editor.content.psdimporter")

CPsdImporter::CPsdImporter(const QString &psdFile, QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::CPsdImporter>())
    , file(psdFile)
{
    ui->setupUi(this);
    QDir base = CAppPaths::tempDir();
    const QString name = nextFolderName(base);
    base.mkpath(name);
    dir = QDir(base.absoluteFilePath(name));

    // Exactly two arguments: the picture, read by the Photoshop reader whatever its content (no coder or pipe
    // prefix of the name applies), and the numbered output pattern.
    const QStringList arguments{QStringLiteral("psd:") + QFileInfo(file).absoluteFilePath(),
                                dir.absolutePath() + QStringLiteral("/layer-%03d.png")};
    process = CToolLocator::prepare(CToolLocator::Convert, arguments, this);
    connect(process, &QProcess::started, this, &CPsdImporter::onConvertingStart);
    connect(process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this,
            &CPsdImporter::onConvertingFinished);
    connect(process, &QProcess::errorOccurred, this, &CPsdImporter::onConvertationError);

    ui->stackedWidget->setCurrentWidget(ui->page);
    // The zero timer delays the start until control is back in the event loop, when the
    // constructor has finished and the dialog can show progress or an error.
    QTimer::singleShot(0, this, &CPsdImporter::convert);
}

CPsdImporter::~CPsdImporter()
{
    stopConverter();
}

// Takes the highest number plus one without filling gaps: "0", "2" and "x" give "3", and an empty
// folder gives "0". A name such as "007" is passed over, because it does not match its number
// written back.
QString CPsdImporter::nextFolderName(const QDir &base)
{
    qint64 largest = -1;
    const QStringList names = base.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        bool ok = false;
        const qint64 number = name.toLongLong(&ok);
        if (ok && number >= 0 && QString::number(number) == name)
            largest = qMax(largest, number);
    }
    return QString::number(largest + 1);
}

bool CPsdImporter::isPsdFile(const QString &path)
{
    return QFileInfo(path).suffix().compare(QLatin1String("psd"), Qt::CaseInsensitive) == 0;
}

// QDialog sends accept and reject through here, so ending the dialog also ends the conversion.
void CPsdImporter::done(int result)
{
    stopConverter();
    QDialog::done(result);
}

void CPsdImporter::stopConverter()
{
    if (!process || process->state() == QProcess::NotRunning)
        return;
    // Its end is no failure to report.
    process->disconnect(this);
    CToolLocator::stop(*process);
}

void CPsdImporter::convert()
{
    if (!isPsdFile(file)) {
        qCDebug(lcPsdImporter) << "wrong filepath:" << file;
        return;
    }
    process->start();
}

void CPsdImporter::onConvertingStart()
{
    qCDebug(lcPsdImporter) << "Converting started";
    ui->convertationInProgressLabel->setText(tr("Converting psd file..."));
}

void CPsdImporter::onConvertingFinished(int exitCode)
{
    qCDebug(lcPsdImporter) << "Converting ended:" << exitCode << process->readAllStandardError();
    // After a crash QProcess emits errorOccurred and then finished; the flag keeps the second
    // signal from listing the pictures of a broken run.
    if (m_failed)
        return;
    // Sorting by name keeps the layer order thanks to the padded numbers: "layer-002.png" comes
    // before "layer-010.png".
    const QFileInfoList pictures = dir.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &picture : pictures) {
        auto *item = new QListWidgetItem(QIcon(picture.absoluteFilePath()), picture.fileName());
        item->setData(Qt::UserRole, picture.absoluteFilePath());
        ui->folderView->addItem(item);
    }
    setWindowTitle(file);
    ui->stackedWidget->setCurrentWidget(ui->page_2);
}

void CPsdImporter::onConvertationError(QProcess::ProcessError error)
{
    m_failed = true;
    qCDebug(lcPsdImporter) << "convert ended with error: "
                           << QMetaEnum::fromType<QProcess::ProcessError>().valueToKey(error);
    QMessageBox box(QMessageBox::Critical, QString(), tr("Converting failed"));
    CEditorHooks::execMessageBox(box);
    close();
}

void CPsdImporter::on_openButton_clicked()
{
    const QList<QListWidgetItem *> items = ui->folderView->selectedItems();
    // The absolute path is read from Qt::UserRole, since the item's text holds just the file name.
    for (const QListWidgetItem *item : items)
        m_selectedFiles.append(item->data(Qt::UserRole).toString());
    close();
}

void CPsdImporter::on_pushButton_clicked()
{
    close();
}

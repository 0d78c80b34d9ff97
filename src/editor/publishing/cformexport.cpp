/*
 * Runs an export: pack checks the target and the tools, stages the files, lets 7z write an archive
 * under a temporary name and renames it into place. Failures come back as message texts. An empty
 * text means success or a cancel, and m_canceled tells the two apart. Events are processed while
 * 7z runs, so reject can set that flag in the middle of pack.
 */
#include "cformexport.h"

#include "ceditorhooks.h"
#include "cexportstaging.h"
#include "utilities/ctoollocator.h"
#include "ui_cformexport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QRandomGenerator>

#include <cstdio>

Q_LOGGING_CATEGORY(lcFormExport, "kestrova.editor.publishing.export")

namespace {
const char *const sfxModuleName = "7zCon.sfx";
// Where Debian's p7zip-full keeps the self-extractor module when 7z is its wrapper script.
const char *const debianModuleFolder = "/usr/lib/p7zip";
constexpr int shownOutputLines = 6;

// The console self-extractor module: beside the 7z program found, else where Debian keeps it.
QString sfxModule(const QString &sevenZip)
{
    // canonicalPath() follows links, so a 7z that is only a link leads to the folder of the real
    // program.
    const QStringList folders = {QFileInfo(sevenZip).canonicalPath(), QLatin1String(debianModuleFolder)};
    for (const QString &folder : folders) {
        const QString path = QDir(folder).filePath(QLatin1String(sfxModuleName));
        if (QFileInfo(path).isFile())
            return path;
    }
    return QString();
}

// A name beside the target that does not exist yet (7z's "a" would add to an existing archive). Its last
// extension differs from the archive type's, so 7z takes it as it stands.
QString temporaryTarget(const QFileInfo &target)
{
    // "Show.exe" becomes something like ".Show.exe.0012ab3f.tmp". Lying in the target's folder, it
    // can later be renamed without crossing file systems. The link test is needed because exists()
    // reports false for a broken link.
    QString path;
    do {
        path = target.dir().filePath(QStringLiteral(".%1.%2.tmp")
                                         .arg(target.fileName())
                                         .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
    } while (QFileInfo::exists(path) || QFileInfo(path).isSymLink());
    return path;
}

QString lastLines(const QByteArray &output)
{
    QStringList lines = QString::fromLocal8Bit(output).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Progress output is erased with backspaces; lines made of nothing else become empty and are
    // dropped before counting. Of ten remaining lines, the last six are kept.
    for (QString &line : lines)
        line.remove(QLatin1Char('\b'));
    lines.removeAll(QString());
    return lines.mid(qMax(0, lines.size() - shownOutputLines)).join(QLatin1Char('\n'));
}
}

CFormExport::CFormExport(QWidget *parent, const QString &tempFolder, const QString &programFolder,
                         const QString &package, const QString &targetFile, const QString &iconFile,
                         const QString &projectInfoFile)
    : QDialog(parent)
    , ui(std::make_unique<Ui::CFormExport>())
    , m_inputs{tempFolder, programFolder, package, targetFile, iconFile, projectInfoFile}
{
    ui->setupUi(this);
}

CFormExport::~CFormExport() = default;

void CFormExport::setVideoRenderer(const QString &renderer)
{
    // Only the exact text "DirectShow" selects the first folder; any other value, an empty one
    // included, gets the second.
    m_mediaPluginFolder = renderer == QLatin1String("DirectShow") ? QStringLiteral("mediaservice_directshow")
                                                                  : QStringLiteral("mediaservice_wmf");
}

int CFormExport::lastPercentage(QString &pending, const QByteArray &output)
{
    // Output arrives in arbitrary pieces, so a number may be split. " 4" returns -1 and is kept;
    // "2% 17" then completes " 42% 17", which returns 42 and keeps " 17".
    pending += QString::fromLatin1(output);
    const int sign = pending.lastIndexOf(QLatin1Char('%'));
    if (sign < 0) {
        // Sixteen characters are enough for a split number and keep the text from growing with the
        // output.
        pending = pending.right(16);
        return -1;
    }
    int start = sign;
    // At most three digits are taken; a value above 100, or a percent sign without digits, ends as
    // -1 and leaves the bar alone.
    while (start > 0 && pending.at(start - 1).isDigit() && sign - start < 3)
        --start;
    const int value = start < sign ? pending.mid(start, sign - start).toInt() : -1;
    pending = pending.mid(sign + 1).right(16);
    return value >= 0 && value <= 100 ? value : -1;
}

void CFormExport::reject()
{
    // The dialog must not close under a running pack, so a cancel is only noted here; startExport
    // closes it once pack has returned.
    if (m_packing) {
        m_canceled = true;
        return;
    }
    QDialog::reject();
}

void CFormExport::startExport(const QString &platform)
{
    m_canceled = false;
    m_packing = true;
    ui->progressBar->setValue(0);
    const QString reason = pack(platform);
    m_packing = false;
    // The flag is tested beside the reason because a canceled pack also returns an empty text.
    if (!m_canceled && reason.isEmpty()) {
        ui->progressBar->setValue(100);
        accept();
        showFinished();
        return;
    }
    // A cancel closes the dialog without a message, since the user asked for it.
    if (!m_canceled)
        showFailure(reason);
    QDialog::reject();
}

QString CFormExport::pack(const QString &platform)
{
    const bool windows = platform == QLatin1String("win");
    if (!windows && platform != QLatin1String("mac"))
        return tr("Export to %1 is not available.").arg(platform);
    const QFileInfo target(m_inputs.at(TargetFile));
    // "My.Show.exe" gives "My.Show", which also names the folder inside the archive; ".exe" gives
    // nothing and is refused.
    const QString name = target.completeBaseName();
    if (name.isEmpty())
        return tr("The target %1 has no name before its extension.").arg(target.filePath());
    const QString sevenZip = CToolLocator::locate(CToolLocator::SevenZip);
    const QString package = CToolLocator::debianPackage(CToolLocator::SevenZip);
    if (sevenZip.isEmpty())
        return tr("The archiver 7z is missing. Install the Debian package %1.").arg(package);
    const QString module = windows ? sfxModule(sevenZip) : QString();
    if (windows && module.isEmpty())
        return tr("The self-extractor module %1 of 7z is missing. Install the Debian package %2.")
            .arg(QLatin1String(sfxModuleName), package);

    // Local to this function, so the staged files last through the 7z run and are removed on every
    // return.
    CExportStaging staging;
    QString error;
    const CExportStaging::Inputs inputs{m_inputs.at(TempFolder), m_inputs.at(ProgramFolder), m_inputs.at(Package),
                                        m_inputs.at(ProjectInfoFile), m_inputs.at(IconFile), name, !windows};
    if (!staging.build(inputs, &error))
        return error;
    const QString temporary = temporaryTarget(target);
    const QString type = windows ? QStringLiteral("-sfx") + module : QStringLiteral("-tzip");
    // The switch -bsp1 sends the progress to standard output, where lastPercentage reads it. After
    // "--" a name starting with a dash is not taken for a switch. The folder name is relative to
    // the staging root, so the archive holds no temporary path.
    error = runArchiver({QStringLiteral("a"), QStringLiteral("-bsp1"), QStringLiteral("-y"), type,
                         QStringLiteral("--"), temporary, name},
                        staging.root());
    // size() is 0 for a file that does not exist, so this covers both a missing and an empty
    // archive.
    if (error.isEmpty() && !m_canceled && QFileInfo(temporary).size() <= 0)
        error = tr("7z wrote no archive.");
    QFile written(temporary);
    // From here on a failure or a cancel removes the partial archive; an older target has not been
    // touched yet.
    if (!error.isEmpty() || m_canceled) {
        written.remove();
        return error;
    }
    // Set before the rename, so the target never appears under its final name without the right to
    // run.
    if (windows && !written.setPermissions(written.permissions() | QFile::ExeOwner | QFile::ExeUser
                                           | QFile::ExeGroup | QFile::ExeOther)) {
        written.remove();
        return tr("Cannot make %1 executable: %2").arg(temporary, written.errorString());
    }
    // rename(2) replaces an older target in one step.
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target.filePath()).constData())
        != 0) {
        written.remove();
        return tr("Cannot write %1.").arg(target.filePath());
    }
    return QString();
}

QString CFormExport::runArchiver(const QStringList &arguments, const QString &workingFolder)
{
    qCDebug(lcFormExport) << "7z" << arguments << "in" << workingFolder;
    QString pending;
    CToolLocator::RunOptions options;
    options.workingDirectory = workingFolder;
    // The dialog stays responsive while 7z runs: its Cancel is read here.
    options.isCanceled = [this] {
        // This is where a click on Cancel reaches reject(), which sets the flag returned next.
        QCoreApplication::processEvents();
        return m_canceled;
    };
    // pending is captured by reference because it carries the unfinished number from one piece to
    // the next.
    options.output = [this, &pending](const QByteArray &piece) {
        const int percent = lastPercentage(pending, piece);
        if (percent >= 0)
            ui->progressBar->setValue(percent);
    };
    const CToolLocator::Result result = CToolLocator::run(CToolLocator::SevenZip, arguments, options);
    // Asked first, since a run stopped on request may also look like a crash or a failure, and a
    // cancel must not produce a message.
    if (result.canceled || m_canceled)
        return QString();
    if (!result.started)
        return tr("7z could not be started. Install the Debian package %1.")
            .arg(CToolLocator::debianPackage(CToolLocator::SevenZip));
    if (result.timedOut)
        return tr("7z ran longer than %1 seconds and was stopped.").arg(CToolLocator::timeLimitSeconds());
    if (result.crashed)
        return tr("7z crashed.");
    // Any code but 0 fails the export, including 1, which 7z uses for warnings such as a file it
    // could not read.
    if (result.exitCode != 0)
        return tr("7z failed with exit code %1.").arg(result.exitCode) + QLatin1Char('\n')
               + lastLines(result.output);
    return QString();
}

void CFormExport::showFailure(const QString &reason)
{
    qCWarning(lcFormExport).noquote() << "export failed:" << reason;
    showBox(QMessageBox::Warning, tr("Export failed"), reason);
}

void CFormExport::showFinished()
{
    const QString target = QDir::toNativeSeparators(QFileInfo(m_inputs.at(TargetFile)).absoluteFilePath());
    qCInfo(lcFormExport).noquote() << "exported to" << target;
    showBox(QMessageBox::Information, tr("Export finished"), tr("The project was exported to %1.").arg(target));
}

// The form is closed by then: the box goes over the window that opened it.
void CFormExport::showBox(QMessageBox::Icon icon, const QString &title, const QString &text)
{
    // Without a parent window the box falls back to the form itself.
    QMessageBox box(icon, title, text, QMessageBox::Ok, parentWidget() ? parentWidget() : this);
    // Selectable text lets the user copy the path or the 7z output out of the message.
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    CEditorHooks::execMessageBox(box);
}

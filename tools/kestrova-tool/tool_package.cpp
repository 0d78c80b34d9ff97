// kestrova-tool pkg and sample: list, export and import project packages; write the demonstration
// project as a package.
#include "ctoolcommand.h"
#include "ctoolscratchfolder.h"

#include "utilities/cappaths.h"
#include "ccachecontroller.h"
#include "ccachepackage.h"
#include "ccontentcontroller.h"
#include "tree/cmagazine.h"
#include "creadycomponents.h"
#include "csampleproject.h"
#include "utilities/csavefile.h"
#include "utilities/cvariables.h"
#include "cxmldata.h"
#include "utilities/pendingoperation.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>

#include <functional>

namespace {
// Lists, exports and imports packages and builds the sample ones. Each command returns its exit
// code: 0 for success, 1 for a failed operation and 2 for wrong usage, with the error text going
// through one helper that prints it and hands the code back. Export and sample share the same last
// step, which needs three things in place beforehand: the cache folder chosen, the document
// written there and the magazine registered with CContentController. Import runs the other way,
// waiting on a CCacheController operation and then reading back the document it left.
int fail(CToolContext &ctx, const QString &command, const QString &text, int code = 1)
{
    ctx.err << command << ": " << text << '\n';
    return code;
}

// Points the engine's cache folder at folder (when given) and makes the application folders.
void initPaths(const QString &cacheFolder)
{
    // An empty name means no override, so the cache path that CAppPaths already has stays in
    // force.
    if (!cacheFolder.isEmpty())
        CAppPaths::setCachePath(cacheFolder);
    CAppPaths::init(false);
}

// Exports the project registered with the engine controller, whose document is already in the cache
// folder; prints a summary line. The export error, empty on success.
QString exportRegisteredProject(const QString &output, CToolContext &ctx)
{
    CCachePackage package;
    QString error;
    // The failure text arrives only through this signal and is read as soon as exportPackage()
    // returns, so the connection must be made first and the signal must come during the call.
    QObject::connect(&package, &CCachePackage::operationFailed, [&error](const QString &text) { error = text; });
    package.exportPackage(output);
    if (!error.isEmpty())
        return error;
    QString listError;
    // The count is taken by reading the written package back, so the summary describes the file on
    // disk.
    const CCachePackage::ItemList items = CCachePackage::getItemsList(output, &listError);
    ctx.out << output << ": " << items.size() << " items, " << QFileInfo(output).size() << " bytes\n";
    return QString();
}

// Reads the document at path into magazine; the error text, empty when it reads.
QString readDocument(const QString &path, CMagazine *magazine)
{
    QFile document(path);
    if (!document.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot read ") + path;
    CXmlData reader;
    if (!reader.loadFromData(document.readAll(), magazine))
        return path + QStringLiteral(": ") + reader.errorText();
    return QString();
}

int packageList(const QStringList &args, CToolContext &ctx)
{
    if (args.size() != 1)
        return fail(ctx, QStringLiteral("pkg list"), QStringLiteral("usage: pkg list PACKAGE"), 2);
    initPaths(QString());
    QString error;
    const CCachePackage::ItemList items = CCachePackage::getItemsList(args.first(), &error);
    if (!error.isEmpty())
        return fail(ctx, QStringLiteral("pkg list"), error);
    // The file name comes last because it may contain spaces; the two numbers before it can still
    // be split off safely.
    for (const auto &item : items)
        ctx.out << int(item->type()) << ' ' << item->size() << ' ' << item->fileName() << '\n';
    return 0;
}

int packageExport(const QStringList &args, CToolContext &ctx)
{
    const QString command = QStringLiteral("pkg export");
    if (args.size() != 2)
        return fail(ctx, command, QStringLiteral("usage: pkg export FOLDER OUT.oka"), 2);
    // FOLDER becomes the cache folder, because the export takes the document from there.
    initPaths(args.at(0));
    CMagazine magazine;
    // The two strings are joined without a separator, so one of them has to supply it.
    const QString documentError = readDocument(CAppPaths::cachePath() + CVariables::magazineFilename(), &magazine);
    if (!documentError.isEmpty())
        return fail(ctx, command, documentError);
    CContentController::setMagazine(&magazine);
    const QString error = exportRegisteredProject(args.at(1), ctx);
    // The magazine is a local object, so the registration is cleared on success and failure alike;
    // otherwise the controller would be left pointing at a destroyed magazine.
    CContentController::setMagazine(nullptr);
    return error.isEmpty() ? 0 : fail(ctx, command, error);
}

// Prints the whole operation's progress as a percentage, once per change.
class ProgressPrinter
{
public:
    ProgressPrinter(CCacheController *controller, QTextStream &out)
        : m_out(out)
    {
        QObject::connect(controller, &CCacheController::totalSizeChanged, [this](int size) { m_size = size; });
        QObject::connect(controller, &CCacheController::totalPosChanged, [this](int pos) { show(pos); });
    }

    void show(qint64 pos)
    {
        // Until a positive total has been announced there is nothing to divide by, and positions
        // are ignored.
        if (m_size <= 0)
            return;
        // The position is a qint64 so that the multiplication does not overflow: as a 32-bit int,
        // pos * 100 would do so above 21474836. Position 50 of 200 gives 25, and a position beyond
        // the total is held at 100.
        const int percent = int(qBound<qint64>(0, pos * 100 / m_size, 100));
        if (percent == m_percent)
            return;
        m_percent = percent;
        m_out << percent << "%\n";
        // Flushed at once, or the percentages could sit in the stream's buffer until the import is
        // over.
        m_out.flush();
    }

private:
    QTextStream &m_out;
    qint64 m_size = 0;
    // No real percentage is -1, so the first one is printed even when it is 0.
    int m_percent = -1;
};

int packageImport(const QStringList &args, CToolContext &ctx)
{
    const QString command = QStringLiteral("pkg import");
    if (args.isEmpty() || args.size() > 2)
        return fail(ctx, command, QStringLiteral("usage: pkg import PACKAGE [FOLDER]"), 2);
    // value(1) is empty when FOLDER is left out, and the import then goes into the cache path
    // already in force.
    initPaths(args.value(1));
    CCacheController controller;
    ProgressPrinter progress(&controller, ctx.out);
    QString error;
    bool done = false;
    QEventLoop loop;
    PendingOperation *operation = controller.loadCacheFile(QFileInfo(args.first()).absoluteFilePath());
    QObject::connect(operation, &PendingOperation::finished, [&](PendingOperation *finished) {
        error = finished->error();
        done = true;
        loop.quit();
    });
    // quit() does nothing to a loop that is not running yet. If the handler has already run,
    // exec() would wait for a signal that has been and gone, so the flag skips it.
    if (!done)
        loop.exec();
    if (!error.isEmpty())
        return fail(ctx, command, error);
    // The operation can end without an error of its own and still have skipped items. Every one is
    // listed before the command fails, so the user sees them all in one run.
    const QStringList itemErrors = controller.errors();
    for (const QString &itemError : itemErrors)
        ctx.err << command << ": skipped: " << itemError << '\n';
    if (!itemErrors.isEmpty())
        return fail(ctx, command, QStringLiteral("%1 items could not be imported").arg(itemErrors.size()));
    // The package carries no checksum: the document it wrote must read, or the import has failed.
    const QString document = CAppPaths::cachePath() + CVariables::magazineFilename();
    CMagazine magazine;
    // A missing document is not an error: the reading test applies only when the file is there.
    const QString documentError = QFileInfo::exists(document) ? readDocument(document, &magazine) : QString();
    if (!documentError.isEmpty())
        return fail(ctx, command, QStringLiteral("the imported document does not read: ") + documentError);
    ctx.out << "imported into " << CAppPaths::cachePath() << '\n';
    return 0;
}
}

int runPackage(const QStringList &args, CToolContext &ctx)
{
    // With no arguments value(0) is an empty string, which matches no subcommand and ends at the
    // usage text.
    const QString sub = args.value(0);
    if (sub == QLatin1String("list"))
        return packageList(args.mid(1), ctx);
    if (sub == QLatin1String("export"))
        return packageExport(args.mid(1), ctx);
    if (sub == QLatin1String("import"))
        return packageImport(args.mid(1), ctx);
    return fail(ctx, QStringLiteral("pkg"), QStringLiteral("usage: pkg list|export|import ..."), 2);
}

namespace {
// Writes the project that build makes into a fresh root as a package, its document written into the cache
// folder (the caller's temporary one, so no real project cache is touched). The error text, empty on success.
QString writeBuiltPackage(const QString &output, const std::function<void(CMagazine *)> &build, bool media,
                          CToolContext &ctx)
{
    CMagazine magazine;
    magazine.resetMagazine();
    build(&magazine);
    QString error;
    // Media goes into the cache folder before the export runs; the builds that pass false skip
    // this step.
    if (media && !CSampleProject::writeMedia(CAppPaths::cachePath(), &error))
        return QStringLiteral("cannot write the media into %1: %2").arg(CAppPaths::cachePath(), error);
    // The export expects the document on disk as well as the magazine in memory, so it is saved
    // before the project is registered.
    if (!CSaveFile::writeFile(CAppPaths::cachePath() + CVariables::magazineFilename(),
                              CXmlData::generateFileContent(&magazine), &error))
        return error;
    // The early returns all lie above this point, so none of them can leave the local magazine
    // registered.
    CContentController::setMagazine(&magazine);
    error = exportRegisteredProject(QFileInfo(output).absoluteFilePath(), ctx);
    CContentController::setMagazine(nullptr);
    return error;
}

// The four compatibility master pages into the folder.
QString writeCompatibility(const QString &folder, CToolContext &ctx)
{
    // mkpath() also makes missing parents and succeeds when the folder already exists.
    if (!QDir().mkpath(folder))
        return QStringLiteral("cannot make ") + folder;
    for (const CReadyComponents::Compatibility &entry : CReadyComponents::compatibility()) {
        // entry is held by reference, which is enough because the function is called only within
        // this round of the loop.
        const auto build = [&entry](CMagazine *magazine) {
            CReadyComponents::buildCompatibility(magazine, entry.topBar, entry.bottomBar);
        };
        // Every page uses the same document path in the cache folder, so they are built strictly
        // one after another. The first error ends the loop, and packages finished before it are
        // left in place.
        const QString error = writeBuiltPackage(QDir(folder).filePath(entry.fileName), build, false, ctx);
        if (!error.isEmpty())
            return error;
    }
    return QString();
}
}

int runSample(const QStringList &args, CToolContext &ctx)
{
    const QString command = QStringLiteral("sample");
    const QString kind = args.value(0);
    // Declared at function level because the folder must last until the export has read the
    // document and media from it.
    CToolScratchFolder cache;
    if (!cache.isValid())
        return fail(ctx, command, QStringLiteral("cannot make a temporary folder"));
    initPaths(cache.path());
    QString error;
    // The words "compatibility" and "component" count as kinds only when a second argument
    // follows. A single argument is taken as the output path whatever it says, so "sample
    // component" writes the sample project to a file called component.
    if (args.size() == 2 && kind == QLatin1String("compatibility"))
        error = writeCompatibility(args.at(1), ctx);
    else if (args.size() == 2 && kind == QLatin1String("component"))
        error = writeBuiltPackage(args.at(1), &CReadyComponents::buildComponent, false, ctx);
    else if (args.size() == 1)
        error = writeBuiltPackage(args.at(0), &CSampleProject::build, true, ctx);
    else
        return fail(ctx, command, QStringLiteral("usage: sample OUT.oka | compatibility DIR | component OUT.okc"),
                    2);
    return error.isEmpty() ? 0 : fail(ctx, command, error);
}

/*
 * Extends the sample project with a page inside its "Details" page and can turn the result into a
 * package. writePackage() builds the project in memory, writes media and document into a temporary
 * folder and lets the command-line tool pack that folder. Each failing step returns its own error
 * text at once, so a later step runs only on complete input.
 */
#include "cnestedsample.h"

#include "tree/cblock.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "csampleproject.h"
#include "utilities/cvariables.h"
#include "cxmldata.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QMetaEnum>
#include <QTemporaryDir>

void CNestedSample::build(CMagazine *magazine)
{
    CSampleProject::build(magazine);
    for (int i = 0; i < magazine->pageCount(); ++i) {
        CPage *details = magazine->pageAt(i);
        if (details->title() != QLatin1String("Details"))
            continue;
        CPage *notes = details->createPage();
        notes->setTitle(QStringLiteral("Notes"));
        // createChild() takes the kind as text; reading it from the meta-enum keeps it equal to
        // the enumerator's name.
        const QString article =
            QLatin1String(QMetaEnum::fromType<CBlock::DelegateEnum>().valueToKey(CBlock::Article));
        if (auto *text = qobject_cast<CBlock *>(notes->createChild(CEnums::Block, article))) {
            text->setTitle(QStringLiteral("Text"));
            text->setGeometry(QRectF(0.1, 0.1, 0.8, 0.8));
        }
        // Only the first page titled "Details" gets the nested page; without such a page the
        // project stays the plain sample.
        return;
    }
}

QString CNestedSample::writePackage(const QString &package)
{
    // Removed with its contents on every return, so nothing but the package outlives the call.
    QTemporaryDir folder;
    if (!folder.isValid())
        return QStringLiteral("no temporary folder");
    CMagazine magazine;
    magazine.resetMagazine();
    build(&magazine);
    const QString media = folder.path() + QLatin1Char('/');
    if (!CSampleProject::writeMedia(media))
        return QStringLiteral("cannot write the media into ") + media;
    QFile document(media + CVariables::magazineFilename());
    const QByteArray content = CXmlData::generateFileContent(&magazine);
    if (!document.open(QIODevice::WriteOnly) || document.write(content) != content.size())
        return QStringLiteral("cannot write ") + document.fileName();
    // Closing writes out the buffered bytes; the tool is another process and would otherwise read
    // an incomplete document.
    document.close();
    const KestrovaTest::ToolResult tool =
        KestrovaTest::runTool({QStringLiteral("pkg"), QStringLiteral("export"), folder.path(), package});
    return tool.exitCode == 0 ? QString() : QStringLiteral("kestrova-tool pkg export: ") + tool.err;
}

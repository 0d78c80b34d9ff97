/*
 * Makes download managers through a replaceable factory, which setFactory must install before
 * create is called; otherwise create ends the program.
 */
#include "tree/cdownloads.h"

#include <QtGlobal>

CDownloads::CDownloads(QObject *parent)
    : QObject(parent)
{
}

CDownloads::Factory &CDownloads::factory()
{
    // Built on first use, so it is ready even for a call made during static initialisation.
    static Factory installed;
    return installed;
}

void CDownloads::setFactory(Factory replacement)
{
    factory() = std::move(replacement);
}

CDownloads *CDownloads::create(QObject *parent)
{
    if (!factory())
        qFatal("CDownloads::create: no download manager factory is set; CEngineSeams::install sets it, before "
               "any project is made");
    return factory()(parent);
}

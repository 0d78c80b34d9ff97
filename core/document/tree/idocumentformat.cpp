/*
 * Keeps one replaceable factory in a function's static, built at first use and so ready for early
 * callers, and makes each reader through it.
 */
#include "tree/idocumentformat.h"

#include <QtGlobal>

IDocumentFormat::Factory &IDocumentFormat::factory()
{
    static Factory installed;
    return installed;
}

void IDocumentFormat::setFactory(Factory replacement)
{
    factory() = std::move(replacement);
}

IDocumentFormat *IDocumentFormat::create(QObject *parent)
{
    if (!factory())
        qFatal("IDocumentFormat::create: no document format factory is set; CEngineSeams::install sets it, "
               "before any project is made");
    return factory()(parent);
}

// Small helpers the tests of the widget kinds share: a block's settings object and script adaptor by
// type, the design/script value switch, and a project's document as kestrova-tool dumps it.
#pragma once

#include "kinds/cabstractdelegate.h"
#include "tree/cblock.h"
#include "properties/cobjectpropertyselector.h"
#include "tree/cmagazine.h"
#include "adaptors/cscriptadaptor.h"
#include "cxmldata.h"
#include "testmain.h"

#include <QFile>
#include <QTemporaryDir>

namespace KindTest {
template<typename D>
D *delegateOf(CBlock &block)
{
    return qobject_cast<D *>(block.delegate());
}

template<typename D>
D *delegateOf(CBlock *block)
{
    return qobject_cast<D *>(block->delegate());
}

template<typename A>
A *adaptorOf(CBlock &block)
{
    return qobject_cast<A *>(block.delegate()->scriptAdaptor());
}

template<typename A>
A *adaptorOf(CBlock *block)
{
    return qobject_cast<A *>(block->delegate()->scriptAdaptor());
}

inline void setMode(CObjectPropertySelector::PropertyValueType type)
{
    CObjectPropertySelector::instance()->setType(type);
}

// The project's document written to a file and dumped by "kestrova-tool doc dump-xml".
inline KestrovaTest::ToolResult dumpXml(const CMagazine &magazine)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("project.mgp"));
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return {};
    out.write(CXmlData::generateFileContent(&magazine));
    out.close();
    return KestrovaTest::runTool({QStringLiteral("doc"), QStringLiteral("dump-xml"), file});
}
}

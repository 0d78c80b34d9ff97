// The reader of the oldest document layout (formats 9 and 10): pages in "pages", blocks in "blocks",
// a block's kind among its properties and its delegate's settings in "data". Each object's own part
// is read by the one reader of the current layout, from a copy of its element without the others.
#include "cxmldata.h"

#include "blockdata/cblockprocessor.h"
#include "blockdata/cgenericmapmodel.h"
#include "tree/cblock.h"
#include "tree/cmagazine.h"
#include "kinds/cabstractdelegate.h"
#include "tree/cpage.h"
#include "cxmlelementreader.h"

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcXml)

namespace {
const QString kindProperty = QStringLiteral("delegateType");
const QString pdfKind = QStringLiteral("CBlock::Pdf");

// The elements of the legacy layout that hold other objects rather than the object's own part.
bool isStructure(const QString &name)
{
    return name == QLatin1String("pages") || name == QLatin1String("blocks") || name == QLatin1String("data")
        || name == QLatin1String("children");
}

// The element's text with its own part only: structure elements and the skipped ones left out, and
// properties named in skipped left out of its "properties".
QByteArray ownPart(const QDomElement &element, const QStringList &skipped)
{
    QDomDocument document;
    QDomElement copy = document.importNode(element, false).toElement();
    document.appendChild(copy);
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (isStructure(child.tagName()) || skipped.contains(child.tagName()))
            continue;
        QDomElement part = document.importNode(child, true).toElement();
        if (child.tagName() == QLatin1String("properties")) {
            for (const QString &name : skipped) {
                for (QDomElement e = part.firstChildElement(name); !e.isNull(); e = part.firstChildElement(name))
                    part.removeChild(e);
            }
        }
        copy.appendChild(part);
    }
    return document.toByteArray(-1);
}
}

void CXmlData::readGeneratedClassInfo(CAbstractGeneratedClass *object, const QDomElement &element,
                                      const QStringList &skipped) const
{
    if (!object || element.isNull())
        return;
    const QByteArray text = ownPart(element, skipped);
    const std::unique_ptr<CXmlElementReader> xml = openTextReader(text);
    if (xml->readNextStartElement())
        readObjectContent(object, nullptr, xml.get(), element);
}

void CXmlData::readMagazineV10(CMagazine *magazine, const QDomElement *root) const
{
    readGeneratedClassInfo(magazine, *root);
    readPagesV10(magazine, root);
}

void CXmlData::readPagesV10(CPagesContainer *container, const QDomElement *element) const
{
    const QDomElement pages = element->firstChildElement(QStringLiteral("pages"));
    for (QDomElement page = pages.firstChildElement(QStringLiteral("page")); !page.isNull();
         page = page.nextSiblingElement(QStringLiteral("page")))
        readPageV10(container, &page);
}

CPage *CXmlData::readPageV10(CPagesContainer *container, const QDomElement *element) const
{
    CPage *page = container->createPage();
    if (!page)
        return nullptr;
    readGeneratedClassInfo(page, *element);
    readPagesV10(page, element);
    const QDomElement blocks = element->firstChildElement(QStringLiteral("blocks"));
    for (QDomElement block = blocks.firstChildElement(QStringLiteral("block")); !block.isNull();
         block = block.nextSiblingElement(QStringLiteral("block")))
        readBlockV10(page, &block);
    return page;
}

CBlock *CXmlData::readBlockV10(CPage *page, const QDomElement *element) const
{
    const QString kindText = pathText(*element, {QStringLiteral("properties"), kindProperty});
    if (kindText.isEmpty())
        return nullptr;
    // The old PDF block is shown as an image gallery of its pages.
    const bool pdf = kindText == pdfKind;
    const CBlock::DelegateEnum kind = pdf ? CBlock::Gallery : CBlock::strToDelegateType(kindText);
    auto *block = new CBlock(kind, nullptr, nullptr);
    page->insertChild(block, -1);
    // The kind is the one made above: the kind text is not read again as a property (a PDF block
    // would become one, without its pages). Special data is read once the delegate's settings are.
    readGeneratedClassInfo(block, *element, {kindProperty, QStringLiteral("specialData")});
    readBlockDataV10(block, element);
    // A block of no known kind has no delegate: there is nothing its data could be read into.
    if (block->delegate() || kind != CBlock::Invalid) {
        if (kind == CBlock::Gallery)
            readGalleryImagesV9(block, *element);
        readSpecialData(block, element);
    }
    if (pdf)
        setSetting(block->delegate(), "fillMode", QString::number(CEnums::PreserveAspectFit));
    return block;
}

void CXmlData::readGalleryImagesV9(CBlock *gallery, const QDomElement &element) const
{
    // Galleries of format 9 kept their images as lines of the delegate's "imagesList".
    const QDomElement images = element.firstChildElement(QStringLiteral("data"))
                                   .firstChildElement(QStringLiteral("properties"))
                                   .firstChildElement(QStringLiteral("imagesList"));
    if (m_format >= 10 || images.isNull())
        return;
    for (const QString &file : images.text().split(QLatin1Char('\n')))
        gallery->processor()->mapModel()->addData(0.5, 0.5, QString(), QString(), file);
}

void CXmlData::readBlockDataV10(CBlock *block, const QDomElement *element) const
{
    if (CAbstractDelegate *delegate = block->delegate())
        readGeneratedClassInfo(delegate, element->firstChildElement(QStringLiteral("data")));
}

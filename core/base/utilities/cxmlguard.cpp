#include "utilities/cxmlguard.h"

#include <QXmlStreamReader>

CXmlGuard::CXmlGuard(int maxDepth)
    : m_maxDepth(maxDepth)
{
}

bool CXmlGuard::check(QXmlStreamReader *xml)
{
    switch (xml->tokenType()) {
    case QXmlStreamReader::StartElement:
        if (++m_depth > m_maxDepth) {
            xml->raiseError(tooDeepText(m_maxDepth));
            return false;
        }
        break;
    case QXmlStreamReader::EndElement:
        --m_depth;
        break;
    case QXmlStreamReader::DTD:
        // Parameter entities are not listed among the declarations: the text shows them.
        if (!xml->entityDeclarations().isEmpty() || xml->text().contains(QLatin1String("<!ENTITY"))) {
            xml->raiseError(QStringLiteral("Entity declarations are not accepted"));
            return false;
        }
        break;
    default:
        break;
    }
    return true;
}

QString CXmlGuard::tooDeepText(int maxDepth)
{
    return QStringLiteral("Elements nested deeper than %1 levels").arg(maxDepth);
}

bool CXmlGuard::scan(QXmlStreamReader *xml, int maxDepth)
{
    CXmlGuard guard(maxDepth);
    while (!xml->atEnd()) {
        xml->readNext();
        if (!guard.check(xml))
            break;
    }
    return !xml->hasError();
}

bool CXmlGuard::readProlog(QXmlStreamReader *xml)
{
    CXmlGuard guard;
    while (!xml->atEnd()) {
        xml->readNext();
        if (!guard.check(xml))
            return false;
        if (xml->isStartElement())
            return true;
    }
    return false;
}

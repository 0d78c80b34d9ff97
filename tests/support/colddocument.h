// Project documents of older formats for tests, built element by element in the layout the writers of
// that format used: the legacy "pages"/"blocks"/"data" layout for formats 9 and 10, the "children" tree
// from 11 on. Property elements carry the names the test spells out (the names of the document's
// format), and every object gets an "id" numbered from 1 (the root) up, as old writers gave them. The
// result is wrapped by the project's container writer with the format's version byte.
#pragma once

#include <QDomDocument>
#include <QStringList>

class COldDocument
{
public:
    explicit COldDocument(int format);

    int format() const { return m_format; }
    QDomElement root() const { return m_document.documentElement(); }

    // A page of the root or of another page.
    QDomElement addPage(const QDomElement &parent, const QString &title = QString());
    // A block of a page or group. kind is the kind as that format stored it: the text of the
    // "delegateType" property in the legacy layout (such as "CBlock::Gallery"; empty for none), the
    // "creationArguments" attribute after it (such as "Gallery").
    QDomElement addBlock(const QDomElement &parent, const QString &kind, const QString &title = QString());
    QDomElement addGroup(const QDomElement &page, const QString &title = QString());

    // A property of the object, or of the sub-element at path below it (such as {"style"}, {"data"}).
    void setProperty(const QDomElement &object, const QString &name, const QString &value);
    void setProperty(const QDomElement &object, const QStringList &path, const QString &name,
                     const QString &value);
    // A setting of a block's delegate: under "data" in the legacy layout, "delegate" after it.
    void setDelegateProperty(const QDomElement &block, const QString &name, const QString &value);
    // A script rule (its JSON text) appended to the object's rules.
    void addRule(const QDomElement &object, const QString &rule);
    // One item of a block's item list.
    void addPoint(const QDomElement &block, const QString &x, const QString &y, const QString &key,
                  const QString &text, const QString &file);

    // The element at path below parent, made where missing (the first of each name).
    QDomElement element(const QDomElement &parent, const QStringList &path);
    // A new element appended to parent.
    QDomElement appendElement(const QDomElement &parent, const QString &name, const QString &text = QString());

    QByteArray xml() const;
    // The document file: the container with the format's version byte.
    QByteArray file() const;
    bool write(const QString &path) const;

private:
    bool isLegacy() const { return m_format < 11; }
    QDomElement addObject(const QDomElement &parent, const QString &container, const QString &tag,
                          const QString &title);

    QDomDocument m_document;
    int m_format;
    uint m_nextId = 1;
};

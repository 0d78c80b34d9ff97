// Reads the rows of a record-like XML document in one pass, in document order: every element with the
// row tag, at any depth, is a row (the tag is a name, as the document's own element lists take it: "*" is
// no wildcard). Its own attributes and its child nodes are its fields, named as the database converter
// names them: a child by its node name, the second child of the same name "%1_%2" with 1, the third with
// 2; an attribute "%1:%2" with the (numbered) name of its element and its own name, numbered the same
// way. A child's value is the value of its first child node (the "url" attribute for an "enclosure"
// element); text made only of white space is no node. The nesting depth and the text that entities
// expand into are bounded, so a hostile document ends with an error instead of exhausting the stack or
// the memory.
#pragma once

#include "coreglobal.h"
#include "cxmltokens.h"

#include <QHash>
#include <QString>
#include <QVector>

#include <deque>
#include <memory>

class CORE_EXPORT CXmlRowReader
{
public:
    struct Field
    {
        QString name;
        QString value; // null for a node without a value
    };
    using Row = QVector<Field>;

    // Deeper element nesting is refused.
    static constexpr int maxDepth = 1000;
    // The characters entities may add to the text and attribute values beyond the source's own length.
    static constexpr qint64 maxExpansion = 16 * 1024 * 1024;

    // text must outlive the reader. The tokens are read from text unless given (the tokens of text, read
    // elsewhere).
    CXmlRowReader(const QString &text, const QString &rowTag, std::unique_ptr<CXmlTokens> tokens = {});
    ~CXmlRowReader();
    CXmlRowReader(const CXmlRowReader &) = delete;
    CXmlRowReader &operator=(const CXmlRowReader &) = delete;

    // The next row; false at the end of the document or at an error (error() tells which).
    bool next(Row *row);
    // Empty while the document reads well; else what is wrong and where.
    QString error() const { return m_error; }
    // The characters of the text read so far.
    qint64 position() const { return m_reader.characterOffset(); }
    // Reads the whole text without rows: empty when it is a document within the bounds, else the error.
    static QString check(const QString &text);

private:
    // How a field got its name: its node or attribute name, the (numbered) name of the element that
    // holds the attribute (null for a node), the name before numbering and the name.
    struct NameEntry
    {
        QString raw;
        QString owner;
        QString base;
        QString counted;
    };
    struct PendingRow
    {
        Row fields;
        // Made only when the names differ from the last row's: how each field got its name, and the
        // repeats of each name so far.
        QVector<NameEntry> names;
        QHash<QString, int> counts;
        // The names of the last row complete when this one started: a row nested in another may end
        // and change the last row's names while this row still follows them.
        QVector<NameEntry> follows;
        int matched = 0; // fields named as in the followed row, -1 once they differ
        bool complete = false;
    };
    // One open element.
    struct Open
    {
        PendingRow *row = nullptr; // when the element is a row
        PendingRow *valueRow = nullptr; // when it is a child of a row: the row whose field waits for
        int valueField = -1;            // the value of this element's first child node
        bool hasChild = false;
        bool textOpen = false;  // the last child read is text that more text would continue
        bool valueOpen = false; // the waiting field's value is that text
    };

    // The characters the references to the entities the document type declares expand into, counted
    // from the text before it is read (a reference in a comment counts too); an error text beyond the bound.
    static QString checkEntities(const QString &text);
    bool isRowTag(const QStringRef &name) const;
    // Adds a field named after raw (an attribute's name with its element's field name as owner, a
    // node's with a null owner); its index in the row.
    int addField(PendingRow *row, const QStringRef &raw, const QString &owner, const QString &value);
    // A child node of the innermost open element, with its name and value; the text flag tells text,
    // which joins the text read just before it.
    void childNode(const QStringRef &name, const QString &value, bool text);
    void startElement();
    void endElement();
    void fail(const QString &text);
    bool countText(qint64 length);

    std::unique_ptr<CXmlTokens> m_tokens;
    CXmlTokens &m_reader;
    QString m_tag;
    QVector<Open> m_open;
    std::deque<PendingRow> m_pending; // rows in document order, the first one not yet handed out
    QVector<NameEntry> m_template;    // the names of the last row that differed from the one before
    qint64 m_textLeft;
    QString m_error;
};

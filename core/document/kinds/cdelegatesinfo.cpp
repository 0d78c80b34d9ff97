// The lookups of the widget kinds table (the table itself is cdelegatesinfo_kinds.cpp, written by the
// build from kinds/kinds.list).
#include "kinds/cdelegatesinfo.h"

// Filled during static initialization from a table defined in another source file, so kindTable
// and kindCount must be constant-initialized to be readable here.
const QStringList CDelegatesInfo::m_typeNames = CDelegatesInfo::typeNamesGenerator();

CDelegatesInfo::CDelegatesInfo(QObject *parent)
    : QObject(parent)
{
}

QStringList CDelegatesInfo::typeNamesGenerator()
{
    // Empty names are laid down first because the second loop writes by kind value, not by
    // position; each kind must therefore lie between 0 and kindCount - 1.
    QStringList names;
    for (int i = 0; i < kindCount; ++i)
        names.append(QString());
    for (int i = 0; i < kindCount; ++i)
        names[kindTable[i].kind] = QLatin1String(kindTable[i].typeName);
    return names;
}

const QString &CDelegatesInfo::typeToString(int kind)
{
    // The function returns a reference, so the empty text has to outlive the call.
    static const QString empty;
    return kind >= 0 && kind < m_typeNames.size() ? m_typeNames.at(kind) : empty;
}

CBlock::DelegateEnum CDelegatesInfo::stringToType(const QString &text)
{
    if (text == QLatin1String("galleryList"))
        return CBlock::Gallery;
    // "text" is the article's former type string; "table" is the table's own.
    if (text == QLatin1String("text"))
        return CBlock::Article;
    // A name's position equals its kind value, which lets the index be cast directly; the search
    // is case-sensitive.
    const int index = m_typeNames.indexOf(text);
    return index < 0 ? CBlock::Invalid : CBlock::DelegateEnum(index);
}

const CDelegatesInfo::KindRow *CDelegatesInfo::rowOf(int kind)
{
    // Uses the kind as the row number, so the table must stay in enum order without gaps; a
    // misplaced row would give a kind another kind's factory and view.
    return kind >= 0 && kind < kindCount ? &kindTable[kind] : nullptr;
}

QString CDelegatesInfo::qmlFileName(CBlock::DelegateEnum kind)
{
    const KindRow *row = rowOf(kind);
    return row && row->qmlFile ? QString::fromLatin1(row->qmlFile) : QString();
}

bool CDelegatesInfo::hasDelegate(int kind)
{
    const KindRow *row = rowOf(kind);
    return row != nullptr;
}

bool CDelegatesInfo::isShown(int kind)
{
    const KindRow *row = rowOf(kind);
    // The row is tested first, so an unknown kind counts as not shown instead of reading past the
    // table.
    return row && row->display == ShownOnPage;
}

bool CDelegatesInfo::madeWithBlockOnly(int kind)
{
    const KindRow *row = rowOf(kind);
    return row && row->madeWithBlockOnly;
}

CAbstractDelegate *CDelegatesInfo::createDelegate(int kind, QObject *parent)
{
    const KindRow *row = rowOf(kind);
    // Every call makes a new delegate; nothing is cached, and the parent owns the result.
    return row ? row->factory(parent) : nullptr;
}

const char *CDelegatesInfo::className(int kind)
{
    const KindRow *row = rowOf(kind);
    return row ? row->metaObject->className() : nullptr;
}

CDelegatesInfo::QmlRegistrar CDelegatesInfo::qmlRegistrar(int kind)
{
    const KindRow *row = rowOf(kind);
    // Returns the function without calling it: the caller supplies the uri, name and reason.
    return row ? row->registerQmlType : nullptr;
}

void CDelegatesInfo::registerPointerTypes()
{
    // Calls through each row without a null test, so every row needs a registerPointerType
    // function.
    for (int i = 0; i < kindCount; ++i)
        kindTable[i].registerPointerType();
}

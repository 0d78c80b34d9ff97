/*
 * Produces a repeatable series of random property edits on the blocks of the open project and
 * applies them either through undo commands or directly. prepare() must come first: it fixes
 * target, property and value of every edit, and the other methods only replay that list. Objects
 * are held by path and looked up anew on each use. snapshot() reads the touched properties back as
 * text, so the states after different routes can be compared.
 */
#include "cpropertyeditworkload.h"

#include "tree/cblock.h"
#include "cbasepropertycommand.h"
#include "tree/cmagazine.h"
#include "tree/cproject.h"
#include "styles/cstyle.h"
#include "cstylefontpropertycommand.h"
#include "cstylepropertycommand.h"

#include <QRandomGenerator>
#include <QSet>
#include <QVariant>

namespace {
enum class Kind { Integer, Double, Boolean, Colour, Text };

struct Row
{
    CPropertyEditWorkload::Target target;
    const char *name;
    Kind kind;
};

// Rows whose setters change no other row (the style's background media to effect rows are left out: they
// mark items styled).
const Row rows[] = {
    {CPropertyEditWorkload::Target::Object, "title", Kind::Text},
    {CPropertyEditWorkload::Target::Object, "dbFieldNum", Kind::Integer},
    {CPropertyEditWorkload::Target::Object, "textureX", Kind::Double},
    {CPropertyEditWorkload::Target::Style, "pageItemOpacity", Kind::Double},
    {CPropertyEditWorkload::Target::Style, "pageItemBorderWidth", Kind::Integer},
    {CPropertyEditWorkload::Target::Style, "pageItemBorderColor", Kind::Colour},
    {CPropertyEditWorkload::Target::Font, "size", Kind::Integer},
    {CPropertyEditWorkload::Target::Font, "italic", Kind::Boolean},
    {CPropertyEditWorkload::Target::Font, "color", Kind::Colour},
    {CPropertyEditWorkload::Target::Font, "family", Kind::Text},
};

QString valueOf(Kind kind, QRandomGenerator &random)
{
    // Drawn for every kind, even for a colour, which then draws a second number. Changing the
    // number or order of draws changes every later edit of the same seed.
    const quint32 n = random.bounded(1000u);
    switch (kind) {
    case Kind::Integer:
        // From 1 to 40, never 0.
        return QString::number(1 + n % 40);
    case Kind::Double:
        // Eighths from 0 to 0.875, which binary floating point holds exactly, so rounding cannot
        // make a value read back differ: n = 13 gives 0.625.
        return QString::number(0.125 * (n % 8));
    case Kind::Boolean:
        return n % 2 ? QStringLiteral("true") : QStringLiteral("false");
    case Kind::Colour:
        // Padded to six hex digits: 255 becomes #0000ff.
        return QStringLiteral("#%1").arg(random.bounded(0x1000000u), 6, 16, QLatin1Char('0'));
    case Kind::Text:
        return QStringLiteral("Edit %1").arg(n);
    }
    return QString();
}

QStringList blockPaths()
{
    QStringList paths;
    for (const CBase *object : CProject::instance()->magazine()->allItems(CBase::WithPages)) {
        if (qobject_cast<const CBlock *>(object))
            paths.append(object->path());
    }
    return paths;
}
}

CPropertyEditWorkload::CPropertyEditWorkload()
{
    // 0 means no limit, so undoAll() can get back to the state before the first edit.
    m_stack.setUndoLimit(0);
}

void CPropertyEditWorkload::prepare(int count, quint32 seed)
{
    QRandomGenerator random(seed);
    const QStringList paths = blockPaths();
    m_edits.clear();
    // With fewer than two blocks the step to a neighbour below could not find a different one, so
    // the list of edits stays empty.
    if (paths.size() < 2)
        return;
    int previous = -1;
    for (int i = 0; i < count; ++i) {
        int target = int(random.bounded(quint32(paths.size())));
        // Neighbouring edits always name different blocks. With five paths, drawing 4 twice in a
        // row turns the second into 0.
        if (target == previous)
            target = (target + 1) % paths.size();
        previous = target;
        const Row &row = rows[random.bounded(quint32(sizeof(rows) / sizeof(rows[0])))];
        Edit edit{row.target, paths.at(target), -1, valueOf(row.kind, random)};
        // The index stays -1 when the path leads to no object.
        if (CAbstractGeneratedClass *object = targetObject(edit))
            edit.propertyIndex = object->propertyIndexByName(QLatin1String(row.name));
        m_edits.append(edit);
    }
}

CAbstractGeneratedClass *CPropertyEditWorkload::targetObject(const Edit &edit)
{
    CBase *base = CProject::instance()->baseByPath(edit.path);
    // Covers two cases: a path without an object gives null, and an object edit works on the block
    // itself.
    if (!base || edit.target == Target::Object)
        return base;
    // The cast gives both branches the common base class as their type.
    return edit.target == Target::Style ? static_cast<CAbstractGeneratedClass *>(base->style())
                                        : base->style()->font(CStyle::FontBody);
}

CAbstractGeneratedClassCommand *CPropertyEditWorkload::createCommand(const Edit &edit)
{
    const QStringList paths{edit.path};
    switch (edit.target) {
    case Target::Object:
        return new CBasePropertyCommand(paths);
    case Target::Style:
        return new CStylePropertyCommand(paths);
    case Target::Font:
        return new CStyleFontPropertyCommand(paths, CStyle::FontBody);
    }
    // Reached only by a value outside the enumeration.
    return nullptr;
}

void CPropertyEditWorkload::pushAll()
{
    for (const Edit &edit : qAsConst(m_edits)) {
        CAbstractGeneratedClassCommand *command = createCommand(edit);
        // The value must be set before the push, because QUndoStack runs redo() at once when it
        // receives a command. The stack then owns the command.
        command->setPropertyValue(edit.propertyIndex, edit.value);
        m_stack.push(command);
    }
}

void CPropertyEditWorkload::undoAll()
{
    // Undoes the commands one by one from the newest to the oldest, so properties edited several
    // times end at their first value.
    m_stack.setIndex(0);
}

void CPropertyEditWorkload::redoAll()
{
    m_stack.setIndex(m_stack.count());
}

// Makes the same edits in the same order without commands, so undoAll() cannot take them back.
// Edits whose object is missing are skipped.
void CPropertyEditWorkload::applyDirectly() const
{
    for (const Edit &edit : m_edits) {
        if (CAbstractGeneratedClass *object = targetObject(edit))
            object->setProperty(edit.propertyIndex, edit.value);
    }
}

QStringList CPropertyEditWorkload::snapshot() const
{
    QSet<QString> keys;
    QStringList result;
    for (const Edit &edit : m_edits) {
        // Several edits may hit one property; path, target and index together identify it, and it
        // is listed once with its current value.
        const QString key =
            QStringLiteral("%1 %2 %3").arg(edit.path).arg(int(edit.target)).arg(edit.propertyIndex);
        if (keys.contains(key))
            continue;
        keys.insert(key);
        CAbstractGeneratedClass *object = targetObject(edit);
        // A missing object still gets a line, with an empty value.
        const QString value = object ? object->getProperty(edit.propertyIndex) : QString();
        result.append(key + QLatin1Char('=') + value);
    }
    // Sorted, so the result does not depend on the order of the edits.
    result.sort();
    return result;
}

/*
 * Runs the list actions on m_items, a working list split afresh from the delegate's comma-joined
 * text before it is used. The editing actions change a copy and hand it to setItems, which goes
 * through doActionSetArraySep: that one keeps the old list, lets doActionSetArraySilent store the
 * new one and picks the events from the difference. Everything derived from the list is written in
 * writeDerived, after a change or on init.
 */
#include "kinds/vararray/cvararraydelegatescriptadaptor.h"

#include "utilities/cnaturalorder.h"
#include "kinds/vararray/cvararraydelegate.h"
#include "rules/scriptaction.h"

#include <QJsonArray>
#include <QJsonDocument>


#include <algorithm>
#include <limits>

Q_LOGGING_CATEGORY(lcVarArrayAdaptor, "core.scripting.adaptor.delegate")

namespace {
const QString comma = QStringLiteral(",");

bool inRange(int index, const QStringList &items)
{
    return index >= 0 && index < items.size();
}
}

CVarArrayDelegateScriptAdaptor::CVarArrayDelegateScriptAdaptor(CVarArrayDelegate *delegate)
    : CDelegateScriptAdaptor(delegate)
{
    connectActions(staticMetaObject);
    connect(this, &CVarArrayDelegateScriptAdaptor::init, this, &CVarArrayDelegateScriptAdaptor::doInit);
    connect(CObjectPropertySelector::instance(), &CObjectPropertySelector::typeChanged, this,
            &CVarArrayDelegateScriptAdaptor::onPropertySelector);
}

// The cast is unchecked and relies on the constructor, which takes a CVarArrayDelegate and nothing
// else.
CVarArrayDelegate *CVarArrayDelegateScriptAdaptor::variable() const
{
    return static_cast<CVarArrayDelegate *>(delegate());
}

void CVarArrayDelegateScriptAdaptor::readItems()
{
    m_items = variable()->arrayString().split(comma, Qt::KeepEmptyParts, Qt::CaseSensitive);
}

// Items a and b give a,b as the stored form, the two on separate lines as the model and ["a","b"]
// as the JSON. On init withStoredForm is false, because the list has just been read from that
// text.
void CVarArrayDelegateScriptAdaptor::writeDerived(bool withStoredForm)
{
    CVarArrayDelegate *array = variable();
    if (withStoredForm)
        array->setArrayString(m_items.join(comma));
    array->setArrayModel(m_items.join(QLatin1Char('\n')));
    // A JSON array of strings, each encoded (quotes and backslashes escaped).
    const QJsonDocument json(QJsonArray::fromStringList(m_items));
    array->setArrayJson(QString::fromUtf8(json.toJson(QJsonDocument::Compact)));
    array->setArrayLength(m_items.size());
    // value(0) gives an empty text for an empty list, where first() needs at least one item.
    array->setArrayFisrtValue(m_items.value(0));
    array->setArrayLastValue(m_items.isEmpty() ? QString() : m_items.last());
    array->setArrayEmpty(m_items.isEmpty());
    // This must come before the current value is read: index 4 in a list cut to 2 items goes back
    // to 0, and the value is then item 0.
    if (!inRange(array->arrayCurrentIndex(), m_items))
        array->setArrayCurrentIndex(0);
    array->setArrayCurrentValue(m_items.value(array->arrayCurrentIndex()));
}

// The joined text is split again on its way in, so inserting "x,y" after the item a ends as three
// items: a, x and y.
void CVarArrayDelegateScriptAdaptor::setItems(const QStringList &items)
{
    doActionSetArraySep(items.join(comma), comma);
}

void CVarArrayDelegateScriptAdaptor::doActionSetArray(QString array)
{
    beginScriptAction(lcVarArrayAdaptor(), "doActionSetArray", array);
    doActionSetArraySep(array, comma);
}

void CVarArrayDelegateScriptAdaptor::doActionSetArraySep(QString array, QString separator)
{
    beginScriptAction(lcVarArrayAdaptor(), "doActionSetArraySep", array, separator);
    readItems();
    // A copy is needed, since the silent setter replaces m_items with the new list.
    const QStringList before = m_items;
    doActionSetArraySilent(array, separator);
    if (m_items == before)
        return;
    emit eventArrayChanged();
    if (variable()->isArrayEmpty())
        emit eventArrayEmpty();
    else
        emit eventArrayNotEmpty();
    if (m_items.size() != before.size())
        emit eventArrayLengthChanged();
}

void CVarArrayDelegateScriptAdaptor::doActionSetArraySilent(QString array, QString separator)
{
    beginScriptAction(lcVarArrayAdaptor(), "doActionSetArraySilent", array, separator);
    readItems();
    const QStringList items = array.split(separator, Qt::KeepEmptyParts, Qt::CaseSensitive);
    // Lists are compared, not texts: "a;b" with separator ";" equals a stored "a,b", so nothing is
    // written.
    if (items == m_items)
        return;
    m_items = items;
    writeDerived(true);
}

void CVarArrayDelegateScriptAdaptor::addItem(int i, const QString &item)
{
    readItems();
    if (item.isEmpty())
        return;
    QStringList items = m_items;
    // With 3 items, index -5 becomes 0 and index 9 becomes 3, which is the place behind the last
    // item.
    items.insert(qBound(0, i, int(items.size())), item);
    setItems(items);
    emit eventArrayAdded();
}

// The largest int is cut down to the list's size in addItem, so the item lands at the end whatever
// the length.
void CVarArrayDelegateScriptAdaptor::doActionAppend(QString item)
{
    beginScriptAction(lcVarArrayAdaptor(), "doActionAppend", item);
    addItem(std::numeric_limits<int>::max(), item);
}

void CVarArrayDelegateScriptAdaptor::doActionPrepend(QString item)
{
    beginScriptAction(lcVarArrayAdaptor(), "doActionPrepend", item);
    addItem(0, item);
}

void CVarArrayDelegateScriptAdaptor::doActionInsert(int i, QString item)
{
    beginScriptAction(lcVarArrayAdaptor(), "doActionInsert", i, item);
    addItem(i, item);
}

// Moving 0 to 2 turns a,b,c into b,c,a. Equal positions leave the list as it was, and then no
// event is raised.
void CVarArrayDelegateScriptAdaptor::doActionMove(int from, int to)
{
    beginScriptAction(lcVarArrayAdaptor(), "doActionMove", from, to);
    readItems();
    if (!inRange(from, m_items) || !inRange(to, m_items))
        return;
    QStringList items = m_items;
    items.move(from, to);
    setItems(items);
}

void CVarArrayDelegateScriptAdaptor::doActionRemove(int position)
{
    beginScriptAction(lcVarArrayAdaptor(), "doActionRemove", position);
    readItems();
    if (!inRange(position, m_items))
        return;
    QStringList items = m_items;
    items.removeAt(position);
    setItems(items);
    // Comes after the change events, which setItems has raised by now.
    emit eventArrayRemoved();
}

// Texts are compared character by character, so 9,10,a,B becomes 10,9,B,a. A list already in order
// raises no event.
void CVarArrayDelegateScriptAdaptor::doActionSort()
{
    beginScriptAction(lcVarArrayAdaptor(), "doActionSort");
    readItems();
    if (m_items.isEmpty())
        return;
    QStringList items = m_items;
    items.sort(Qt::CaseSensitive);
    setItems(items);
}

// Here 10,9 becomes 9,10, while doActionSort puts 10 first because "1" comes before "9".
void CVarArrayDelegateScriptAdaptor::doActionSortNumeric()
{
    beginScriptAction(lcVarArrayAdaptor(), "doActionSortNumeric");
    readItems();
    QStringList items = m_items;
    CNaturalOrder::sort(&items);
    setItems(items);
}

// Length 4 turns a,b into a,b and two empty items, stored as "a,b,,"; length 1 leaves a.
void CVarArrayDelegateScriptAdaptor::doActionResize(int newLength)
{
    beginScriptAction(lcVarArrayAdaptor(), "doActionResize", newLength);
    readItems();
    const int length = qMax(newLength, 0);
    QStringList items = m_items;
    while (items.size() < length)
        items.append(QString());
    while (items.size() > length)
        items.removeLast();
    setItems(items);
}

void CVarArrayDelegateScriptAdaptor::doActionSetIndex(int index)
{
    beginScriptAction(lcVarArrayAdaptor(), "doActionSetIndex", index);
    readItems();
    if (!inRange(index, m_items) || index == variable()->arrayCurrentIndex())
        return;
    variable()->setArrayCurrentIndex(index);
    // The list is unchanged, so only the current item follows the new index.
    variable()->setArrayCurrentValue(m_items.at(index));
    // An equal list passes through without a write or an event, so eventArrayIndex is the one
    // event of this action.
    setItems(m_items);
    emit eventArrayIndex();
}

// Other types of the selector leave the derived values as they are.
void CVarArrayDelegateScriptAdaptor::onPropertySelector()
{
    if (CObjectPropertySelector::instance()->type() == CObjectPropertySelector::ScriptValue)
        doInit();
}

void CVarArrayDelegateScriptAdaptor::doInit()
{
    qCDebug(lcVarArrayAdaptor) << "doInit()" << variable()->arrayString() << variable()->arrayCurrentIndex();
    readItems();
    writeDerived(false);
}

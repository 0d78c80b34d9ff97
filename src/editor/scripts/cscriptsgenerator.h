// Turns one rule of the scripts table into QML and JavaScript that does the same by hand: a Connections
// element on the source's script adaptor whose handler calls the target's action or sets its property,
// with the rule's condition, repeat timer and script-code arguments written out. It only makes text; it
// never runs it nor changes the rule. Texts of the project (text constants, object titles) are written as
// JavaScript string literals, constants of numeric and truth-value places bare (as a document stores them,
// they are text), names of script-code functions as identifiers; every template is filled in one pass, so
// inserted text is never read as a placeholder.
#pragma once

#include "properties/cenums.h"

#include <QMap>
#include <QString>

class CScriptEntry;
class CScriptsModel;
class QModelIndex;

class CScriptsGenerator
{
public:
    CScriptsGenerator(const CScriptsModel *model, int row);

    // The code of the rule at the cell's row of a scripts model; empty (and a warning) otherwise.
    static QString generateConnection(const QModelIndex &index);
    // The default script code of an argument: a function returning the argument's current value.
    static QString argumentFunctionCode(const CScriptsModel *model, const CScriptEntry *entry, int index);

    QString generateConnectionCode();
    // The argument as a JavaScript expression; empty (and a warning) for kinds that have none.
    QString jsCodeForArgument(const CScriptEntry *entry, int index) const;
    // "document", the object by title below it, and the sub-object; empty (and a warning) for no object.
    QString objectGetter(unsigned int id, CEnums::SubObject subObject) const;
    QString propertyGetter(unsigned int id, CEnums::SubObject subObject, const QString &propertyName) const;
    QString actionCallCode(const CScriptEntry *entry) const;
    // "if (...)" for the rule's condition; empty when the operator is empty.
    QString conditionCode(const CScriptEntry *entry) const;
    // The functions of the multi-line script-code arguments, to go before the Connections element; also
    // fills the expressions that stand for those arguments in the handler.
    QString argumentFunctions(const CScriptEntry *entry);

private:
    const CScriptsModel *m_model;
    int m_row;
    QMap<int, QString> m_argumentCode;
};

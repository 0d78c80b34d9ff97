// Gives one document object a whole style (paste style, the page's blocks style, the project's default)
// and, by scope, resets the own styles of the objects below it so that they inherit it. Private copies of
// every style it touches let undo put each one back exactly.
#pragma once

#include "cundocommand.h"

#include <QVector>

class CBase;
class CStyle;

class CStyleSetCommand : public CUndoCommand
{
public:
    enum Scope { ObjectOnly = 0, PageBlocks = 1, ObjectAndBelow = 2 };

    ~CStyleSetCommand() override;

    // The command has no text; the caller sets it. A null style resets the object's style.
    static CStyleSetCommand *create(const QString &path, const CStyle *style, int scope, bool copyFlag,
                                    QUndoCommand *parent = nullptr);

    QString path() const { return m_path; }
    int scope() const { return m_scope; }
    int savedStyleCount() const { return m_oldStyles.size(); }

protected:
    void undoImplementation() override;
    void redoImplementation() override;

private:
    CStyleSetCommand(const QString &path, int scope, QUndoCommand *parent);

    static CStyle *privateCopy(const CStyle *style, bool copyFlag);
    void saveStyles();
    void saveStylesOfPage(CBase *base);
    // The objects whose styles follow the object's own in the saved list, in walk order.
    QVector<CBase *> objectsBelow(CBase *base) const;
    CBase *target(const char *operation) const;

    QString m_path;
    int m_scope;
    CStyle *m_newStyle = nullptr;
    QVector<CStyle *> m_oldStyles;
};

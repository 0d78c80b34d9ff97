#include "cstylesetcommand.h"

#include "tree/cblock.h"
#include "tree/cpage.h"
#include "tree/cproject.h"
#include "styles/cstyle.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcStyleSet, "editor.editing")

CStyleSetCommand::CStyleSetCommand(const QString &path, int scope, QUndoCommand *parent)
    : CUndoCommand(parent)
    , m_path(path)
    , m_scope(scope)
{
}

CStyleSetCommand::~CStyleSetCommand()
{
    if (m_newStyle)
        m_newStyle->deleteLater();
    for (CStyle *style : qAsConst(m_oldStyles))
        style->deleteLater();
}

CStyleSetCommand *CStyleSetCommand::create(const QString &path, const CStyle *style, int scope, bool copyFlag,
                                           QUndoCommand *parent)
{
    auto *command = new CStyleSetCommand(path, scope, parent);
    command->m_newStyle = style ? privateCopy(style, copyFlag) : nullptr;
    command->saveStyles();
    return command;
}

CStyle *CStyleSetCommand::privateCopy(const CStyle *style, bool copyFlag)
{
    auto *copy = new CStyle(CEnums::InvalidObject, nullptr);
    copy->copy(style, copyFlag);
    return copy;
}

void CStyleSetCommand::saveStyles()
{
    CBase *base = CProject::instance() ? CProject::instance()->baseByPath(m_path) : nullptr;
    if (m_scope == PageBlocks) {
        saveStylesOfPage(base);
        return;
    }
    if (!base)
        return;
    m_oldStyles.append(privateCopy(base->style(), true));
    if (m_scope == ObjectAndBelow) {
        for (CBase *below : objectsBelow(base))
            m_oldStyles.append(privateCopy(below->style(), true));
    }
}

void CStyleSetCommand::saveStylesOfPage(CBase *base)
{
    if (!qobject_cast<CPage *>(base)) {
        // Nothing is saved, so redo and undo leave the object alone too (they never read past the copies).
        qCWarning(lcStyleSet).noquote() << Q_FUNC_INFO << QString(QStringLiteral("Expected page at ") + m_path);
        return;
    }
    m_oldStyles.append(privateCopy(base->style(), true));
    for (CBase *block : objectsBelow(base))
        m_oldStyles.append(privateCopy(block->style(), true));
}

QVector<CBase *> CStyleSetCommand::objectsBelow(CBase *base) const
{
    QVector<CBase *> result;
    if (m_scope == PageBlocks) {
        auto *page = static_cast<CPage *>(base);
        for (int i = 0; i < page->blocksCount(); ++i) {
            if (CBlock *block = page->blockAt(i))
                result.append(block);
        }
    } else if (m_scope == ObjectAndBelow) {
        for (CBase *below : base->allItemsVar(CBase::WithPages))
            result.append(below);
    }
    return result;
}

CBase *CStyleSetCommand::target(const char *operation) const
{
    CBase *base = CProject::instance() ? CProject::instance()->baseByPath(m_path) : nullptr;
    if (!base)
        qCWarning(lcStyleSet).noquote() << operation << "no base for path" << m_path;
    return base;
}

void CStyleSetCommand::redoImplementation()
{
    CBase *base = target(Q_FUNC_INFO);
    if (!base || m_oldStyles.isEmpty())
        return;
    base->style()->copy(m_newStyle, true);
    if (m_scope == ObjectOnly)
        return;
    for (CBase *below : objectsBelow(base))
        below->style()->reset();
}

void CStyleSetCommand::undoImplementation()
{
    CBase *base = target(Q_FUNC_INFO);
    if (!base || m_oldStyles.isEmpty())
        return;
    base->style()->copy(m_oldStyles.constFirst(), true);
    if (m_scope == ObjectOnly)
        return;
    const QVector<CBase *> below = objectsBelow(base);
    for (int i = 0; i < below.size() && i + 1 < m_oldStyles.size(); ++i)
        below.at(i)->style()->copy(m_oldStyles.at(i + 1), true);
}

#include "adaptors/cblockgroupscriptadaptor.h"

#include "tree/cblockgroup.h"
#include "rules/scriptaction.h"

namespace {
// Not Q_LOGGING_CATEGORY: the constructor switches its debug lines off.
QLoggingCategory &lcGroupAdaptor()
{
    static QLoggingCategory category("core.scripting.adaptor.group");
    return category;
}
}

CBlockGroupScriptAdaptor::CBlockGroupScriptAdaptor(CBlockGroup *group)
    : CPageItemScriptAdaptor(group)
    , m_group(group)
{
    lcGroupAdaptor().setEnabled(QtDebugMsg, false);
    connectActions(staticMetaObject);
}

CGeneratedClass *CBlockGroupScriptAdaptor::base() const
{
    return m_group;
}

// Each slot does only the common steps; the group's scene scrolls and pages.
void CBlockGroupScriptAdaptor::doActionScrollToWidget(int widgetNum)
{
    beginScriptAction(lcGroupAdaptor(), "doActionScrollToWidget", widgetNum);
}

void CBlockGroupScriptAdaptor::doActionScrollToWidgetName(const QString &widgetName)
{
    beginScriptAction(lcGroupAdaptor(), "doActionScrollToWidgetName", widgetName);
}

void CBlockGroupScriptAdaptor::doActionScrollToPos(double xPos, double yPos)
{
    beginScriptAction(lcGroupAdaptor(), "doActionScrollToPos", xPos, yPos);
}

void CBlockGroupScriptAdaptor::doActionScrollToTop()
{
    beginScriptAction(lcGroupAdaptor(), "doActionScrollToTop");
}

void CBlockGroupScriptAdaptor::doActionScrollToBottom()
{
    beginScriptAction(lcGroupAdaptor(), "doActionScrollToBottom");
}

void CBlockGroupScriptAdaptor::doActionScrollToLeft()
{
    beginScriptAction(lcGroupAdaptor(), "doActionScrollToLeft");
}

void CBlockGroupScriptAdaptor::doActionScrollToRight()
{
    beginScriptAction(lcGroupAdaptor(), "doActionScrollToRight");
}

void CBlockGroupScriptAdaptor::doActionDisableVScroll()
{
    beginScriptAction(lcGroupAdaptor(), "doActionDisableVScroll");
}

void CBlockGroupScriptAdaptor::doActionDisableHScroll()
{
    beginScriptAction(lcGroupAdaptor(), "doActionDisableHScroll");
}

void CBlockGroupScriptAdaptor::doActionEnableVScroll()
{
    beginScriptAction(lcGroupAdaptor(), "doActionEnableVScroll");
}

void CBlockGroupScriptAdaptor::doActionEnableHScroll()
{
    beginScriptAction(lcGroupAdaptor(), "doActionEnableHScroll");
}

void CBlockGroupScriptAdaptor::doActionGroupNext()
{
    beginScriptAction(lcGroupAdaptor(), "doActionGroupNext");
}

void CBlockGroupScriptAdaptor::doActionGroupPrev()
{
    beginScriptAction(lcGroupAdaptor(), "doActionGroupPrev");
}

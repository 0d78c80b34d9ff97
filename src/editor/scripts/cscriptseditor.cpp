#include "cscriptseditor.h"

#include "cbase.h"

CScriptsEditor::CScriptsEditor(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("scriptsEditor"));
}

void CScriptsEditor::setBase(CBase *base)
{
    m_base = base;
}

void CScriptsEditor::addScript()
{
}

void CScriptsEditor::removeScript()
{
}

void CScriptsEditor::duplicateScript()
{
}

void CScriptsEditor::runCurrentScript()
{
}

void CScriptsEditor::copyScriptToClipboard()
{
}

void CScriptsEditor::on_showAll_toggled(bool)
{
}

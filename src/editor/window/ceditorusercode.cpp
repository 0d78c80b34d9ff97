// The window's user code, ready-made rules, view markers and custom components.
#include "ceditorusercode.h"

#include "adaptors/cscriptadaptor.h"
#include "ceditordataprocessor.h"
#include "cobjectimportermodule.h"
#include "cqmleditor.h"
#include "cscriptseditor.h"
#include "cscriptsmodel.h"
#include "ieditor.h"
#include "styles/cstyle.h"
#include "tree/cmagazine.h"
#include "tree/cpageitem.h"
#include "tree/cproject.h"
#include "utilities/cappaths.h"
#include "utilities/cvariables.h"
#include "ui_ceditor.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTimer>

#include <array>

namespace {
// The event every ready-made rule reacts to.
const QString pressEvent = QStringLiteral("eventItemPressed");

// A ready-made rule of "On Press": the entry's object name, the target's action and its constant
// arguments. The empty action leaves its choice to the user in the scripts table.
struct ReadyRule
{
    const char *entry;
    const char *action;
    QVariantList arguments;
};

const ReadyRule *readyRuleFor(const QString &entry)
{
    static const std::array<ReadyRule, 4> rules = {{
        {"expand", "actionExpand", {}},
        {"shrink", "actionShrink", {}},
        {"fadeout", "actionSetOpacity", {0}},
        {"more", "", {}},
    }};
    for (const ReadyRule &rule : rules) {
        if (entry == QLatin1String(rule.entry))
            return &rule;
    }
    return nullptr;
}

// The style rows that make a page item look styled in the view.
constexpr int firstStyledRow = 9;
constexpr int lastStyledRow = 29;

using StyledRows = std::array<QString, lastStyledRow - firstStyledRow + 1>;

StyledRows styledRows(CStyle *style)
{
    StyledRows rows;
    for (int row = firstStyledRow; row <= lastStyledRow; ++row)
        rows[size_t(row - firstStyledRow)] = style->getProperty(row);
    return rows;
}

// Some row holds a value of the item's own that the project style does not have.
bool isStyled(CStyle *style, const StyledRows &project)
{
    for (int row = firstStyledRow; row <= lastStyledRow; ++row) {
        const QString value = style->getProperty(row);
        if (value != CStyle::inheritedValue && value != project[size_t(row - firstStyledRow)])
            return true;
    }
    return false;
}

// The target ids of the rules of the object that run an animation.
void collectAnimatedTargets(const CBase *object, QSet<uint> &targets)
{
    const CScriptAdaptor *adaptor = object->scriptAdaptor();
    if (!adaptor)
        return;
    for (const CScriptEntry &entry : adaptor->entries()) {
        if (entry.animationType() != -2)
            targets.insert(entry.target().id());
    }
}

// The component files of a folder: base names (the file name less its extension) with their files.
QList<std::pair<QString, QString>> componentsIn(const QString &folder)
{
    const QString extension = CVariables::componentFileExtension();
    QList<std::pair<QString, QString>> components;
    const QFileInfoList files = QDir(folder).entryInfoList({QLatin1Char('*') + extension}, QDir::Files,
                                                           QDir::Name);
    for (const QFileInfo &file : files) {
        const QString name = file.fileName().chopped(extension.size());
        if (file.suffix() == QLatin1String("okc") && !name.isEmpty())
            components.append({name, folder + name + extension});
    }
    return components;
}
}

CEditorUserCode::CEditorUserCode(IEditor *host, Ui::CEditor *form, CObjectImporterModule *importer,
                                 QObject *parent)
    : QObject(parent)
    , m_host(host)
    , m_form(form)
    , m_importer(importer)
{
}

// The editors are the bottom panel's own children (its layout holds them).
CQmlEditor *CEditorUserCode::qmlEditor() const
{
    return m_form->frameActionsEditor->findChild<CQmlEditor *>(QString(), Qt::FindDirectChildrenOnly);
}

CScriptsEditor *CEditorUserCode::scriptsEditor() const
{
    return m_form->frameActionsEditor->findChild<CScriptsEditor *>(QString(), Qt::FindDirectChildrenOnly);
}

void CEditorUserCode::enableCodeButtons(bool hasCode)
{
    m_form->buttonQmlNew->setEnabled(!hasCode);
    for (QToolButton *button : {m_form->buttonQmlRun, m_form->buttonQmlDelete, m_form->buttonQmlClearLog})
        button->setEnabled(hasCode);
}

void CEditorUserCode::showCode()
{
    CQmlEditor *editor = qmlEditor();
    if (!editor)
        return;
    CBase *base = m_host->currentBase();
    const QString userQml = base ? base->userQml() : QString();
    const bool hasCode = !userQml.isEmpty();
    editor->setCodeAreaVisible(hasCode);
    if (hasCode)
        editor->setFileName(userQml, base->path());
    else
        editor->setFileName(QString(), QString());
    enableCodeButtons(hasCode);
    QToolButton *newCode = m_form->buttonQmlNew;
    newCode->setToolTip(QCoreApplication::translate("CEditor", "Add new code"));
    const CBlock *block = m_host->currentBlock();
    if (block && block->delegateType() > CBlock::Component) {
        newCode->setToolTip(QCoreApplication::translate("CEditor", "Code is not allowed for this type"));
        newCode->setEnabled(false);
    }
}

void CEditorUserCode::addCode()
{
    CQmlEditor *editor = qmlEditor();
    CBase *base = m_host->currentBase();
    if (!editor || !base)
        return;
    editor->setCodeAreaVisible(true);
    enableCodeButtons(true);
    editor->setFileName(base->userQml(), base->path());
}

void CEditorUserCode::removeCode()
{
    CBase *base = m_host->currentBase();
    if (!base)
        return;
    base->setUserQml(QString());
    showCode();
}

void CEditorUserCode::runCode()
{
    if (CQmlEditor *editor = qmlEditor())
        editor->saveAndRun();
}

void CEditorUserCode::codeSaved(const QObject *origin, const QString &fileName)
{
    CQmlEditor *editor = qmlEditor();
    if (!editor || origin != editor)
        return;
    if (QFileInfo(fileName).size() < 2) {
        if (CBase *base = m_host->currentBase())
            base->setUserQml(QString());
        return;
    }
    m_host->dataProcessor()->cacheFiles(CEditorDataProcessor::QueriedUserQml, {editor->basePath()},
                                        {fileName});
}

void CEditorUserCode::insertRule()
{
    m_form->buttonOpenActions->setChecked(true);
    if (CScriptsEditor *editor = scriptsEditor())
        QTimer::singleShot(10, editor, &CScriptsEditor::addScript);
}

void CEditorUserCode::insertReadyRule(const QString &entry)
{
    const ReadyRule *rule = readyRuleFor(entry);
    if (!scriptsEditor()) {
        m_form->buttonOpenActions->setChecked(true);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 500);
    }
    m_form->buttonOpenActions->setChecked(true);
    CScriptsEditor *editor = scriptsEditor();
    if (!rule || !editor)
        return;
    CScriptsModel *model = editor->model();
    const QString action = QLatin1String(rule->action);
    for (const QString &path : m_host->selectedPaths()) {
        const auto *block = qobject_cast<const CBlock *>(m_host->project()->baseByPath(path));
        if (!block)
            break;
        model->removeFastAction(block, pressEvent, block, action);
        model->addAction(block, pressEvent, block, action, rule->arguments);
    }
}

void CEditorUserCode::updateMarkers()
{
    CMagazine *magazine = m_host->magazine();
    QSet<uint> animatedTargets;
    collectAnimatedTargets(magazine, animatedTargets);
    for (const CBase *object : magazine->allItems(CBase::WithPages))
        collectAnimatedTargets(object, animatedTargets);
    const StyledRows project = styledRows(magazine->style());
    for (CBase *object : magazine->allItemsVar(CBase::WithPages)) {
        auto *item = qobject_cast<CPageItem *>(object);
        if (!item)
            continue;
        item->setIsHaveScripts(animatedTargets.contains(item->id()));
        item->setIsStyled(isStyled(item->style(), project));
    }
}

void CEditorUserCode::updateComponentsMenu()
{
    QMenu *menu = m_form->menuCustom;
    menu->clear();
    connect(menu->addAction(QCoreApplication::translate("CEditor", "Create new...")), &QAction::triggered,
            this, &CEditorUserCode::newComponentWanted);
    menu->addSeparator();
    QList<std::pair<QString, QString>> components = componentsIn(CAppPaths::appDataPath());
    QSet<QString> names;
    for (const auto &component : qAsConst(components))
        names.insert(component.first);
    const QString resources = CAppPaths::resourcesPath();
    const QList<std::pair<QString, QString>> builtIn =
        resources.isEmpty() ? QList<std::pair<QString, QString>>()
                            : componentsIn(resources + QStringLiteral("custom/"));
    for (const auto &component : builtIn) {
        if (!names.contains(component.first))
            components.append(component);
    }
    for (const auto &component : qAsConst(components)) {
        const QString file = component.second;
        connect(menu->addAction(component.first), &QAction::triggered, m_importer,
                [this, file]() { m_importer->importFromFile(file); });
    }
}

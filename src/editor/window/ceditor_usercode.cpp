// The main window's user code and ready-made rules: the QML code buttons and how a saved QML file becomes
// the current object's user QML, rules added through the scripts editor with one click, the markers that
// tell the view which page items have animated rules or a style of their own, and the custom components
// menu of the application data folder and the resources.
#include "ceditor.h"

#include "utilities/cappaths.h"
#include "tree/cmagazine.h"
#include "cobjectimportermodule.h"
#include "tree/cpageitem.h"
#include "tree/cproject.h"
#include "cqmleditor.h"
#include "adaptors/cscriptadaptor.h"
#include "cscriptseditor.h"
#include "cscriptsmodel.h"
#include "styles/cstyle.h"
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

void CEditor::setQmlFileName()
{
    if (!m_qmlEditor)
        return;
    Ui::CEditor *ui = m_ui;
    const QString userQml = currentBase() ? currentBase()->userQml() : QString();
    const bool hasCode = !userQml.isEmpty();
    m_qmlEditor->setCodeAreaVisible(hasCode);
    if (hasCode)
        m_qmlEditor->setFileName(userQml, currentBase()->path());
    else
        m_qmlEditor->setFileName(QString(), QString());
    ui->buttonQmlNew->setEnabled(!hasCode);
    for (QToolButton *button : {ui->buttonQmlRun, ui->buttonQmlDelete, ui->buttonQmlClearLog})
        button->setEnabled(hasCode);
    ui->buttonQmlNew->setToolTip(tr("Add new code"));
    if (currentBlock() && currentBlock()->delegateType() > CBlock::Component) {
        ui->buttonQmlNew->setToolTip(tr("Code is not allowed for this type"));
        ui->buttonQmlNew->setEnabled(false);
    }
}

void CEditor::on_buttonQmlNew_clicked()
{
    if (!m_qmlEditor || !currentBase())
        return;
    Ui::CEditor *ui = m_ui;
    m_qmlEditor->setCodeAreaVisible(true);
    ui->buttonQmlNew->setEnabled(false);
    for (QToolButton *button : {ui->buttonQmlRun, ui->buttonQmlDelete, ui->buttonQmlClearLog})
        button->setEnabled(true);
    m_qmlEditor->setFileName(currentBase()->userQml(), currentBase()->path());
}

// Removing code bypasses the undo stack.
void CEditor::on_buttonQmlDelete_clicked()
{
    if (!currentBase())
        return;
    currentBase()->setUserQml(QString());
    setQmlFileName();
}

void CEditor::on_buttonQmlRun_clicked()
{
    if (m_qmlEditor)
        m_qmlEditor->saveAndRun();
}

// Only the QML editor's own saves count. A file of 0 or 1 byte removes the code (no undo step); any other
// is cached for the object the editor shows, and the data processor makes it that object's user QML.
void CEditor::whenQmlEditorSaved(const QString &fileName)
{
    if (!m_qmlEditor || sender() != m_qmlEditor)
        return;
    if (QFileInfo(fileName).size() < 2) {
        if (currentBase())
            currentBase()->setUserQml(QString());
        return;
    }
    m_dataProcessor->cacheFiles(CEditorDataProcessor::QueriedUserQml, {m_qmlEditor->basePath()}, {fileName});
}

void CEditor::insertAction()
{
    m_ui->buttonOpenActions->setChecked(true);
    if (m_scriptsEditor)
        QTimer::singleShot(10, m_scriptsEditor, &CScriptsEditor::addScript);
}

// The rule goes to each selected block in turn, up to the first path that names no block; a block's
// earlier rule of the same kind is removed first, so repeating the entry keeps one rule.
void CEditor::insertCustomAction()
{
    const ReadyRule *rule = sender() ? readyRuleFor(sender()->objectName()) : nullptr;
    if (!m_scriptsEditor) {
        m_ui->buttonOpenActions->setChecked(true);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 500);
    }
    m_ui->buttonOpenActions->setChecked(true);
    if (!rule || !m_scriptsEditor)
        return;
    CScriptsModel *model = m_scriptsEditor->model();
    const QString action = QLatin1String(rule->action);
    for (const QString &path : selectedPaths()) {
        const auto *block = qobject_cast<const CBlock *>(m_project->baseByPath(path));
        if (!block)
            break;
        model->removeFastAction(block, pressEvent, block, action);
        model->addAction(block, pressEvent, block, action, rule->arguments);
    }
}

// The markers are the view's, outside the document's undo.
void CEditor::updateEasyBlocks()
{
    QSet<uint> animatedTargets;
    collectAnimatedTargets(m_magazine, animatedTargets);
    for (const CBase *object : m_magazine->allItems(CBase::WithPages))
        collectAnimatedTargets(object, animatedTargets);
    const StyledRows project = styledRows(m_magazine->style());
    for (CBase *object : m_magazine->allItemsVar(CBase::WithPages)) {
        auto *item = qobject_cast<CPageItem *>(object);
        if (!item)
            continue;
        item->setIsHaveScripts(animatedTargets.contains(item->id()));
        item->setIsStyled(isStyled(item->style(), project));
    }
}

// The user's components first; a built-in one of the same name is hidden by it.
void CEditor::updateCustomMenu()
{
    QMenu *menu = m_ui->menuCustom;
    menu->clear();
    connect(menu->addAction(tr("Create new...")), &QAction::triggered, this, &CEditor::addCustomDelegate);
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
        connect(menu->addAction(component.first), &QAction::triggered, m_importerModule,
                [this, file]() { m_importerModule->importFromFile(file); });
    }
}

/*
 * Runs the dialog that lists script rules in a table and shows the selected one in a tabbed pane.
 * The table displays the filter model while the pane reads the scripts model, so indexes are
 * mapped between the two. A selection change reaches setActiveIndex, which stores the proxy index
 * together with the source row and lets updateRowDetails fill the pane. User edits go through
 * writeCurrentRow to the model, and its dataChanged signal refreshes the pane. Values set by code
 * are marked as programmatic, so that the widget slots do not write them back.
 */
#include "cscriptseditor.h"
#include "ui_cscriptseditor.h"

#include "ccomboboxdelegate.h"
#include "ccontentcontroller.h"
#include "ceditorhooks.h"
#include "ceditorutils.h"
#include "cintrospection.h"
#include "tree/cmagazine.h"
#include "cmenudelegate.h"
#include "tree/cproject.h"
#include "cscriptargumenteditor.h"
#include "cscriptsfiltermodel.h"
#include "cscriptsgenerator.h"
#include "cscriptsmodel.h"
#include "csmartdelegate.h"
#include "cundocommand.h"
#include "scriptutils.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTabBar>
#include <QTimer>

Q_LOGGING_CATEGORY(lcScriptsEditor, "editor.scripting.editor")

namespace {

// The values are page positions in dataWidget and its tab bar, so they must follow the order of
// the pages in the form.
enum Tab { ArgumentsTab = 0, ConditionTab = 1, AnimationTab = 2, RepeatsTab = 3 };

// A condition takes exactly three arguments: left side, operator and right side.
constexpr int argumentEditorCount = 3;

} // namespace

CScriptsEditor::CScriptsEditor(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::CScriptsEditor)
    , m_model(new CScriptsModel(this))
    , m_filter(new CScriptsFilterModel(this))
{
    // The category accessor returns a const reference, hence the cast. The setting holds for the
    // whole process, not just for this dialog.
    const_cast<QLoggingCategory &>(lcScriptsEditor()).setEnabled(QtDebugMsg, true);
    if (CProject *project = CProject::instance())
        m_model->setMagazine(project->magazine());
    connect(m_model, &CScriptsModel::execCommand, this, &CScriptsEditor::execCommand);
    connect(m_model, &CScriptsModel::dataChanged, this, &CScriptsEditor::whenModelDataChanged);
    m_filter->setScriptsModel(m_model);
    m_filter->sort(0, Qt::AscendingOrder);
    // The filter's signals are used, not the model's, because m_currentIndex is a proxy index and
    // goes stale when the proxy is reset or sorted again.
    connect(m_filter, &QAbstractItemModel::modelReset, this, &CScriptsEditor::whenModelResetted);
    connect(m_filter, &QAbstractItemModel::layoutChanged, this, &CScriptsEditor::whenModelLayoutChanged);

    // setupUi also connects the slots named after widgets, such as on_showAll_toggled. Renaming
    // the widget or the slot breaks that link without a compile error.
    ui->setupUi(this);
    setupTable();

    createArgumentEditors(ui->dataArguments, false, m_argumentEditors);
    createArgumentEditors(ui->dataArguments_2, true, m_conditionEditors);

    // Negative types carry no duration: the duration box is disabled for both -2 and -1. The
    // easing types follow with their values as item data, which updateRowDetails looks up with
    // findData.
    ui->dataAnimationType->addItem(QIcon(), tr("None"), -2);
    ui->dataAnimationType->addItem(QIcon(), tr("Default"), -1);
    const QStringList easingNames = CIntrospection::easingTypeNames();
    const QVariantList easingValues = CIntrospection::easingTypeValues();
    for (int i = 0; i < easingNames.size() && i < easingValues.size(); ++i)
        ui->dataAnimationType->addItem(QIcon(), easingNames.at(i), easingValues.at(i));

    ui->dataWidget->setCurrentIndex(ArgumentsTab);
    m_currentRow = -1;
    updateRowDetails();
    // The host's own buttons drive the slots.
    ui->frameBottomBar->hide();
}

CScriptsEditor::~CScriptsEditor()
{
    // The ui object holds just pointers; the widgets, models and delegates are children in the
    // dialog's object tree and are deleted by Qt after this body.
    delete ui;
}

CTableView *CScriptsEditor::table() const
{
    return ui->scriptTable;
}

void CScriptsEditor::setupTable()
{
    CTableView *table = ui->scriptTable;
    table->setDeleteEnabled(true);
    // The model must be set before columns are hidden or sized, since the header has no sections
    // until then, and before selectionModel() is used below, since setModel installs a new
    // selection model.
    table->setModel(m_filter);
    table->setColumnHidden(CScriptsModel::TypeColumn, true);
    for (int column = CScriptsModel::RepeatsColumn; column < CScriptsModel::ColumnCount; ++column)
        table->setColumnHidden(column, true);
    ui->dataConditionLabel->setText(QString());
    ui->dataCondition->hide();

    // A view does not take ownership of its delegates, so the dialog is made their parent.
    table->setItemDelegateForColumn(CScriptsModel::SourceColumn, new CMenuDelegate(this));
    table->setItemDelegateForColumn(CScriptsModel::EventColumn, new CComboBoxDelegate(this));
    table->setItemDelegateForColumn(CScriptsModel::TargetColumn, new CMenuDelegate(this));
    table->setItemDelegateForColumn(CScriptsModel::ActionColumn, new CMenuDelegate(this));
    table->setItemDelegateForColumn(CScriptsModel::DelayColumn, new CSmartDelegate(this));
    table->setColumnWidth(CScriptsModel::DelayColumn, 60);
    for (int column = CScriptsModel::SourceColumn; column <= CScriptsModel::ActionColumn; ++column)
        table->setColumnWidth(column, 110);

    connect(ui->addScript, &QPushButton::clicked, this, &CScriptsEditor::addScript);
    connect(ui->removeScript, &QPushButton::clicked, table, &CTableView::deleteSelectedRows);
    connect(ui->duplicateScript, &QPushButton::clicked, this, &CScriptsEditor::duplicateScript);
    m_model->setHighlightBrush(QBrush(QColor(64, 64, 64)));
    ui->showAll->setChecked(false);
    connect(table, &QWidget::customContextMenuRequested, this, &CScriptsEditor::whenContextMenuRequested);
    connect(table, &QAbstractItemView::activated, this, &CScriptsEditor::setActiveIndex);
    connect(table->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &CScriptsEditor::whenSelectionRowChanged);
}

// Places the editors side by side in row 0 and appends them in column order; updateRowDetails
// turns the position in the list into a column offset. The container must have a QGridLayout, as
// the cast is unchecked.
void CScriptsEditor::createArgumentEditors(QWidget *container, bool condition,
                                           QVector<CScriptArgumentEditor *> &editors)
{
    auto *grid = static_cast<QGridLayout *>(container->layout());
    for (int column = 0; column < argumentEditorCount; ++column) {
        auto *editor = new CScriptArgumentEditor(container);
        editor->setModel(m_model);
        editor->m_conditionEditor = condition;
        grid->addWidget(editor, 0, column, Qt::AlignLeft);
        editors.append(editor);
    }
}

// The magazine is compared before the early return, so a new project is picked up even when the
// object is unchanged. During baseChanged, base() is already the new object while the model has
// not yet been given it.
void CScriptsEditor::setBase(CBase *newBase)
{
    // The dialog outlives projects: a project opened since the last call brings its own root.
    CProject *project = CProject::instance();
    if (project && project->magazine() != m_model->magazine())
        m_model->setMagazine(project->magazine());
    if (newBase == m_base)
        return;
    m_base = newBase;
    emit baseChanged(newBase);
    m_model->setBase(newBase);
    m_model->setHighlightBase(m_showAll ? newBase : nullptr);
}

// Makes a rule current. The index must be invalid or belong to the filter model, since it is
// passed to mapToSource. An invalid index gives row -1, which empties the pane; m_currentIndex and
// m_currentRow change together here.
void CScriptsEditor::setActiveIndex(const QModelIndex &index)
{
    if (index == m_currentIndex)
        return;
    m_currentIndex = index;
    qCDebug(lcScriptsEditor) << Q_FUNC_INFO << index << "of" << index.model();
    const int row = index.isValid() ? m_filter->mapToSource(index).row() : -1;
    qCDebug(lcScriptsEditor) << Q_FUNC_INFO << "Final current row:" << row;
    // Another rule opens on its arguments, while moving to a different cell of the same rule keeps
    // the tab the user is on.
    if (row != m_currentRow)
        ui->dataWidget->setCurrentIndex(ArgumentsTab);
    m_currentRow = row;
    updateRowDetails();
    if (row >= 0)
        ui->scriptTable->scrollTo(m_filter->mapFromSource(m_model->index(row, CScriptsModel::SourceColumn)),
                                  QAbstractItemView::EnsureVisible);
}

// The index is recorded before the row is selected, so a signal that selectRow raises for the same
// index stops at the first check.
void CScriptsEditor::whenSelectionRowChanged(const QModelIndex &index)
{
    if (index == m_currentIndex)
        return;
    setActiveIndex(index);
    ui->scriptTable->selectRow(index.row());
}

void CScriptsEditor::whenModelResetted()
{
    setActiveIndex(QModelIndex());
}

// m_currentIndex is a plain QModelIndex and does not follow a sort, whereas the selection model
// keeps its current index persistent. The new row is therefore read from there: a rule that moves
// from table row 4 to row 1 becomes current again at row 1, in the same column.
void CScriptsEditor::whenModelLayoutChanged()
{
    if (!m_currentIndex.isValid())
        return;
    const int row = ui->scriptTable->selectionModel()->currentIndex().row();
    setActiveIndex(m_currentIndex.model()->index(row, m_currentIndex.column()));
}

// The range is in source rows, like m_currentRow, so no mapping is needed. With no current rule,
// -1 lies below the range and nothing is refreshed.
void CScriptsEditor::whenModelDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                          const QVector<int> &roles)
{
    if (!roles.contains(Qt::DisplayRole) && !roles.contains(CScriptsModel::TextListRole))
        return;
    if (m_currentRow >= topLeft.row() && m_currentRow <= bottomRight.row())
        updateRowDetails();
}

void CScriptsEditor::showArgumentTab()
{
    ui->dataWidget->setCurrentIndex(ArgumentsTab);
}

// A rule hidden by the filter maps to an invalid index with row -1, and selectRow then leaves the
// selection as it is.
void CScriptsEditor::selectSourceRow(int row, const char *caller)
{
    const int mapped = m_filter->mapFromSource(m_model->index(row, 0)).row();
    qCDebug(lcScriptsEditor) << caller << "Select (mapped) row:" << mapped;
    ui->scriptTable->selectRow(mapped);
}

void CScriptsEditor::addScript()
{
    const int row = m_model->addRow();
    qCDebug(lcScriptsEditor) << "addRow():" << "Added row" << row;
    if (row >= 0)
        selectSourceRow(row, "addRow():");
}

void CScriptsEditor::duplicateScript()
{
    if (m_currentRow < 0)
        return;
    const int row = m_model->duplicateRow(m_currentRow);
    qCDebug(lcScriptsEditor) << "duplicateScript():" << "duplicate row" << row;
    if (row >= 0)
        selectSourceRow(row, "duplicateScript():");
}

void CScriptsEditor::removeScript()
{
    ui->scriptTable->deleteSelectedRows();
}

// The table row of a rule depends on the filter, its source row does not. If source rows 0 and 1
// were hidden and the sort keeps model order, rule 2 moves from table row 0 to row 2 when
// everything is shown. A rule that is filtered out has no valid mapping and is not selected.
void CScriptsEditor::on_showAll_toggled(bool checked)
{
    m_showAll = checked;
    m_filter->setBaseFilterEnabled(!checked);
    const QModelIndex mapped = m_filter->mapFromSource(m_model->index(m_currentRow, CScriptsModel::SourceColumn));
    if (mapped.isValid())
        ui->scriptTable->selectRow(mapped.row());
}

void CScriptsEditor::runCurrentScript()
{
    if (!m_currentIndex.isValid() || m_currentRow < 0)
        return;
    const CScriptEntry *entry = m_model->entryAt(m_currentRow);
    if (!entry) {
        qDebug() << Q_FUNC_INFO << "There is no entry at index" << m_currentRow;
        return;
    }
    ScriptUtils::runScriptEntry(*entry);
}

// The generator accepts only indexes of the scripts model, hence the mapping. With no current rule
// the mapped index has no model, the text comes back empty and the clipboard keeps its content.
void CScriptsEditor::copyScriptToClipboard()
{
    const QString text = CScriptsGenerator::generateConnection(m_filter->mapToSource(m_currentIndex));
    if (text.isEmpty())
        return;
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Generated script"), text, QMessageBox::Ok, this);
    box.setStyleSheet(QStringLiteral("QLabel {background-color: #222; padding: 5px;min-width: 600px;};"));
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    CEditorHooks::execMessageBox(box);
}

void CScriptsEditor::on_pushButtonInfo_clicked()
{
    emit showHelp(CContentController::docsDomain() + QStringLiteral("/reference/actions_editor.html"));
}

void CScriptsEditor::whenContextMenuRequested(const QPoint &pos)
{
    Q_UNUSED(pos)
    qCDebug(lcScriptsEditor) << Q_FUNC_INFO;
}

// Refills the pane from the model for m_currentRow. It runs after a selection change and again
// after data changes of the same rule, so it must not depend on what the widgets showed before.
void CScriptsEditor::updateRowDetails()
{
    const int row = m_currentRow;
    qCDebug(lcScriptsEditor) << "updateRowDetails(row:" << row << ")";
    ui->dataArguments->setVisible(row >= 0);
    ui->dataArguments_2->setVisible(row >= 0);
    QTabBar *tabs = ui->dataWidget->tabBar();
    if (row < 0) {
        // The colours are reset as well, or the green marks of the last rule would remain on the
        // disabled tabs.
        for (int tab = ConditionTab; tab <= RepeatsTab; ++tab) {
            tabs->setTabTextColor(tab, tabs->tabTextColor(ArgumentsTab));
            ui->dataWidget->setTabEnabled(tab, false);
        }
        // No rule: the pane names no action (not the last rule's, of this project or another).
        ui->dataActionName->setText(tr("Select action"));
        ui->pushButtonActionInfo->setToolTip(QString());
        return;
    }
    ui->dataActionName->setText(m_model->index(row, CScriptsModel::ActionColumn).data().toString());
    ui->pushButtonActionInfo->setToolTip(
        m_model->index(row, CScriptsModel::SpareColumn).data(CScriptsModel::DetailsRole).toString());
    for (int i = 0; i < m_argumentEditors.size(); ++i)
        m_argumentEditors.at(i)->setIndex(m_model->index(row, CScriptsModel::FirstArgumentColumn + i));
    const CScriptEntry *entry = m_model->entryAt(row);
    if (!entry)
        return;
    const int count = entry->argsCount();
    // The last three arguments are the condition, so count - 3 belong to the action and share the
    // width; the test also prevents a division by zero. For a frame 1050 wide and two action
    // arguments: 1050 / 1.75 / 2 - 15 = 285.
    if (count - 3 > 0) {
        const int width = int(ui->frame_2->width() / 1.75 / (count - 3) - 15);
        for (CScriptArgumentEditor *editor : qAsConst(m_argumentEditors))
            editor->setMinimumWidth(width);
    }
    // The condition columns shift with the number of arguments: with 5 arguments the three editors
    // take columns 10, 11 and 12.
    if (count > 2) {
        for (int i = 0; i < m_conditionEditors.size(); ++i)
            m_conditionEditors.at(i)->setIndex(m_model->index(row, count + 5 + i));
    }
    // The editors above may have written an adjusted value: the rule may have been replaced.
    entry = m_model->entryAt(row);
    if (!entry)
        return;
    // Without an action there is nothing to repeat, animate or guard, so those tabs stay disabled.
    // A SetProperty rule gets no condition tab, in line with CScriptsGenerator, which writes no
    // condition for it.
    const bool hasAction = !entry->action().name().isEmpty();
    const bool setProperty = entry->type() == CScriptEntry::SetProperty;
    ui->dataWidget->setTabEnabled(ConditionTab, !setProperty && hasAction);
    ui->dataWidget->setTabEnabled(AnimationTab, entry->isAnimated() && hasAction);
    ui->dataWidget->setTabEnabled(RepeatsTab, hasAction);
    ui->dataArguments_2->setVisible(hasAction);
    updateTabColors(*entry);

    // The type is set before the duration because its slot zeroes and disables the duration box
    // for negative types; the lines below then put the box in its final state.
    CEditorUtils::setWidgetValue(ui->dataAnimationType, ui->dataAnimationType->findData(entry->animationType()));
    const bool duration = entry->isAnimated() && entry->animationType() >= 0;
    ui->dataAnimationDuration->setEnabled(duration);
    CEditorUtils::setWidgetValue(ui->dataAnimationDuration, duration ? entry->animationDuration() : 0);
    {
        // If the hints narrow the range, the spin box clamps the old value and emits valueChanged;
        // the marker keeps that from being written to the rule. The hints come before the values
        // below, which would otherwise be clamped to the former rule's range.
        const CEditorUtils::ChangeHelper marker(ui->dataRepeats, CEditorUtils::ProgrammaticalChange);
        applySpinBoxHints(ui->dataRepeats, m_model->index(row, CScriptsModel::RepeatsColumn));
    }
    {
        const CEditorUtils::ChangeHelper marker(ui->dataRepeatInterval, CEditorUtils::ProgrammaticalChange);
        applySpinBoxHints(ui->dataRepeatInterval, m_model->index(row, CScriptsModel::RepeatIntervalColumn));
    }
    CEditorUtils::setWidgetValue(ui->dataRepeats, int(entry->repeats()));
    CEditorUtils::setWidgetValue(ui->dataRepeatInterval, int(entry->repeatInterval()));
}

// Green marks a tab whose settings differ from the plain case: an animation type other than -1 (so
// -2 is marked too), a repeat count other than 1, or a condition with an operator. The arguments
// tab is not recoloured here and so supplies the normal colour.
void CScriptsEditor::updateTabColors(const CScriptEntry &entry)
{
    QTabBar *tabs = ui->dataWidget->tabBar();
    const QColor normal = tabs->tabTextColor(ArgumentsTab);
    const QColor marked(Qt::green);
    const bool hasAction = !entry.action().name().isEmpty();
    tabs->setTabTextColor(AnimationTab, entry.isAnimated() && entry.animationType() != -1 ? marked : normal);
    tabs->setTabTextColor(RepeatsTab, entry.repeats() == 1 ? normal : marked);
    const int count = entry.argsCount();
    // The operator is the last argument but one; an empty operator means that the rule has no
    // condition.
    const bool condition = entry.type() != CScriptEntry::SetProperty && hasAction
                           && !entry.argument(count - 2).getConstValue().toString().isEmpty();
    tabs->setTabTextColor(ConditionTab, condition ? marked : normal);
}

void CScriptsEditor::writeCurrentRow(int column, const QVariant &value)
{
    m_model->setData(m_model->index(m_currentRow, column), value, CScriptsModel::ValueRole);
}

// The duration is reset for user and programmatic changes alike, but only a user's choice is
// written to the model. Enabling the box again is left to updateRowDetails.
void CScriptsEditor::on_dataAnimationType_currentIndexChanged(int index)
{
    Q_UNUSED(index)
    const QVariant type = ui->dataAnimationType->currentData(Qt::UserRole);
    if (type.toInt() < 0) {
        CEditorUtils::setWidgetValue(ui->dataAnimationDuration, 0);
        ui->dataAnimationDuration->setEnabled(false);
    }
    if (CEditorUtils::getChangeType(sender()) == CEditorUtils::ProgrammaticalChange)
        return;
    writeCurrentRow(CScriptsModel::AnimationTypeColumn, type);
}

// Writing back a value set by code would create an undo command for a mere change of selection.
// The other value slots make the same check.
void CScriptsEditor::on_dataAnimationDuration_valueChanged(int newDuration)
{
    if (CEditorUtils::getChangeType(sender()) != CEditorUtils::ProgrammaticalChange)
        writeCurrentRow(CScriptsModel::AnimationDurationColumn, newDuration);
}

void CScriptsEditor::on_dataRepeats_valueChanged(int newRepeats)
{
    if (CEditorUtils::getChangeType(sender()) != CEditorUtils::ProgrammaticalChange)
        writeCurrentRow(CScriptsModel::RepeatsColumn, newRepeats);
}

void CScriptsEditor::on_dataRepeatInterval_valueChanged(int newRepeatInterval)
{
    if (CEditorUtils::getChangeType(sender()) != CEditorUtils::ProgrammaticalChange)
        writeCurrentRow(CScriptsModel::RepeatIntervalColumn, newRepeatInterval);
}

// Gives the table frame 30% and the details pane 60% of the width left after 20 pixels: a frame_2
// of 1020 yields 300 and 600.
void CScriptsEditor::updateTableSize()
{
    const double room = ui->frame_2->width() - 20;
    ui->frame->setMinimumWidth(int(room * 0.3));
    ui->dataWidget->setMinimumWidth(int(room * 0.6));
    // The new shares move the table: lay out now, so the size announced is the one the table ends with.
    for (QWidget *box : {static_cast<QWidget *>(this), static_cast<QWidget *>(ui->frame_2)}) {
        if (box->layout())
            box->layout()->activate();
    }
    emit tableSize(ui->scriptTable->size());
}

void CScriptsEditor::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // The short delay lets the layout settle before the shares are computed. Each resize starts
    // its own timer, and Qt drops a pending one if the dialog is destroyed.
    QTimer::singleShot(5, this, &CScriptsEditor::updateTableSize);
}

void CScriptsEditor::closeEvent(QCloseEvent *event)
{
    QDialog::closeEvent(event);
    emit closed();
}

// Qt also sends show events when a minimised window is restored, so the signal can be emitted more
// than once per opening.
void CScriptsEditor::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    emit showed();
}

// CInspector: the databases page and the database connection of the current block. The two tables show
// the project's databases and its Parse queries; the table-import dialog and the SQL designer are made once
// and placed beside the inspector; deleting a database, disconnecting a block and the query buttons become
// undo entries.
#include "cinspector.h"

#include "tree/cblock.h"
#include "cbasepropertycommand.h"
#include "cdatabasemodelcommand.h"
#include "blockdata/cdatabasesmodel.h"
#include "ceditorutils.h"
#include "cformimportdatabase.h"
#include "cformsqlsettings.h"
#include "cinspectorwidget.h"
#include "tree/cmagazine.h"
#include "blockdata/cparse.h"
#include "blockdata/cparsequeriesmodel.h"
#include "cparsequeriesmodelcommand.h"
#include "tree/cproject.h"
#include "ieditor.h"
#include "parsequerydialog.h"
#include "ui_cinspector.h"

#include <QAbstractItemDelegate>
#include <QCoreApplication>
#include <QItemSelectionModel>

namespace {
// Block properties of a database connection.
constexpr int dataSourceType = 52;
constexpr int database = 61;
constexpr int dbFieldName = 63;
constexpr int dbSelectedRowCount = 66;
constexpr int dbRowId = 68;
constexpr int parseQueryId = 70;

// The indexes are columns of the model, so a new model column means checking this list. Hiding
// affects the view alone: code that reads a hidden column through the model still gets its data.
constexpr int hiddenDatabaseColumns[] = {2, 4, 5, 6, 7, 8, 10, 11, 12, 14, 15, 16};
constexpr int hiddenQueryColumns[] = {CParseQueriesModel::UseCache, CParseQueriesModel::CacheFileName};
// The designer opens at this size.
constexpr int sqlDialogSide = 500;
// Events are processed this long after the connected database was selected in its table.
constexpr int selectionSettleMs = 100;

// With CustomizeWindowHint the default title bar hints are off and only those named here apply, so
// the dialogs have a title but ask for no close button.
constexpr Qt::WindowFlags dialogFlags = Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint;

// The row of the first selected index; -1 without a selection.
int selectedRow(const QAbstractItemView *view)
{
    // The view needs its model first, since selectionModel() is null until setModel(). A selected
    // row contributes an index for each of its columns, all with the same row, so the first one is
    // enough.
    const QModelIndexList selected = view->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

// The file name of the database at the row.
QString databaseFile(const QTableView *view, int row)
{
    return view->model()->index(row, 0).data(CDatabasesModel::FileNameRole).toString();
}

// A command on the block that sets one of its properties.
CBasePropertyCommand *blockCommand(CBlock *block, int index, const QVariant &value,
                                   QUndoCommand *parent = nullptr)
{
    // The block is addressed by its path. With a parent the command becomes a child that the
    // parent owns, runs and undoes; without one the caller has to hand it to execCommand itself.
    auto *command = new CBasePropertyCommand(QStringList{block->path()}, parent);
    command->setPropertyValue(index, value);
    return command;
}

// The dialog's right edge on the inspector's left one, its top half its height below the inspector's.
void placeBeside(QWidget *dialog, const QWidget *inspector)
{
    // An inspector at global (1000, 100) and a dialog of 400 by 300 give a position of (600, 250).
    // The dialog's size at the time of the call counts.
    const QPoint origin = inspector->mapToGlobal(QPoint(0, 0));
    dialog->move(origin.x() - dialog->width(), origin.y() + dialog->height() / 2);
}
}

// The model comes before the hidden columns because the header has no sections to hide until then.
// All four model signals lead to the same refresh as a click, so a change made elsewhere also
// reaches the buttons and boxes.
void CInspector::setupDatabasesView(QTableView *view)
{
    if (!host)
        return;
    CDatabasesModel *model = magazine()->databasesModel();
    view->setModel(model);
    for (int column : hiddenDatabaseColumns)
        view->hideColumn(column);
    // The delegate's signal carries the editor widget while it still holds the typed text, which
    // is what the slot reads. Giving the view another delegate later would lose this connection.
    connect(view->itemDelegate(), &QAbstractItemDelegate::commitData, this, &CInspector::onDatabaseNameEdited);
    connect(view, &QTableView::clicked, this, &CInspector::updateDatabsesView);
    connect(model, &QAbstractItemModel::dataChanged, this, &CInspector::updateDatabsesView);
    connect(model, &QAbstractItemModel::rowsInserted, this, &CInspector::updateDatabsesView);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &CInspector::updateDatabsesView);
    connect(model, &QAbstractItemModel::modelReset, this, &CInspector::updateDatabsesView);
}

void CInspector::setupParseQueriesView(QTableView *view)
{
    // Disabled ahead of the early return, so that both buttons stay off in a project without a
    // Parse client.
    ui->databaseEditParseQuery->setEnabled(false);
    ui->databaseRemoveParseQuery->setEnabled(false);
    if (!host || !magazine()->parseClient())
        return;
    view->setModel(magazine()->parseClient()->queriesModel());
    for (int column : hiddenQueryColumns)
        view->hideColumn(column);
    // setModel() gives the view a new selection model, so this connection has to come after it.
    // The buttons follow the current row, whereas their click slots use the selected row and do
    // nothing without one.
    connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                ui->databaseEditParseQuery->setEnabled(current.isValid());
                ui->databaseRemoveParseQuery->setEnabled(current.isValid());
            });
}

// The dialog is made on the first call and kept; as a child of the inspector it is destroyed with
// it. Connecting inside the creation branch keeps accepted from calling the slot once more for
// each opening.
void CInspector::showTableImportForm()
{
    auto *dialog = static_cast<CFormImportDatabase *>(m_importDialog);
    if (!dialog) {
        dialog = new CFormImportDatabase(this);
        dialog->setModal(true);
        dialog->setWindowFlags(dialogFlags);
        connect(dialog, &QDialog::accepted, this, &CInspector::whenDatabaseCahnged);
        m_importDialog = dialog;
    }
    // The kept dialog still has the block of its last opening, so the current one is set each
    // time. show() returns at once even for a modal dialog; the result arrives through accepted.
    dialog->setBlock(currentBlock());
    placeBeside(dialog, this);
    dialog->show();
}

// Serves two kinds of caller, told apart by sender(): the block's open button shows the first tab
// for the current block, any other sender shows the second tab for the database chosen in the
// table. Only the second kind needs a current row.
void CInspector::showSqlSettingsForm()
{
    const QObject *source = sender();
    const bool forBlock = source && source == ui->interactionOpenDatabase;
    if (!ui->databasesTableView->currentIndex().isValid() && !forBlock)
        return;
    auto *dialog = static_cast<CFormSqlSettings *>(m_sqlDialog);
    if (!dialog) {
        dialog = new CFormSqlSettings(this);
        dialog->setModal(true);
        dialog->setWindowFlags(dialogFlags);
        connect(dialog, &QDialog::accepted, this, &CInspector::whenDatabaseCahnged);
        // Rejecting refreshes the page as well, unlike the import dialog, so the connection is
        // read again however the designer was closed.
        connect(dialog, &QDialog::rejected, this, &CInspector::whenDatabaseCahnged);
        m_sqlDialog = dialog;
    }
    // sender() is null when the method is called directly and not through a signal; such a call
    // can create the dialog but never shows it.
    if (!source)
        return;
    if (forBlock) {
        dialog->setBlock(currentBlock());
        dialog->setCurrentTab(0);
    } else {
        // The selected row wins over the current one, as the two can differ. The guard at the top
        // has already made sure that the fallback is valid.
        const QModelIndexList selected = ui->databasesTableView->selectionModel()->selectedIndexes();
        const QModelIndex index = selected.isEmpty() ? ui->databasesTableView->currentIndex() : selected.first();
        // Clears the block that an earlier opening from the block's button may have left in the
        // shared dialog.
        dialog->setBlock(nullptr);
        dialog->setSelectedDatabase(index.data(CDatabasesModel::FileNameRole).toString());
        dialog->setCurrentTab(1);
    }
    placeBeside(dialog, this);
    dialog->resize(sqlDialogSide, sqlDialogSide);
    dialog->show();
}

void CInspector::updateDatabaseButtons()
{
    const CBlock *block = currentBlock();
    const bool connected = block && !block->database().isEmpty();
    // Both the selection model and the model are null until setupDatabasesView has run, so each is
    // tested before use.
    const bool selected = ui->databasesTableView->selectionModel()
                          && ui->databasesTableView->selectionModel()->hasSelection();
    const QAbstractItemModel *model = ui->databasesTableView->model();
    ui->tbDatabases->setText(connected ? QStringLiteral("1") : QString());
    ui->interactionAddDatabase->setEnabled(block);
    ui->interactionOpenDatabase->setEnabled(block && model && model->rowCount() > 0);
    ui->databaseRemoveButton->setEnabled(selected);
    ui->interactionSqlDesigner->setEnabled(selected);
    ui->interactionDisconnectDatabase->setEnabled(connected);
}

// The buttons are refreshed before any early return, so they are right even with nothing selected.
// The boxes and the source frame then keep what they last showed.
void CInspector::updateDatabsesView()
{
    updateDatabaseButtons();
    // A box handing its own command to the editor keeps the value the user gave it.
    if (CEditorUtils::getChangeType(ui->databasesDownloadOnStartupCheckBox) == CEditorUtils::ReactiveChange
        || CEditorUtils::getChangeType(ui->databasesIsLocalCheckBox) == CEditorUtils::ReactiveChange)
        return;
    if (!ui->databasesTableView->selectionModel())
        return;
    const QModelIndexList selected = ui->databasesTableView->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return;
    const QModelIndex index = selected.first();
    // A change of state in either box runs its stateChanged slot, which pushes a command unless
    // the box's change type is 1.
    CEditorUtils::setWidgetValue(ui->databasesIsLocalCheckBox, index.data(CDatabasesModel::IsLocalRole).toBool());
    CEditorUtils::setWidgetValue(ui->databasesDownloadOnStartupCheckBox,
                                 index.data(CDatabasesModel::DownloadOnStartupRole).toBool());
    const QString url = index.data(CDatabasesModel::DownloadUrlRole).toString();
    const QString folder = index.data(CDatabasesModel::FolderPathRole).toString();
    // A download URL takes precedence: with both set, the URL is shown and the folder is not. With
    // neither, the frame is hidden.
    if (!url.isEmpty() || !folder.isEmpty()) {
        ui->databaseSourceFile->setText(url.isEmpty() ? QStringLiteral("Folder") : QStringLiteral("URL"));
        ui->databaseUrl->setPlainText(url.isEmpty() ? folder : url);
        ui->frameDatabaseSourceFile->show();
    } else {
        ui->databaseSourceFile->clear();
        ui->databaseUrl->clear();
        ui->frameDatabaseSourceFile->hide();
    }
}

void CInspector::whenDatabaseCahnged()
{
    // Set first as the default; it stays when there is no block, no connected file or no row with
    // that file.
    ui->databaseSelectedName->setText(tr("No database connected"));
    CBlock *block = currentBlock();
    if (!block)
        return;
    const QString file = block->database();
    if (file.isEmpty()) {
        ui->frameDatabaseConnection->hide();
        // Only an SQL source is reset, other source types are kept. This is set on the block
        // directly and not through a command, so it makes no undo entry.
        if (block->dataSourceType() == CBlock::SqlDataSource)
            block->setDataSourceType(CBlock::NoDataSource);
        widgetPanel()->whenDatabaseSelected();
        return;
    }
    const QAbstractItemModel *model = ui->databasesTableView->model();
    for (int row = 0; model && row < model->rowCount(); ++row) {
        // Column 1 is compared with the block's file and column 0 gives the displayed name. The
        // first match ends the search.
        if (model->index(row, 1).data().toString() != file)
            continue;
        const QString name = model->index(row, 0).data().toString();
        ui->databaseSelectedName->setText(name);
        ui->pushButtonDatabaseConnection->setText(name);
        ui->frameDatabaseConnection->show();
        ui->databasesTableView->selectRow(row);
        // The time is an upper limit: the call returns earlier once no events are pending. Other
        // slots can run inside it and change the selection or the block, so the block pointer is
        // not used after this point.
        QCoreApplication::processEvents(QEventLoop::AllEvents, selectionSettleMs);
        // Called explicitly because selectRow() does not emit clicked, the view signal that
        // otherwise leads here.
        updateDatabsesView();
        widgetPanel()->whenDatabaseSelected();
        return;
    }
}

void CInspector::deleteDatabase()
{
    const int row = selectedRow(ui->databasesTableView);
    if (row < 0)
        return;
    // Read before the removal, after which the row no longer stands for this database.
    const QString file = databaseFile(ui->databasesTableView, row);
    auto *command = new CUndoCommand(tr("Delete database ") + file);
    // Every block of the project, inside groups and sub-pages too, lets go of the database.
    for (CBase *object : magazine()->allItemsVar(CBase::WithPages)) {
        auto *block = qobject_cast<CBlock *>(object);
        if (!block || block->database() != file)
            continue;
        // Each connected block adds five child commands, so two blocks and the removal make eleven
        // children in a single undo step. Children are undone in reverse order by default, which
        // brings the database back before the blocks that refer to it.
        blockCommand(block, dataSourceType, CBlock::NoDataSource, command);
        for (int index : {dbFieldName, dbSelectedRowCount, dbRowId, database})
            blockCommand(block, index, QString(), command);
    }
    CDatabaseModelCommand::removeDatabase(row, command);
    emit execCommand(command);
    whenDatabaseCahnged();
}

void CInspector::onDatabaseNameEdited(QWidget *editor)
{
    const int row = selectedRow(ui->databasesTableView);
    // The text is read as a property, so any editor widget with a "text" property works; one
    // without it would give an empty name.
    if (row >= 0)
        emit execCommand(CDatabaseModelCommand::setDatabaseName(row, editor->property("text").toString()));
}

void CInspector::on_databasesIsLocalCheckBox_stateChanged(int)
{
    const int row = selectedRow(ui->databasesTableView);
    QCheckBox *box = ui->databasesIsLocalCheckBox;
    // Change type 1 is skipped so that such a change of the box does not become a command. The box
    // goes to pushCommand along with the command, and updateDatabsesView tests that box's change
    // type before it writes to it.
    if (row >= 0 && CEditorUtils::getChangeType(box) != 1)
        CEditorUtils::pushCommand(box, CDatabaseModelCommand::setDatabaseIsLocal(row, box->isChecked()));
}

void CInspector::on_databasesDownloadOnStartupCheckBox_stateChanged(int)
{
    const int row = selectedRow(ui->databasesTableView);
    QCheckBox *box = ui->databasesDownloadOnStartupCheckBox;
    if (row >= 0 && CEditorUtils::getChangeType(box) != 1)
        CEditorUtils::pushCommand(box, CDatabaseModelCommand::setDatabaseDownloadOnStartup(row, box->isChecked()));
}

void CInspector::on_databaseUpdateFromRemote_clicked()
{
    const int row = selectedRow(ui->databasesTableView);
    if (row < 0)
        return;
    const QString file = databaseFile(ui->databasesTableView, row);
    // The editor is disabled only once a row is known. A return added between these two calls
    // would leave it disabled.
    host->setEditorDisabled(true);
    project()->updateDatabase(file);
    host->setEditorDisabled(false);
}

void CInspector::on_interactionDisconnectDatabase_clicked()
{
    CBlock *block = currentBlock();
    if (!block)
        return;
    // Each step is an undo entry of its own.
    emit execCommand(blockCommand(block, dataSourceType, CBlock::NoDataSource));
    // These entries are made even if the properties are already empty, while the next two depend
    // on a value being set. A block with a database and no Parse query therefore takes five undo
    // steps to reconnect, one with both takes six.
    for (int index : {dbFieldName, dbSelectedRowCount, dbRowId})
        emit execCommand(blockCommand(block, index, QString()));
    if (!block->database().isEmpty())
        emit execCommand(blockCommand(block, database, QString()));
    if (!block->parseQueryId().isEmpty())
        emit execCommand(blockCommand(block, parseQueryId, QString()));
    whenDatabaseCahnged();
}

void CInspector::on_interactionResultPane_doubleClicked(const QModelIndex &)
{
    const CBlock *block = currentBlock();
    // click() does nothing on a disabled button, and this one is enabled only while a database is
    // selected in the table.
    if (block && !block->database().isEmpty())
        ui->interactionSqlDesigner->click();
}

void CInspector::on_databaseCreateParseQuery_clicked()
{
    ParseQueryDialog dialog(magazine()->parseClient(), this);
    dialog.setWindowTitle(QStringLiteral("Create new query"));
    // The command is created only after acceptance, so a cancelled dialog leaves no undo entry.
    if (dialog.exec() != QDialog::Accepted)
        return;
    auto *command = new CParseQueriesModelCommand;
    command->addQuery(dialog.query());
    command->setText(tr("Create new parse query"));
    emit execCommand(command);
}

void CInspector::on_databaseEditParseQuery_clicked()
{
    const int row = selectedRow(ui->parseQueriesTable);
    if (row < 0)
        return;
    ParseQueryDialog dialog(magazine()->parseClient(), this);
    dialog.setWindowTitle(QStringLiteral("Edit query"));
    // The row is taken before the dialog opens and used again after it closes; the modal exec()
    // keeps the user from changing the table in between.
    dialog.setQuery(magazine()->parseClient()->queriesModel()->queryAt(row));
    if (dialog.exec() != QDialog::Accepted)
        return;
    auto *command = new CParseQueriesModelCommand;
    command->setQuery(row, dialog.query());
    command->setText(tr("Edit parse query"));
    emit execCommand(command);
}

void CInspector::on_databaseRemoveParseQuery_clicked()
{
    const int row = selectedRow(ui->parseQueriesTable);
    if (row < 0)
        return;
    // There is no confirmation, as the removal can be undone.
    auto *command = new CParseQueriesModelCommand;
    command->removeQuery(row);
    command->setText(tr("Remove parse query"));
    emit execCommand(command);
}

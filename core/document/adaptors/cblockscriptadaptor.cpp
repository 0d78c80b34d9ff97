#include "adaptors/cblockscriptadaptor.h"

#include "kinds/cabstractdelegate.h"
#include "utilities/cappaths.h"
#include "blockdata/cblockprocessor.h"
#include "tree/cblock.h"
#include "tree/cmagazine.h"
#include "adaptors/cmagazinescriptadaptor.h"
#include "utilities/cnetworklog.h"
#include "blockdata/cqmltablemodel.h"
#include "utilities/csafepath.h"
#include "utilities/csavefile.h"
#include "blockdata/idatabaseregistry.h"
#include "styles/cstyle.h"
#include "rules/scriptaction.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSettings>

namespace {
// Not Q_LOGGING_CATEGORY: the constructor switches its debug lines on.
QLoggingCategory &lcBlockAdaptor()
{
    static QLoggingCategory category("core.scripting.adaptor.block");
    return category;
}

const QString controlsShown = QStringLiteral("1");
const QString controlsHidden = QStringLiteral("2");

// The characters a realtime-database path keeps: letters, digits and "/$+-_" ("-" as itself).
QString cloudPathCharacters(const QString &text)
{
    static const QRegularExpression refused(QStringLiteral("[^A-Za-z0-9/$+_-]"));
    return text.simplified().remove(refused);
}

IDatabaseRegistry *databases()
{
    return IDatabaseRegistry::instance();
}
}

CBlockScriptAdaptor::CBlockScriptAdaptor(CBlock *block)
    : CPageItemScriptAdaptor(block)
{
    lcBlockAdaptor().setEnabled(QtDebugMsg, true);
    connectActions(staticMetaObject);
}

CGeneratedClass *CBlockScriptAdaptor::base() const
{
    return pageItem();
}

CBlock *CBlockScriptAdaptor::block() const
{
    return static_cast<CBlock *>(pageItem());
}

QString CBlockScriptAdaptor::realtimeDatabaseDomain()
{
    return QSettings().value(QStringLiteral("network/realtimeDatabaseDomain"), QStringLiteral(".firebaseio.com"))
        .toString();
}

ITableDataSource *CBlockScriptAdaptor::dataSource() const
{
    return block()->processor()->qmlModel();
}

void CBlockScriptAdaptor::setBackgroundColor(const QString &color)
{
    beginScriptAction(lcBlockAdaptor(), "setBackgroundColor", color);
    if (CStyle *style = block()->style())
        style->setPageItemBackgroundColorStr(color);
}

void CBlockScriptAdaptor::doActionShowControls()
{
    beginScriptAction(lcBlockAdaptor(), "doActionShowControls");
    if (CStyle *style = block()->style())
        style->setPageItemControlsStr(controlsShown);
}

void CBlockScriptAdaptor::doActionHideControls()
{
    beginScriptAction(lcBlockAdaptor(), "doActionHideControls");
    if (CStyle *style = block()->style())
        style->setPageItemControlsStr(controlsHidden);
}

void CBlockScriptAdaptor::doActionExecute(const QString &code)
{
    beginScriptAction(lcBlockAdaptor(), "doActionExecute", code);
}

void CBlockScriptAdaptor::doActionQueryBegin(int rowId)
{
    beginScriptAction(lcBlockAdaptor(), "doActionQueryBegin", rowId);
    dataSource()->sqlQueryStart(block()->database(), rowId);
}

void CBlockScriptAdaptor::doActionQueryField(const QString &fieldName, const QString &fieldValue)
{
    beginScriptAction(lcBlockAdaptor(), "doActionQueryField", fieldName, fieldValue);
    dataSource()->sqlQueryField(block()->database(), fieldName, fieldValue);
}

void CBlockScriptAdaptor::doActionQueryEnd()
{
    beginScriptAction(lcBlockAdaptor(), "doActionQueryEnd");
    dataSource()->sqlQueryEnd(block()->database());
}

void CBlockScriptAdaptor::doActionSetValueByName(int row, const QString &fieldName, const QString &value)
{
    beginScriptAction(lcBlockAdaptor(), "doActionSetValueByName", row, fieldName, value);
    if (fieldName.isEmpty() && row < 0) {
        doActionAddRow();
        return;
    }
    QJsonObject values;
    values.insert(fieldName, value);
    dataSource()->setValueByName(block()->database(), row, values.toVariantMap());
}

void CBlockScriptAdaptor::doActionCommitData(int row, const QString &dataJson)
{
    beginScriptAction(lcBlockAdaptor(), "doActionCommitData", row, dataJson);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(dataJson.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        qDebug() << "Json parsing error:" << error.errorString();
    dataSource()->setValueByName(block()->database(), row, document.object().toVariantMap());
}

void CBlockScriptAdaptor::doActionAddRow()
{
    beginScriptAction(lcBlockAdaptor(), "doActionAddRow");
    dataSource()->setValueByName(block()->database(), -1, QVariantMap());
}

void CBlockScriptAdaptor::doActionRemoveRow(const QString &rowId)
{
    beginScriptAction(lcBlockAdaptor(), "doActionRemoveRow", rowId);
    QString id = rowId;
    dataSource()->removeData(id);
}

void CBlockScriptAdaptor::doActionRemoveAllRows()
{
    beginScriptAction(lcBlockAdaptor(), "doActionRemoveAllRows");
    dataSource()->removeAllData();
}

void CBlockScriptAdaptor::doActionUpdateDatabase()
{
    beginScriptAction(lcBlockAdaptor(), "doActionUpdateDatabase");
    whenUpdated(dataSource()->update(true));
}

void CBlockScriptAdaptor::doActionUpdateDatabaseForce()
{
    beginScriptAction(lcBlockAdaptor(), "doActionUpdateDatabaseForce");
    whenUpdated(dataSource()->forceUpdate());
}

void CBlockScriptAdaptor::doActionSetDatabaseData(const QString &rawData)
{
    beginScriptAction(lcBlockAdaptor(), "doActionSetDatabaseData", rawData);
    whenUpdated(dataSource()->updateFromRaw(rawData));
}

void CBlockScriptAdaptor::whenUpdated(PendingOperation *operation)
{
    if (operation)
        connect(operation, &PendingOperation::finished, this, &CBlockScriptAdaptor::eventDatabaseUpdated);
}

void CBlockScriptAdaptor::doActionSetDatabaseRowId(const QString &rowId)
{
    beginScriptAction(lcBlockAdaptor(), "doActionSetDatabaseRowId", rowId);
    if (block()->dbRowId() != rowId)
        block()->setDbRowId(rowId);
}

void CBlockScriptAdaptor::doActionSetDatabaseUrl(const QString &url)
{
    beginScriptAction(lcBlockAdaptor(), "doActionSetDatabaseUrl", CNetworkLog::loggable(url));
    if (databases())
        databases()->setDatabaseUrl(block()->database(), url);
}

void CBlockScriptAdaptor::doActionSetFirebasePath(const QString &url)
{
    beginScriptAction(lcBlockAdaptor(), "doActionSetFirebasePath", url);
    const QString path =
        cloudPathCharacters(url).split(QLatin1Char('/'), Qt::SkipEmptyParts).join(QLatin1Char('/'));
    if (path.isEmpty() || !databases())
        return;
    const QString database = block()->database();
    const QString current = databases()->getDatabaseUrl(database);
    const QString domain = realtimeDatabaseDomain();
    const QStringList pieces = current.split(domain);
    if (current.isEmpty() || domain.isEmpty() || pieces.size() != 2)
        return;
    const QString newUrl = pieces.first() + domain + QLatin1Char('/') + path + QStringLiteral(".json");
    qDebug() << "doActionSetFirebasePath newUrl" << CNetworkLog::loggable(newUrl);
    databases()->setDatabaseUrl(database, newUrl);
}

void CBlockScriptAdaptor::doActionShareFile()
{
    beginScriptAction(lcBlockAdaptor(), "doActionShareFile");
    CMagazine *magazine = block()->magazine();
    QString path;
    QString name;
    if (!magazine || !shareTarget(&path, &name))
        return;
    emit magazine->magazineScriptAdaptor()->actionShareFile(path, name);
}

bool CBlockScriptAdaptor::shareTarget(QString *path, QString *name) const
{
    CBlock *served = block();
    const CAbstractDelegate *delegate = served->delegate();
    QString text;
    if (delegate && delegate->sharedText(&text)) {
        // The text becomes a file named after the title; a title that is no bare file name writes nothing.
        *name = served->title() + QStringLiteral(".txt");
        const QString file = CSafePath::isBareName(*name)
                                 ? CSafePath::resolve(CAppPaths::tempDir().absolutePath(), *name)
                                 : QString();
        if (file.isEmpty() || !CSaveFile::writeFile(file, text.toUtf8() + '\n'))
            return false;
        *path = file;
        return true;
    }
    *path = served->contentFullPath();
    if (path->isEmpty())
        return false;
    *name = served->title();
    const int item = delegate ? delegate->sharedItem() : -1;
    if (item >= 0)
        *name += QLatin1Char('_') + QString::number(item + 1);
    *name += QLatin1Char('.') + QFileInfo(*path).completeSuffix();
    return true;
}

void CBlockScriptAdaptor::doActionSetTableValue(int rowId, int rowIndex, const QString &value)
{
    beginScriptAction(lcBlockAdaptor(), "doActionSetTableValue", rowId, rowIndex, value);
    CBlock *served = block();
    served->setConnectedTableRowId(rowId);
    served->setConnectedTableIndex(rowIndex);
    if (served->database().isEmpty() || served->dbFieldName().isEmpty())
        return;
    served->setConnectedTableValue(value);
    writeTableValue(value);
}

void CBlockScriptAdaptor::writeTableValue(const QString &value)
{
    // By the delegate's class, for the block's kind: a delegate made elsewhere is left alone.
    if (CAbstractDelegate *delegate = CAbstractDelegate::ofBlock(block()))
        delegate->writeTableValue(value);
}

/*
 * Turns the form into a CParseQuery and back. formQuery() is the one place that reads and checks
 * the widgets: validate() calls it on edits to set the error label and the buttons, accept()
 * before storing the result in the public member, and run() before sending a trial copy. Answers
 * from the client arrive later through the finished signal of a pending operation, so the dialog
 * stays usable while a request is under way.
 */
#include "parsequerydialog.h"

#include "ceditorhooks.h"
#include "blockdata/cparse.h"
#include "utilities/jsonpendingoperation.h"
#include "ui_parsequerydialog.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPushButton>

namespace {
// The parameters as typed: blank text is no parameter at all.
bool parseParameters(const QString &text, QJsonObject *object, QString *error)
{
    if (text.trimmed().isEmpty()) {
        *object = QJsonObject();
        return true;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        *error = ParseQueryDialog::tr("Parameters: %1 at character %2")
                     .arg(parseError.errorString())
                     .arg(parseError.offset);
        return false;
    }
    // Text such as [1] is correct JSON and passes the check above, but an array has no named
    // parameters, so it is refused here.
    if (!document.isObject()) {
        *error = ParseQueryDialog::tr("Parameters must be a JSON object.");
        return false;
    }
    *object = document.object();
    return true;
}

QString parametersText(const QJsonObject &object)
{
    // An empty object becomes empty text rather than "{}"; parseParameters() turns blank text back
    // into an empty object, so the round trip loses nothing.
    return object.isEmpty() ? QString() : QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Indented));
}
}

ParseQueryDialog::ParseQueryDialog(CParse *client, QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::ParseQueryDialog>())
    , m_client(client)
{
    ui->setupUi(this);
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &ParseQueryDialog::accept);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &ParseQueryDialog::reject);
    connect(ui->runButton, &QPushButton::clicked, this, &ParseQueryDialog::run);
    connect(ui->queryEdit, &QPlainTextEdit::textChanged, this, &ParseQueryDialog::validate);
    connect(ui->classCombo, &QComboBox::editTextChanged, this, &ParseQueryDialog::validate);
    // Sets the label and buttons for the untouched form, as no change signal has come yet.
    validate();
    if (m_client && m_client->isInitialized()) {
        connect(m_client->getScema(), &PendingOperation::finished, this, &ParseQueryDialog::whenSchemaAnswered);
    }
}

ParseQueryDialog::~ParseQueryDialog() = default;

void ParseQueryDialog::setQuery(const CParseQuery &value)
{
    // EditedQuery adds just a call operator to its base, so assigning the base part replaces the
    // whole value.
    static_cast<CParseQuery &>(query) = value;
    ui->nameEdit->setText(value.name);
    ui->classCombo->setEditText(value.className);
    ui->queryEdit->setPlainText(parametersText(value.query));
    ui->useCacheCheck->setChecked(value.useCache);
    ui->cacheFileEdit->setText(value.cacheFileName);
    validate();
}

bool ParseQueryDialog::formQuery(CParseQuery *result, QString *error) const
{
    // The form is read into a local query, so a failed check leaves *result as the caller had it.
    CParseQuery edited;
    edited.name = ui->nameEdit->text();
    edited.className = ui->classCombo->currentText().trimmed();
    edited.useCache = ui->useCacheCheck->isChecked();
    edited.cacheFileName = ui->cacheFileEdit->text();
    if (!parseParameters(ui->queryEdit->toPlainText(), &edited.query, error))
        return false;
    // The name was trimmed above, so " .. " is caught as well. An empty name passes here.
    if (edited.className == QLatin1String(".") || edited.className == QLatin1String("..")) {
        *error = tr("A class cannot be named \"%1\".").arg(edited.className);
        return false;
    }
    *result = edited;
    return true;
}

void ParseQueryDialog::validate()
{
    CParseQuery edited;
    QString error;
    const bool valid = formQuery(&edited, &error);
    // The error string is new on each call and stays empty when the form is valid, which clears an
    // earlier message.
    ui->errorLabel->setText(error);
    ui->buttonBox->button(QDialogButtonBox::Ok)->setEnabled(valid);
    // Run asks for more than OK does: the query must also satisfy isValid(), and the client must
    // still exist, since m_client turns null when it is destroyed.
    ui->runButton->setEnabled(valid && edited.isValid() && m_client);
}

int ParseQueryDialog::exec()
{
    return CEditorHooks::execDialog(*this);
}

void ParseQueryDialog::accept()
{
    CParseQuery edited;
    QString error;
    // accept() is a public slot and can be called while the OK button is disabled, so the form is
    // checked again. On failure the base accept() is not reached and the dialog stays open.
    if (!formQuery(&edited, &error)) {
        ui->errorLabel->setText(error);
        return;
    }
    static_cast<CParseQuery &>(query) = edited;
    QDialog::accept();
}

// The copy runs without the cache, so no cache file is read or written.
void ParseQueryDialog::run()
{
    CParseQuery edited;
    QString error;
    if (!m_client || !formQuery(&edited, &error))
        return;
    edited.useCache = false;
    ui->resultLabel->setText(tr("Running..."));
    // Run stays disabled until the next validate(), which comes from an edit or from
    // whenRunFinished().
    ui->runButton->setEnabled(false);
    connect(m_client->execQuery(edited, true), &PendingOperation::finished, this,
            &ParseQueryDialog::whenRunFinished);
}

void ParseQueryDialog::whenRunFinished(PendingOperation *operation)
{
    // Comes before the error check so that Run is enabled again after a failed run too.
    validate();
    if (operation->isError()) {
        ui->resultLabel->setText(tr("Error: %1").arg(operation->error()));
        return;
    }
    // A reply of another type, or one without a "results" array, counts as 0 objects.
    const auto *reply = qobject_cast<JsonPendingOperation *>(operation);
    const int count = reply ? reply->json().value(QStringLiteral("results")).toArray().size() : 0;
    ui->resultLabel->setText(tr("%n object(s)", nullptr, count));
}

// The classes the server knows are offered; what was typed stays.
void ParseQueryDialog::whenSchemaAnswered(PendingOperation *operation)
{
    const auto *reply = qobject_cast<JsonPendingOperation *>(operation);
    if (!reply || operation->isError())
        return;
    // Adding the first item to an empty combo box selects it and replaces the edit text, so the
    // typed text is kept here and put back after the loop.
    const QString typed = ui->classCombo->currentText();
    const QJsonArray classes = reply->json().value(QStringLiteral("results")).toArray();
    for (const QJsonValue &entry : classes) {
        const QString name = entry.toObject().value(QStringLiteral("className")).toString();
        // findText() compares exactly and with case, so a listed name is not added twice, while
        // "Item" and "item" are two entries.
        if (!name.isEmpty() && ui->classCombo->findText(name) < 0)
            ui->classCombo->addItem(name);
    }
    ui->classCombo->setEditText(typed);
}

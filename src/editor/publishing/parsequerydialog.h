// The dialog that creates or edits a named query of the project's Parse client: name, class (offered from
// the server's schemas when it answers, else typed), the parameters as a JSON object, the cache flag and
// the cache-file text. Run executes a copy without the cache and shows how many objects came back. Callers
// (the object inspector's query buttons) set the title, setQuery() for an edit, then exec(), which goes
// through CEditorHooks::execDialog so tests answer it, and read the public query (also query()).
#pragma once

#include "blockdata/cparsequery.h"

#include <QDialog>
#include <QPointer>

#include <memory>

class CParse;
class PendingOperation;

namespace Ui {
class ParseQueryDialog;
}

class ParseQueryDialog : public QDialog
{
    Q_OBJECT

public:
    // The edited query: read as a member (query.className) or as a copy (query()).
    struct EditedQuery : CParseQuery
    {
        CParseQuery operator()() const { return *this; }
    };

    ParseQueryDialog(CParse *client, QWidget *parent = nullptr);
    ~ParseQueryDialog() override;

    // Fills the form and the edited query.
    void setQuery(const CParseQuery &value);
    // The query as the form holds it; false, with *error set, when the parameters are not a JSON
    // object or the class may not name a path segment.
    bool formQuery(CParseQuery *result, QString *error) const;

    // Set when the dialog is accepted; a rejected dialog leaves it as it was.
    EditedQuery query;

public slots:
    int exec() override;
    void accept() override;
    void run();

private slots:
    void validate();
    void whenSchemaAnswered(PendingOperation *operation);
    void whenRunFinished(PendingOperation *operation);

private:
    std::unique_ptr<Ui::ParseQueryDialog> ui;
    QPointer<CParse> m_client;
};

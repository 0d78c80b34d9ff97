// The editor of one argument of the script rule selected in the scripts editor. Bound to one argument cell
// of the scripts table model, it shows a value widget chosen by the argument's declared type, a choice box,
// an object and a property menu, a code text, a comparison or an arithmetic operator, and writes every user
// change back at once, as the argument's text form, through the model's value role.
#pragma once

#include "rules/cscriptentry.h"

#include <QLoggingCategory>
#include <QModelIndex>
#include <QPointer>
#include <QWidget>

class CScriptsModel;
class QComboBox;

namespace Ui {
class CScriptArgumentEditor;
}

Q_DECLARE_LOGGING_CATEGORY(lcArgumentEditor)

class CScriptArgumentEditor : public QWidget
{
    Q_OBJECT

public:
    explicit CScriptArgumentEditor(QWidget *parent = nullptr);
    ~CScriptArgumentEditor() override;

    // True for the editors of the three condition arguments that end every action's argument list.
    bool m_conditionEditor = false;

    // Called once, before the first setIndex.
    void setModel(CScriptsModel *model);
    // Binds the editor to an argument cell (column 8 + position) of a row holding a rule, shows or hides it,
    // loads the cell and writes back at once a value the load had to adjust.
    void setIndex(const QModelIndex &index);

    // Spin boxes select their whole text shortly after they get the focus; nothing is consumed.
    bool eventFilter(QObject *watched, QEvent *event) override;

protected:
    // Keeps "Value:" level with the value widget.
    void paintEvent(QPaintEvent *event) override;
    // Gives the kind box the width shared by all editors, measured on the first show.
    void showEvent(QShowEvent *event) override;

protected slots:
    void applyArgumentDataFromUi(QObject *editor);
    void onArgumentTypeIndexChanged();
    void onArgumentDataUiChanged();
    void onArgumentWidgetClicked();
    void onPropertyBaseChanged();
    void onPropertyNameChanged();
    void onConditionOperatorIndexChanged();

private slots:
    void on_arithmeticComboBox_currentIndexChanged(int index);

private:
    void updateArgument();
    bool setupArgumentName();
    CScriptEntry getFixedEntry(const CScriptEntry &entry) const;
    template <class T>
    T *ensureWidget(QWidget *container, int kind);
    static QVariant dataListKey(const CScriptEntry &entry);

    int position() const;
    const CScriptEntry *currentEntry() const;
    QComboBox *userChangedPropertyBox(const char *slot, const CScriptEntry **entry);
    // Load steps; each returns false when the load ends there.
    void updateKindBox(const CScriptEntry &entry, int kind);
    void showKindPages(int kind);
    bool loadProperty(const CScriptArgument &argument);
    bool loadValue(const CScriptEntry &display, int kind);
    bool loadChoices(const CScriptEntry &display, int kind, const QVariantList &values);
    QObject *valueWidgetForType(const CScriptEntry &display, int kind);
    void showConditionParts();
    // setData of the argument's text form on the bound cell.
    bool writeArgument(const CScriptArgument &argument);

    Ui::CScriptArgumentEditor *ui;
    CScriptsModel *m_model = nullptr;
    QModelIndex m_index;
    QPointer<QObject> m_valueWidget;

    // Shared by all editors: the kind names by kind value, and the fixed width of the kind box.
    static QStringList m_argumentTypeNames;
    static int m_argumentTypeMaxWidth;
};

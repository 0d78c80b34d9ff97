/*
 * Lets a cell be edited by picking from a popup menu, with the pick kept as a dynamic property on
 * a placeholder editor. createEditor() builds the placeholder and its menu, setEditorData() fills
 * the menu from the model, and updateEditorGeometry() shows it over the cell. A triggered action
 * sends control to closeAndCommitEditor(), which copies the action's value to the editor and
 * signals the view to commit. setModelData() then reads that property, so its validity is what
 * tells a pick from a plain close.
 */
#include "cmenudelegate.h"

#include "cguieventfilter.h"
#include "itemmodelextensions.h"
#include "treemenu.h"

#include <QCursor>
#include <QDebug>
#include <QMenu>

namespace {
QIcon smallIcon(const QString &file)
{
    return QIcon(QPixmap(file).scaled(16, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

void addValueAction(QMenu *menu, const QString &text, const QVariant &value, const QIcon &icon = QIcon())
{
    QAction *action = menu->addAction(icon, text);
    action->setProperty(CMenuDelegate::dataPropertyName(), value);
}
}

CMenuDelegate::CMenuDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

const char *CMenuDelegate::dataPropertyName()
{
    return "uiEditorDataProperty";
}

QWidget *CMenuDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    auto *editor = new QWidget(parent);
    editor->setAutoFillBackground(false);
    // The menu has to belong to the editor: setEditorData() and updateEditorGeometry() look it up
    // as a child, and closeAndCommitEditor() gets back from the menu to the editor through its
    // parent.
    QMenu *menu = treemenu::create(editor);
    auto *filter = new CGuiEventFilter(editor);
    editor->installEventFilter(filter);
    connect(filter, &CGuiEventFilter::doubleClicked, menu,
            [editor, menu]() { menu->popup(editor->mapToGlobal(QPoint(0, 0))); });
    // A menu also reports the actions picked in its submenus, so leaves at every depth commit.
    connect(menu, &QMenu::triggered, const_cast<CMenuDelegate *>(this), &CMenuDelegate::closeAndCommitEditor);
    return editor;
}

bool CMenuDelegate::fillFromTree(QMenu *menu, const QModelIndex &index, const char *caller)
{
    auto addLeaf = [](QMenu *parentMenu, const ItemModelExtensions::TreeData &leaf) {
        const QIcon icon = leaf.icon.isEmpty() ? QIcon() : smallIcon(leaf.icon);
        addValueAction(parentMenu, leaf.title, leaf.data, icon);
    };
    return treemenu::build(menu, indexTreeData(index), caller, smallIcon, addLeaf);
}

void CMenuDelegate::fillFromList(QMenu *menu, const QModelIndex &index, bool withData, const char *caller)
{
    const QStringList texts = indexTextList(index);
    // Without a value list the text is its own value, so setModelData() later writes the text
    // itself.
    if (!withData) {
        for (const QString &text : texts)
            addValueAction(menu, text, text);
        return;
    }
    const QVariantList values = indexDataList(index);
    if (texts.size() != values.size())
        qDebug() << caller << "textList.count != dataList.count";
    // Lists of different lengths are paired only as far as both reach: three texts with two values
    // give two entries, and the third text is dropped.
    const int count = qMin(texts.size(), values.size());
    for (int i = 0; i < count; ++i)
        addValueAction(menu, texts.at(i), values.at(i));
}

void CMenuDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *menu = editor->findChild<QMenu *>();
    // An editor holding a pick is being committed from inside its menu's signal and closes next: the
    // view's refresh after the write must not delete the menu whose action is still being triggered.
    if (!menu || editor->property(dataPropertyName()).isValid())
        return;
    treemenu::clear(menu);
    const ItemModelExtensions::Capabilities capabilities = modelCapabilities(index.model());
    // The tree wins when a model announces both a tree and a text list. With neither capability
    // the menu stays empty after the clearing above.
    if (capabilities.testFlag(ItemModelExtensions::EditDataTree)) {
        if (!fillFromTree(menu, index, Q_FUNC_INFO))
            return;
    } else if (capabilities.testFlag(ItemModelExtensions::EditTextList)) {
        fillFromList(menu, index, capabilities.testFlag(ItemModelExtensions::EditDataList), Q_FUNC_INFO);
    }
    menu->move(QCursor::pos() + QPoint(2, 2));
}

void CMenuDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    const QVariant value = editor->property(dataPropertyName());
    // The view also commits an editor it closes for other reasons (another cell became current): without
    // a pick there is nothing to write, and the cell keeps its value.
    if (!value.isValid())
        return;
    // The role follows the same capability that made fillFromList() attach separate values, so a
    // picked value goes to ValueRole and a bare text to Qt::EditRole.
    const bool dataList = modelCapabilities(model).testFlag(ItemModelExtensions::EditDataList);
    model->setData(index, value, dataList ? int(ItemModelExtensions::ValueRole) : int(Qt::EditRole));
}

void CMenuDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                         const QModelIndex &index) const
{
    // The base class places the editor first, because the popup position is taken from the
    // editor's top left corner.
    QStyledItemDelegate::updateEditorGeometry(editor, option, index);
    if (auto *menu = editor->findChild<QMenu *>())
        menu->popup(editor->mapToGlobal(QPoint(0, 0)));
}

void CMenuDelegate::closeAndCommitEditor(QAction *selectedAction)
{
    auto *menu = qobject_cast<QMenu *>(sender());
    QWidget *editor = menu ? menu->parentWidget() : nullptr;
    if (!editor || !selectedAction)
        return;
    // The order matters: setModelData() reads this property while commitData is handled, and the
    // view disposes of the editor after closeEditor. The property also makes setEditorData() leave
    // the menu alone during the commit.
    editor->setProperty(dataPropertyName(), selectedAction->property(dataPropertyName()));
    emit commitData(editor);
    emit closeEditor(editor, NoHint);
}

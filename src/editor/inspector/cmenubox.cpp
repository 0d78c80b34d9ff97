#include "cmenubox.h"

#include "treemenu.h"

#include <QHash>
#include <QMenu>
#include <QWheelEvent>

namespace {
constexpr int maxCachedWidths = 50000;

QIcon iconFromFile(const QString &file)
{
    return QIcon(file);
}

// Leaf title widths by title, for one font and resolution at a time. The same trees are set again each
// time a cell editor opens or the project's tree is rebuilt, and measuring every title is most of the
// cost of a large tree; the cache starts over when the font changes or it grows past its bound.
class TitleWidths
{
public:
    explicit TitleWidths(const QWidget *box)
        : m_metrics(box->fontMetrics())
    {
        const QString font = box->font().key() + QLatin1Char('@') + QString::number(box->logicalDpiY());
        if (font != s_font || s_widths.size() > maxCachedWidths) {
            s_widths.clear();
            s_font = font;
        }
    }

    int width(const QString &title) const
    {
        const auto known = s_widths.constFind(title);
        if (known != s_widths.constEnd())
            return *known;
        return *s_widths.insert(title, m_metrics.boundingRect(title).width());
    }

private:
    const QFontMetrics m_metrics;
    static QString s_font;
    static QHash<QString, int> s_widths;
};

QString TitleWidths::s_font;
QHash<QString, int> TitleWidths::s_widths;
}

CMenuBox::CMenuBox(QWidget *parent)
    : QComboBox(parent)
    , m_menu(treemenu::create(this))
{
}

void CMenuBox::keepOnlyCurrentEntry()
{
    const int current = currentIndex();
    if (current < 0) {
        clear();
        return;
    }
    QAbstractItemModel *entries = model();
    entries->removeRows(current + 1, count() - current - 1);
    entries->removeRows(0, current);
}

void CMenuBox::setTreeData(const QVariant &tree)
{
    const QVector<ItemModelExtensions::TreeData> records = treeDataFromVariant(tree);
    keepOnlyCurrentEntry();
    // The surviving entry (row 0) waits for a leaf with its value.
    bool pending = count() > 0;
    treemenu::clear(m_menu);
    int widest = 0;
    const TitleWidths widths(this);
    auto addLeaf = [&](QMenu *menu, const ItemModelExtensions::TreeData &leaf) {
        widest = qMax(widest, widths.width(leaf.title));
        const QIcon icon = leaf.icon.isEmpty() ? QIcon() : QIcon(leaf.icon);
        if (pending && itemData(0) == leaf.data) {
            setItemText(0, leaf.title);
            pending = false;
        } else {
            addItem(icon, leaf.title, leaf.data);
        }
        QAction *action = menu->addAction(icon, leaf.title);
        action->setData(leaf.data);
        connect(action, &QAction::triggered, this, &CMenuBox::onActionTriggered);
    };
    if (!treemenu::build(m_menu, records, Q_FUNC_INFO, iconFromFile, addLeaf))
        return;
    if (pending) {
        setCurrentIndex(-1);
        removeItem(0);
    }
    setMinimumWidth(widest);
}

bool CMenuBox::setCurrentData(const QVariant &data)
{
    const int row = findData(data);
    if (row < 0)
        return false;
    setCurrentIndex(row);
    emit currentDataChanged(data);
    return true;
}

void CMenuBox::onActionTriggered()
{
    if (auto *action = qobject_cast<QAction *>(sender()))
        setCurrentData(action->data());
}

void CMenuBox::showPopup()
{
    m_menu->popup(mapToGlobal(QPoint(0, 0)));
}

void CMenuBox::wheelEvent(QWheelEvent *event)
{
    event->accept();
}

/*
 * Turns a tree of live Qt widgets into plain text lines. buildForm picks a setup function from the
 * forms table and fills the caller's widget; the remaining calls read what is there and change
 * nothing. walkWithLevels yields the widgets depth first with their nesting level, and tree, pages
 * and focusChain all rest on that walk. line joins the results of the small helpers, where a
 * helper with nothing to report gives an empty string or list.
 */
#include "cformdump.h"

#include "ui_cinspector.h"
#include "ui_cinspectorwidget.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMetaEnum>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>

namespace {

void buildWidgetSettings(QWidget *top)
{
    // The form object just holds pointers; setupUi parents the widgets to top, so they outlive
    // this local and go when top is deleted.
    Ui::CInspectorWidget form;
    form.setupUi(top);
}

void buildObjectInspector(QWidget *top)
{
    Ui::CInspector form;
    form.setupUi(top);
}

// Pairs a form's short name with the function that builds it. A new form needs a build function
// and a row in the table below, which both formNames and buildForm loop over.
struct FormEntry
{
    const char *name;
    void (*build)(QWidget *top);
};

// The forms by the name the tool takes.
const FormEntry forms[] = {
    {"ws", buildWidgetSettings},
    {"oi", buildObjectInspector},
};

QString quoted(const QString &text)
{
    QString escaped = text;
    // Backslashes go first: done after the quotes, this step would double the backslashes just
    // added there. The text a"b becomes "a\"b", and a line break becomes the two characters \n, so
    // the output stays on one line.
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    escaped.replace(QLatin1Char('"'), QLatin1String("\\\""));
    escaped.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

QString sizeText(const QSize &size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

// The pages of a stack or tab widget, in index order; empty for other widgets.
QWidgetList pagesOf(QWidget *widget)
{
    QWidgetList result;
    if (auto *stack = qobject_cast<QStackedWidget *>(widget)) {
        for (int index = 0; index < stack->count(); ++index)
            result.append(stack->widget(index));
    } else if (auto *tabs = qobject_cast<QTabWidget *>(widget)) {
        // Asking by index leaves out the tab widget's inner tab bar and stack.
        for (int index = 0; index < tabs->count(); ++index)
            result.append(tabs->widget(index));
    }
    return result;
}

bool isPaged(QWidget *widget)
{
    return qobject_cast<QStackedWidget *>(widget) || qobject_cast<QTabWidget *>(widget);
}

// The widgets the walk enters from widget, in order.
QWidgetList walkedChildren(QWidget *widget, bool enterAnyClass)
{
    // Paged widgets and scroll areas are handled before the class test, since their content is
    // reached through their own accessors; their direct children would include helpers such as
    // viewports.
    if (isPaged(widget))
        return pagesOf(widget);
    if (auto *scroll = qobject_cast<QScrollArea *>(widget))
        return scroll->widget() ? QWidgetList{scroll->widget()} : QWidgetList();
    // The exact class name counts, not inheritance: QLabel derives from QFrame, so a cast to
    // QFrame would let the walk into labels as well.
    const QByteArray className = widget->metaObject()->className();
    if (!enterAnyClass && className != "QWidget" && className != "QFrame")
        return {};
    return widget->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
}

// Appends a widget before its descendants. The recursion passes false for enterAnyClass, so a root
// of any class is entered, while a nested widget of a special class is listed but not opened.
void walkInto(QWidget *widget, int level, bool enterAnyClass, QList<QPair<QWidget *, int>> &out)
{
    for (QWidget *child : walkedChildren(widget, enterAnyClass)) {
        out.append({child, level});
        walkInto(child, level + 1, false, out);
    }
}

// Levels start at 1 for root's children, which leaves 0 for root itself; tree relies on this for
// its indent.
QList<QPair<QWidget *, int>> walkWithLevels(QWidget *root)
{
    QList<QPair<QWidget *, int>> result;
    walkInto(root, 1, true, result);
    return result;
}

// The layout under widget's parent that holds widget as a direct item, searched through nested layouts.
QLayout *holdingLayout(QLayout *layout, QWidget *widget)
{
    // The null test on layout ends the recursion: a widget or spacer item has no layout of its
    // own, so the nested call returns null at once.
    for (int index = 0; layout && index < layout->count(); ++index) {
        QLayoutItem *item = layout->itemAt(index);
        if (item->widget() == widget)
            return layout;
        if (QLayout *found = holdingLayout(item->layout(), widget))
            return found;
    }
    return nullptr;
}

// Tells whether a container positions the widget itself, in which case its geometry is no setting
// of the form. A widget without a parent counts too.
bool isPlacedByOwner(QWidget *widget)
{
    QWidget *parent = widget->parentWidget();
    if (!parent)
        return true;
    // A tab widget keeps its pages in an inner QStackedWidget, so this holds for the pages of both
    // kinds.
    if (isPaged(parent))
        return true;
    // A scroll area's content is a child of the viewport, not of the area, so the area is found
    // two steps up.
    auto *scroll = qobject_cast<QScrollArea *>(parent->parentWidget());
    return scroll && scroll->widget() == widget;
}

QString placement(QWidget *widget)
{
    QWidget *parent = widget->parentWidget();
    QLayout *layout = parent ? holdingLayout(parent->layout(), widget) : nullptr;
    if (auto *formLayout = qobject_cast<QFormLayout *>(layout)) {
        int row = -1;
        QFormLayout::ItemRole role = QFormLayout::FieldRole;
        formLayout->getWidgetPosition(widget, &row, &role);
        const char *roleName = role == QFormLayout::LabelRole ? "label"
                               : role == QFormLayout::FieldRole ? "field"
                                                                : "span";
        return QStringLiteral("form=%1:%2").arg(row).arg(QLatin1String(roleName));
    }
    if (auto *gridLayout = qobject_cast<QGridLayout *>(layout)) {
        int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
        // indexOf succeeds because holdingLayout returned the layout that holds the widget
        // directly. The spans are fetched but not written: first row, second column gives
        // grid=0,1.
        gridLayout->getItemPosition(gridLayout->indexOf(widget), &row, &column, &rowSpan, &columnSpan);
        return QStringLiteral("grid=%1,%2").arg(row).arg(column);
    }
    // A widget in some other layout, such as a box, gets no placement text. One that nothing
    // positions gives its raw geometry: x 10, y 20, size 100 by 30 becomes geom=10,20,100x30.
    if (!layout && !isPlacedByOwner(widget)) {
        const QRect geometry = widget->geometry();
        return QStringLiteral("geom=%1,%2,%3")
            .arg(geometry.x())
            .arg(geometry.y())
            .arg(sizeText(geometry.size()));
    }
    return QString();
}

// Labels, buttons and group boxes report even an empty text, as text=""; a line edit reports its
// text when there is some.
QString textOf(QWidget *widget)
{
    if (auto *label = qobject_cast<QLabel *>(widget))
        return QStringLiteral("text=") + quoted(label->text());
    if (auto *button = qobject_cast<QAbstractButton *>(widget))
        return QStringLiteral("text=") + quoted(button->text());
    if (auto *group = qobject_cast<QGroupBox *>(widget))
        return QStringLiteral("text=") + quoted(group->title());
    auto *edit = qobject_cast<QLineEdit *>(widget);
    if (edit && !edit->text().isEmpty())
        return QStringLiteral("text=") + quoted(edit->text());
    return QString();
}

QString itemsOf(QWidget *widget)
{
    auto *combo = qobject_cast<QComboBox *>(widget);
    if (!combo)
        return QString();
    QStringList items;
    for (int index = 0; index < combo->count(); ++index)
        items.append(combo->itemText(index));
    // The items are joined before quoting, so the list is one quoted value: A and B with B
    // selected give items="A|B" current=1. The index is -1 when nothing is selected.
    return QStringLiteral("items=%1 current=%2")
        .arg(quoted(items.join(QLatin1Char('|'))))
        .arg(combo->currentIndex());
}

// A number in full, without exponent and without trailing zeros: 1000000000, 0.001, 45.
QString numberText(double value)
{
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

// "range=MIN..MAX step=STEP [decimals=N] value=VALUE [prefix="TEXT"]".
QString valuesText(double minimum, double maximum, double step, int decimals, double value,
                   const QString &prefix = QString())
{
    QString result = QStringLiteral("range=%1..%2 step=%3")
                         .arg(numberText(minimum), numberText(maximum), numberText(step));
    // A negative count marks an integer widget, which has no decimals to report.
    if (decimals >= 0)
        result += QStringLiteral(" decimals=%1").arg(decimals);
    result += QStringLiteral(" value=") + numberText(value);
    if (!prefix.isEmpty())
        result += QStringLiteral(" prefix=") + quoted(prefix);
    return result;
}

// A double holds every 32-bit int exactly, so one formatter serves integer and floating widgets. A
// spin box from 0 to 100 in steps of 1, at 45, gives range=0..100 step=1 value=45.
QString valuesOf(QWidget *widget)
{
    if (auto *spin = qobject_cast<QSpinBox *>(widget))
        return valuesText(spin->minimum(), spin->maximum(), spin->singleStep(), -1, spin->value(),
                          spin->prefix());
    if (auto *spin = qobject_cast<QDoubleSpinBox *>(widget)) {
        return valuesText(spin->minimum(), spin->maximum(), spin->singleStep(), spin->decimals(),
                          spin->value(), spin->prefix());
    }
    if (auto *slider = qobject_cast<QAbstractSlider *>(widget))
        return valuesText(slider->minimum(), slider->maximum(), slider->singleStep(), -1, slider->value());
    return QString();
}

bool isReadOnly(QWidget *widget)
{
    if (auto *edit = qobject_cast<QLineEdit *>(widget))
        return edit->isReadOnly();
    if (auto *edit = qobject_cast<QPlainTextEdit *>(widget))
        return edit->isReadOnly();
    if (auto *edit = qobject_cast<QTextEdit *>(widget))
        return edit->isReadOnly();
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(widget))
        return spin->isReadOnly();
    return false;
}

QStringList flagsOf(QWidget *widget)
{
    QStringList flags;
    auto *spin = qobject_cast<QAbstractSpinBox *>(widget);
    if (spin && spin->buttonSymbols() == QAbstractSpinBox::NoButtons)
        flags.append(QStringLiteral("nobuttons"));
    if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
        // Check and radio boxes are checkable by nature; only other buttons say so.
        const bool box = qobject_cast<QCheckBox *>(button) || qobject_cast<QRadioButton *>(button);
        if (button->isCheckable() && !box)
            flags.append(QStringLiteral("checkable"));
        if (button->isChecked())
            flags.append(QStringLiteral("checked"));
        // Radio buttons are auto-exclusive by default, so they normally carry this flag.
        if (button->autoExclusive())
            flags.append(QStringLiteral("exclusive"));
    }
    auto *push = qobject_cast<QPushButton *>(widget);
    if (push && push->isFlat())
        flags.append(QStringLiteral("flat"));
    if (isReadOnly(widget))
        flags.append(QStringLiteral("readonly"));
    // isEnabled is also false below a disabled parent, so the flag can appear on a widget that was
    // not disabled itself.
    if (!widget->isEnabled())
        flags.append(QStringLiteral("disabled"));
    // A stack hides the pages it does not show; only a hide of the form's own counts here.
    const bool explicitlyHidden = widget->isHidden() && widget->testAttribute(Qt::WA_WState_ExplicitShowHide);
    // The attribute test matters because a widget counts as hidden until it is first shown;
    // isHidden alone would flag the widgets of a form not yet on screen. Without a parent, isPaged
    // gets null and its casts answer false.
    if (explicitlyHidden && !isPaged(widget->parentWidget()))
        flags.append(QStringLiteral("hidden"));
    auto *button = qobject_cast<QAbstractButton *>(widget);
    if (button && !button->icon().isNull())
        flags.append(QStringLiteral("icon"));
    return flags;
}

QString policyOf(QWidget *widget)
{
    const QMetaEnum policies = QMetaEnum::fromType<QSizePolicy::Policy>();
    const QSizePolicy policy = widget->sizePolicy();
    return QStringLiteral("policy=%1/%2")
        .arg(QLatin1String(policies.valueToKey(policy.horizontalPolicy())),
             QLatin1String(policies.valueToKey(policy.verticalPolicy())));
}

// Reports limits that differ from Qt's defaults, so an unconstrained widget adds nothing. A limit
// in one dimension prints both.
QStringList sizesOf(QWidget *widget)
{
    QStringList sizes;
    if (widget->minimumSize() != QSize(0, 0))
        sizes.append(QStringLiteral("minsize=") + sizeText(widget->minimumSize()));
    if (widget->maximumSize() != QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX))
        sizes.append(QStringLiteral("maxsize=") + sizeText(widget->maximumSize()));
    return sizes;
}

} // namespace

QStringList CFormDump::formNames()
{
    QStringList names;
    for (const FormEntry &entry : forms)
        names.append(QLatin1String(entry.name));
    return names;
}

bool CFormDump::buildForm(const QString &form, QWidget *top)
{
    for (const FormEntry &entry : forms) {
        if (form == QLatin1String(entry.name)) {
            entry.build(top);
            return true;
        }
    }
    return false;
}

QWidgetList CFormDump::walk(QWidget *root)
{
    QWidgetList result;
    for (const auto &entry : walkWithLevels(root))
        result.append(entry.first);
    return result;
}

QString CFormDump::line(QWidget *widget)
{
    // The dash keeps the name column filled, so the class is the second field even for unnamed
    // widgets.
    const QString name = widget->objectName().isEmpty() ? QStringLiteral("-") : widget->objectName();
    QStringList parts{name, QLatin1String(widget->metaObject()->className())};
    parts << textOf(widget);
    if (!widget->toolTip().isEmpty())
        parts << QStringLiteral("tip=") + quoted(widget->toolTip());
    parts << itemsOf(widget) << valuesOf(widget) << flagsOf(widget) << policyOf(widget) << sizesOf(widget)
          << placement(widget);
    // Empty results would leave doubled blanks in the joined line. A plain button named ok in a
    // box layout becomes: ok QPushButton text="OK" policy=Minimum/Fixed.
    parts.removeAll(QString());
    return parts.join(QLatin1Char(' '));
}

QStringList CFormDump::tree(QWidget *root)
{
    QStringList lines{line(root)};
    for (const auto &entry : walkWithLevels(root))
        lines.append(QString(2 * entry.second, QLatin1Char(' ')) + line(entry.first));
    return lines;
}

QStringList CFormDump::pages(QWidget *root)
{
    QStringList lines;
    // walk leaves root out, but root may be a stack itself, so it is added here.
    QWidgetList widgets{root};
    widgets += walk(root);
    for (QWidget *widget : widgets) {
        if (!isPaged(widget))
            continue;
        const QWidgetList stackPages = pagesOf(widget);
        for (int index = 0; index < stackPages.size(); ++index) {
            // The count comes from a fresh walk starting at the page, so the page is entered
            // whatever its class and is not counted itself.
            lines.append(QStringLiteral("%1 %2 %3 %4").arg(widget->objectName()).arg(index)
                             .arg(stackPages.at(index)->objectName()).arg(walk(stackPages.at(index)).size()));
        }
        // A stack without pages has no current widget and ends up as current=-1 with a dash for
        // the name.
        QWidget *current = nullptr;
        int currentIndex = -1;
        if (auto *stack = qobject_cast<QStackedWidget *>(widget)) {
            current = stack->currentWidget();
            currentIndex = stack->currentIndex();
        } else if (auto *tabs = qobject_cast<QTabWidget *>(widget)) {
            current = tabs->currentWidget();
            currentIndex = tabs->currentIndex();
        }
        lines.append(QStringLiteral("%1 current=%2 %3").arg(widget->objectName()).arg(currentIndex)
                         .arg(current ? current->objectName() : QStringLiteral("-")));
    }
    return lines;
}

QStringList CFormDump::focusChain(QWidget *page)
{
    const QWidgetList reached = walk(page);
    QStringList lines;
    // The focus chain is a ring through the window's widgets, so the loop ends on coming back to
    // page.
    QWidget *widget = page->nextInFocusChain();
    for (; widget && widget != page; widget = widget->nextInFocusChain()) {
        // The chain also passes widgets outside the page and inner parts such as a spin box's line
        // edit; the walk's result filters them out. TabFocus is a single bit that StrongFocus
        // includes and ClickFocus lacks, hence the mask.
        if (reached.contains(widget) && (widget->focusPolicy() & Qt::TabFocus)) {
            lines.append(widget->objectName() + QLatin1Char(' ')
                         + QLatin1String(widget->metaObject()->className()));
        }
    }
    return lines;
}

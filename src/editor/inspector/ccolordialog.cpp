/*
 * A popup in which sliders, number boxes, a hex field, a colour table, an eyedropper and drops all
 * edit one colour. The handlers move the 2D field or the sliders first and then call
 * update_widgets, which reads alpha, saturation and value back from those controls. It writes the
 * remaining controls with signals blocked and then emits the colour. m_selectedName holds the name
 * of a table colour for the text signal, and m_picking keeps mouse presses and loss of activation
 * from closing the popup during a pick.
 */
#include "ccolordialog.h"
#include "ui_ccolordialog.h"

#include <QDragEnterEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

namespace {
// The table's system colours: the first colour of each of the four columns and how many rows it holds.
const int firstOfColumn[] = {0, 8, 20, 29};
// Each start above is the sum of the rows before it (8, 8 + 12 = 20, 20 + 9 = 29), so both arrays
// must change together.
const int rowsOfColumn[] = {8, 12, 9, 6};
const int tableRows = 12;
const int tableColourColumns = 4;
const int minimumSystemColours = 34;

// The table cell (row, column) of the system colour at index.
QPair<int, int> cellOfColour(int index)
{
    // Walks back from the last column to the one that starts at or before the index: 25 is below
    // 29 but not below 20, so it lands in row 5 of column 2. The row is not limited here;
    // setSystemColors stops at the first one past the table.
    int column = tableColourColumns - 1;
    while (column > 0 && index < firstOfColumn[column])
        --column;
    return {index - firstOfColumn[column], column};
}

bool isColourCell(int row, int column)
{
    return column >= 0 && column < tableColourColumns && row >= 0 && row < rowsOfColumn[column];
}

int toByte(qreal fraction)
{
    // Drops the fraction: 0.5 gives 127 and 1.0 gives 255.
    return int(fraction * 255);
}

// Keys that only change what the next key types (Shift for "#" and capitals, Ctrl for Ctrl+A).
bool isModifierKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
        return true;
    default:
        return false;
    }
}

// Whether a window and each window it lies in show the global point (a child window is clipped by its
// parents).
bool showsPoint(const QWindow *window, const QPoint &global)
{
    for (; window; window = window->parent()) {
        if (!window->isVisible() || !QRect(window->mapToGlobal(QPoint(0, 0)), window->size()).contains(global))
            return false;
    }
    return true;
}

int depthOf(const QWindow *window)
{
    int depth = 0;
    for (const QWindow *parent = window->parent(); parent; parent = parent->parent())
        ++depth;
    return depth;
}

// The innermost window of the program shown at the global point, inside the top-level window there (the
// page view inside the main window, say); null when the point shows none of the program's windows.
QWindow *windowAt(const QPoint &global, const QWindow *own)
{
    QWindow *top = QGuiApplication::topLevelAt(global);
    if (!top || top == own)
        return nullptr;
    QWindow *found = top;
    for (QWindow *window : QGuiApplication::allWindows()) {
        if (depthOf(window) > depthOf(found) && top->isAncestorOf(window) && showsPoint(window, global))
            found = window;
    }
    return found;
}

QColor colourOfText(const QMimeData *data)
{
    if (data->hasColor())
        return qvariant_cast<QColor>(data->colorData());
    if (data->hasText() && QColor::isValidColor(data->text()))
        return QColor(data->text());
    return QColor();
}
}

CColorDialog::CColorDialog(QWidget *parent, Qt::WindowFlags flags)
    : QDialog(parent, flags | Qt::Popup), ui(std::make_unique<Ui::CColorDialog>())
{
    ui->setupUi(this);
    setWindowTitle(QCoreApplication::translate("ColorDialog", "Select Color"));
    ui->tableColors->setStyleSheet(tableStyle(QStringLiteral("white")));
    // A button added by hand is not a standard one, so it stays when setButtonMode replaces the
    // standard buttons.
    QPushButton *pickButton = ui->buttonBox->addButton(QCoreApplication::translate("ColorDialog", "Pick"),
                                                       QDialogButtonBox::ActionRole);
    pickButton->setIcon(QIcon::fromTheme(QStringLiteral("color-picker")));
    setButtonMode(OkCancel);
    ui->buttonBox->hide();
    setAcceptDrops(true);
    connectControls();
}

CColorDialog::~CColorDialog() = default;

void CColorDialog::connectControls()
{
    // Box and slider set each other; the echo ends because setValue emits nothing for an unchanged
    // value. A typed hue thus reaches set_hsv through the slider, and a dragged alpha reaches
    // set_rgb through the box.
    connect(ui->spin_hue, qOverload<int>(&QSpinBox::valueChanged), ui->slide_hue, &QSlider::setValue);
    connect(ui->slide_hue, &QSlider::valueChanged, ui->spin_hue, &QSpinBox::setValue);
    connect(ui->spin_alpha, qOverload<int>(&QSpinBox::valueChanged), ui->slide_alpha, &QSlider::setValue);
    connect(ui->slide_alpha, &QSlider::valueChanged, ui->spin_alpha, &QSpinBox::setValue);
    connect(ui->slide_hue, &QSlider::valueChanged, this, &CColorDialog::set_hsv);
    for (QSpinBox *spin : {ui->spin_red, ui->spin_green, ui->spin_blue, ui->spin_alpha})
        connect(spin, qOverload<int>(&QSpinBox::valueChanged), this, &CColorDialog::set_rgb);
    for (QSpinBox *spin : {ui->spin_saturation, ui->spin_value})
        connect(spin, qOverload<int>(&QSpinBox::valueChanged), this, &CColorDialog::set_sv);
    connect(ui->slider2d, &color_widgets::Color2DSlider::colorChanged, this, &CColorDialog::update_widgets);
    connect(ui->original, &color_widgets::ColorPreview::clicked, this, &CColorDialog::set_original);
    connect(ui->eyeDropper, &QToolButton::clicked, this, &CColorDialog::pick);
    connect(ui->tableColors, &QTableWidget::cellClicked, this, &CColorDialog::set_color_fromtable);
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

QColor CColorDialog::color() const
{
    QColor c = ui->slider2d->color().toRgb();
    c.setAlpha(m_alphaEnabled ? ui->slide_alpha->value() : 255);
    return c;
}

void CColorDialog::setButtonMode(ButtonMode mode)
{
    m_buttonMode = mode;
    QDialogButtonBox::StandardButtons buttons = QDialogButtonBox::Close;
    if (mode == OkCancel)
        buttons = QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Reset;
    else if (mode == OkApplyCancel)
        buttons = QDialogButtonBox::Ok | QDialogButtonBox::Apply | QDialogButtonBox::Cancel
                  | QDialogButtonBox::Reset;
    ui->buttonBox->setStandardButtons(buttons);
}

QSize CColorDialog::sizeHint() const
{
    return QSize(400, 0);
}

void CColorDialog::setColor(const QColor &c)
{
    ui->preview->setComparisonColor(c);
    // Without this, update_widgets would leave a half-edited text in the hex field.
    ui->edit_hex->setModified(false);
    moveSliders(c);
    update_widgets(c);
    ui->original->setColor(c);
}

void CColorDialog::showColor(const QColor &oldcolor)
{
    setColor(oldcolor);
    show();
}

void CColorDialog::setAlphaEnabled(bool a)
{
    if (a == m_alphaEnabled)
        return;
    m_alphaEnabled = a;
    ui->edit_hex->setShowAlpha(a);
    ui->slide_alpha->setVisible(a);
    ui->spin_alpha->setVisible(a);
    emit alphaEnabledChanged(a);
}

void CColorDialog::setSystemColors(const QStringList &colorList, const QStringList &colorListNames)
{
    ui->tableColors->clearContents();
    ui->tableColors->setRowCount(tableRows);
    if (colorList.size() < minimumSystemColours)
        return;
    for (int i = 0; i < colorList.size(); ++i) {
        const QPair<int, int> cell = cellOfColour(i);
        if (cell.first >= tableRows)
            break;
        QColor colour;
        colour.setNamedColor(colorList.at(i));
        auto item = std::make_unique<QTableWidgetItem>(QString());
        item->setBackground(colour);
        // A name list that is too short yields an empty name here, and selectedText then falls
        // back to the hex form.
        item->setToolTip(colorListNames.value(i));
        ui->tableColors->setItem(cell.first, cell.second, item.release());
    }
}

// Every control shows the colour; the signals of the controls stay quiet meanwhile, then the dialog
// announces the colour once.
void CColorDialog::update_widgets(const QColor &colour)
{
    // The set_ slots for hue, RGB and saturation test the dialog's own blocked state, and blocked
    // children emit nothing, so writing the controls starts no further update.
    const bool wasBlocked = blockSignals(true);
    const QList<QWidget *> children = findChildren<QWidget *>();
    for (QWidget *child : children)
        child->blockSignals(true);
    QColor c = colour;
    // The alpha passed in is replaced by that of the alpha box, so an opaque colour from the field
    // regains an alpha of, say, 128. A caller with a new alpha must move the box first, as
    // moveSliders does.
    c.setAlpha(ui->spin_alpha->value());
    ui->spin_red->setValue(c.red());
    ui->spin_green->setValue(c.green());
    ui->spin_blue->setValue(c.blue());
    ui->spin_saturation->setValue(qRound(ui->slider2d->saturation() * 255));
    ui->spin_value->setValue(qRound(ui->slider2d->value() * 255));
    QColor transparent = c;
    transparent.setAlpha(0);
    QColor opaque = c;
    opaque.setAlpha(255);
    ui->slide_alpha->setColors(QVector<QColor>{opaque, transparent});
    // A field marked as modified is being edited, and rewriting it would disturb the typing.
    if (!ui->edit_hex->isModified())
        ui->edit_hex->setColor(c);
    ui->preview->setColor(c);
    // Signals must be restored before the emits below. The dialog gets its earlier state back, so
    // if it was blocked before the call it stays silent.
    blockSignals(wasBlocked);
    for (QWidget *child : children)
        child->blockSignals(false);

    emit colorChanged(c);
    ui->preview->setComparisonColor(c);
    emit colorSelected(c);
    emit colorSelectedStr(selectedText());
}

void CColorDialog::set_hsv()
{
    if (signalsBlocked())
        return;
    m_selectedName.clear();
    const QColor colour = QColor::fromHsv(ui->slide_hue->value(), toByte(ui->slider2d->saturation()),
                                          toByte(ui->slider2d->value()), 255);
    moveField(colour);
    update_widgets(ui->slider2d->color());
}

// A grey keeps the hue slider's hue, so the hue survives a pass through grey.
void CColorDialog::set_rgb(int)
{
    if (signalsBlocked())
        return;
    m_selectedName.clear();
    QColor colour(ui->spin_red->value(), ui->spin_green->value(), ui->spin_blue->value(),
                  ui->spin_alpha->value());
    // With the boxes at 120, 120, 120 and the hue slider at 200, the field gets HSV 200, 0, 120:
    // the same grey, still with hue 200.
    if (colour.hsvSaturation() == 0)
        colour = QColor::fromHsv(ui->slide_hue->value(), 0, colour.value(), 255);
    moveField(colour);
    update_widgets(colour);
}

// A saturation or value typed into its box moves the field at the hue slider's hue.
void CColorDialog::set_sv()
{
    if (signalsBlocked())
        return;
    m_selectedName.clear();
    moveField(QColor::fromHsv(ui->slide_hue->value(), ui->spin_saturation->value(), ui->spin_value->value(),
                              255));
    update_widgets(ui->slider2d->color());
}

void CColorDialog::set_original()
{
    setColor(ui->original->color());
}

void CColorDialog::set_color_frombutton()
{
    QObject *button = sender();
    // Acts only on a signal from an object whose class name contains QPushButton and whose object
    // name starts with btnColor; its tool tip is read as the colour.
    if (!button || !QByteArray(button->metaObject()->className()).contains("QPushButton")
        || !button->objectName().startsWith(QLatin1String("btnColor")))
        return;
    setColor(QColor(qobject_cast<QWidget *>(button)->toolTip()));
}

void CColorDialog::set_color_fromtable(int row, int column)
{
    // Columns differ in length: row 8 holds a colour in column 1, but column 0 ends at row 7.
    const QTableWidgetItem *item = isColourCell(row, column) ? ui->tableColors->item(row, column) : nullptr;
    if (!item)
        return;
    const QColor colour = item->background().color();
    ui->tableColors->setStyleSheet(tableStyle(colour.name(QColor::HexArgb)));
    // Set before setColor, whose update emits selectedText, so listeners get the name and not the
    // hex form.
    m_selectedName = item->toolTip();
    setColor(colour);
}

void CColorDialog::pick()
{
    // The grab brings the next mouse release here even when the pointer is over another window.
    // mouseReleaseEvent and endPick give it back.
    grabMouse(Qt::CrossCursor);
    m_picking = true;
    emit pickColor(true);
}

// A colour typed into the field is no system colour of the table any more.
void CColorDialog::on_edit_hex_colorChanged(const QColor &c)
{
    // Other methods call this one directly, and the sender is then not the field. This lets
    // closeAsLeft repeat a table colour without losing its name.
    if (sender() == ui->edit_hex)
        m_selectedName.clear();
    moveSliders(c);
    update_widgets(c);
}

// The field's change of colour, just before, took the colour; the end of editing lets the field follow
// the dialog's colour again.
void CColorDialog::on_edit_hex_colorEditingFinished(const QColor &)
{
    ui->edit_hex->setModified(false);
}

void CColorDialog::on_buttonBox_clicked(QAbstractButton *button)
{
    const QDialogButtonBox::ButtonRole role = ui->buttonBox->buttonRole(button);
    if (role == QDialogButtonBox::AcceptRole || role == QDialogButtonBox::ApplyRole) {
        ui->preview->setComparisonColor(color());
        emit colorSelected(color());
        emit colorSelectedStr(selectedText());
    } else if (role == QDialogButtonBox::ActionRole) {
        pick();
    } else {
        on_edit_hex_colorChanged(ui->preview->comparisonColor());
    }
}

// A key that closes the dialog while the eyedropper is active ends the pick first, so the mouse is free
// again and the editor hears that picking is over.
void CColorDialog::keyPressEvent(QKeyEvent *event)
{
    // The key is not passed on to QDialog, so Enter presses no default button here and closes the
    // popup like other keys.
    event->accept();
    if (isModifierKey(event->key()))
        return;
    if (m_picking)
        endPick();
    close();
}

// A press outside the popup (not while picking) closes it, and is then posted as a press to the window
// under the pointer, once the popup's own event loop has ended: the click the user aimed there.
void CColorDialog::mousePressEvent(QMouseEvent *event)
{
    if (m_picking || rect().contains(event->pos())) {
        event->accept();
        return;
    }
    event->accept();
    const QPoint global = event->globalPos();
    // Found before closing, while the popup's own window can still be told apart. QPointer turns
    // null if closing destroys the target.
    QPointer<QWindow> target = windowAt(global, windowHandle());
    closeAsLeft();
    if (!target)
        return;
    const QPointF local = target->mapFromGlobal(global);
    QCoreApplication::postEvent(target, new QMouseEvent(QEvent::MouseButtonPress, local, local, global,
                                                        event->button(), event->buttons(), event->modifiers()));
}

// The pixel under the pointer on the primary screen, taken opaque.
void CColorDialog::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_picking) {
        QDialog::mouseReleaseEvent(event);
        return;
    }
    QColor colour = color();
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QPoint point = event->globalPos();
        colour = screen->grabWindow(0, point.x(), point.y(), 1, 1).toImage().pixelColor(0, 0);
        colour.setAlpha(255);
    }
    on_edit_hex_colorChanged(colour);
    // Cleared only once the colour is taken, because changeEvent may close an inactive dialog when
    // m_picking is false.
    m_picking = false;
    releaseMouse();
    activateWindow();
    emit pickColor(false);
}

void CColorDialog::endPick()
{
    m_picking = false;
    releaseMouse();
    emit pickColor(false);
}

void CColorDialog::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // Closing can itself deactivate the window; the visibility test keeps a hidden dialog from
    // being closed a second time.
    if (event->type() != QEvent::ActivationChange || isActiveWindow() || m_picking || !isVisible())
        return;
    closeAsLeft();
}

void CColorDialog::closeAsLeft()
{
    // Emits the colour signals once more, so listeners have the last colour before the dialog
    // goes.
    on_edit_hex_colorChanged(ui->preview->comparisonColor());
    close();
}

void CColorDialog::dragEnterEvent(QDragEnterEvent *event)
{
    if (colourOfText(event->mimeData()).isValid())
        event->acceptProposedAction();
}

void CColorDialog::dropEvent(QDropEvent *event)
{
    const QColor colour = colourOfText(event->mimeData());
    if (!colour.isValid())
        return;
    on_edit_hex_colorChanged(colour);
    event->acceptProposedAction();
}

void CColorDialog::moveSliders(const QColor &c)
{
    // The five controls are blocked together, since a signal from one would start an update while
    // the others still show the old colour.
    const QSignalBlocker field(ui->slider2d);
    const QSignalBlocker hue(ui->slide_hue);
    const QSignalBlocker hueBox(ui->spin_hue);
    const QSignalBlocker alpha(ui->slide_alpha);
    const QSignalBlocker alphaBox(ui->spin_alpha);
    ui->slider2d->setColor(c);
    // hslHue is -1 for a grey, and the slider limits that to its range. The box copies the
    // slider's result, because the blocked signals cannot link the two.
    ui->slide_hue->setValue(c.hslHue());
    ui->spin_hue->setValue(ui->slide_hue->value());
    ui->slide_alpha->setValue(c.alpha());
    ui->spin_alpha->setValue(c.alpha());
}

void CColorDialog::moveField(const QColor &c)
{
    // The field's colorChanged leads to update_widgets, which the callers run themselves
    // afterwards; blocking it avoids a second announcement.
    const QSignalBlocker field(ui->slider2d);
    ui->slider2d->setColor(c);
}

QString CColorDialog::selectedText() const
{
    // Opaque red without a name gives #ffff0000, alpha first.
    return m_selectedName.isEmpty() ? color().name(QColor::HexArgb) : m_selectedName;
}

QString CColorDialog::tableStyle(const QString &selectionColour)
{
    // The place marker takes the selection colour: white at first, then the table colour clicked
    // last.
    return QStringLiteral("QTableWidget { background: #333;selection-background-color:%1;} \n"
                          "QTableWidget:item { padding: 2px;margin:margin:2px;}\n"
                          "QTableWidget::item:selected "
                          "{ background-color: transparent;border: 2px solid yellow;}")
        .arg(selectionColour);
}

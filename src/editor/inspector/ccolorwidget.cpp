/*
 * Keeps a colour in two forms, a QColor and the text that color() returns, in step with the swatch
 * and the opacity box. Pasted text, menu choices, swatch changes and the dialog's picks come in
 * through setColor, opacity edits through setColorWithAlpha. Both try the text as a system
 * colour's name first, then as a colour Qt reads, and end in applySystemColor or applyColor. Those
 * two block signals or rely on setColor's comparison with the current colour, so the controls' own
 * signals start no loop.
 */
#include "ccolorwidget.h"

#include "ccolordialog.h"
#include "ccoloredbutton.h"
#include "ieditor.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QScreen>

namespace {
const QSize swatchSize(25, 23);
const QSize pickerSize(400, 300);

// An invalid QColor gives "#ff000000" here, which resetColor uses for opaque black and which a
// system colour without a value shows on the swatch.
QString argbText(const QColor &color)
{
    return color.name(QColor::HexArgb);
}

// The colour value of the project's system colour at index; invalid without an editor or such a value.
QColor systemColor(int index)
{
    const IEditor *editor = IEditor::instance();
    const QStringList values = editor ? editor->getSystemColors() : QStringList();
    return QColor(values.value(index));
}
}

CColorWidget::CColorWidget(QWidget *parent)
    : QWidget(parent)
    , m_button(new CColoredButton(this))
    , m_copyAction(new QAction(tr("Copy color"), this))
    , m_pasteAction(new QAction(tr("Paste color"), this))
    , m_transparentAction(new QAction(tr("Transparent"), this))
    , m_opacity(new QDoubleSpinBox(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_button->setFixedSize(swatchSize);
    m_button->setContextMenuPolicy(Qt::CustomContextMenu);
    m_opacity->setRange(0, 1);
    m_opacity->setSingleStep(0.1);
    layout->addWidget(m_button);
    layout->addWidget(m_opacity);

    connect(m_button, &CColoredButton::clicked, this, &CColorWidget::showCollorPicker);
    connect(m_button, &CColoredButton::customContextMenuRequested, this, &CColorWidget::showContextMenu);
    connect(m_button, &CColoredButton::colorChanged, this, &CColorWidget::setColor);
    // Passes the ARGB text, not the stored name, so editing the opacity of a system colour turns
    // the value into a plain colour text.
    connect(m_opacity, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            [this](double value) { setColorWithAlpha(argbText(m_color), value); });
    connect(m_copyAction, &QAction::triggered, this,
            [this] { QApplication::clipboard()->setText(m_colorText); });
    connect(m_pasteAction, &QAction::triggered, this, &CColorWidget::pasteColor);
    connect(m_transparentAction, &QAction::triggered, this,
            [this] { setColor(QStringLiteral("transparent")); });
}

void CColorWidget::setColor(const QString &newColor)
{
    showTextOnSwatch(newColor);
    // Project names win over Qt's: a system colour called "red" takes the project's value.
    const int index = systemColorNames().indexOf(newColor);
    if (index >= 0) {
        applySystemColor(newColor, index, -1);
    } else if (QColor::isValidColor(newColor) && newColor != argbText(m_color)) {
        applyColor(QColor(newColor));
    }
}

void CColorWidget::setColorWithAlpha(const QString &newColor, double alphaValue)
{
    showTextOnSwatch(newColor);
    const int index = systemColorNames().indexOf(newColor);
    if (index >= 0) {
        applySystemColor(newColor, index, alphaValue);
    } else if (QColor::isValidColor(newColor)) {
        // A negative alphaValue keeps the text's own alpha. Unlike in setColor, a colour equal to
        // the current one is applied and announced again.
        QColor color(newColor);
        if (alphaValue >= 0)
            color.setAlphaF(alphaValue);
        applyColor(color);
    }
}

void CColorWidget::updateColor(const QString &newColor)
{
    setColor(newColor);
}

void CColorWidget::resetColor()
{
    setColor(argbText(QColor()));
}

void CColorWidget::showTextOnSwatch(const QString &text)
{
    m_button->setToolTip(text);
    if (text.startsWith(QLatin1Char('#'))) {
        // Only the nine-character form starts with alpha: "#00ff00" is opaque green and gets no
        // mark, "#00ff0000" is fully transparent and does.
        const bool transparent = text.size() == 9 && text.startsWith(QLatin1String("#00"));
        m_button->setText(transparent ? QStringLiteral("\u25E9") : QString());
    } else if (text.contains(QLatin1String("Inherited"))) {
        m_button->setText(QString());
    } else {
        m_button->setText(text.left(3));
    }
}

// The swatch and the opacity box follow without signals: the name, not a colour text, is the value.
void CColorWidget::applySystemColor(const QString &name, int index, double alphaValue)
{
    m_colorText = name;
    {
        // Unblocked, a changed opacity box would come back through setColorWithAlpha and replace
        // the name by an ARGB text, and the swatch would put that text in the tool tip. The
        // blockers end with this scope so that the signal below gets out.
        const QSignalBlocker blockWidget(this);
        const QSignalBlocker blockSwatch(m_button);
        const QSignalBlocker blockOpacity(m_opacity);
        m_color = systemColor(index);
        if (alphaValue >= 0) {
            m_color.setAlphaF(alphaValue);
            m_colorText = argbText(m_color);
        }
        m_button->setColor(argbText(m_color));
        m_opacity->setValue(m_color.alphaF());
    }
    emit colorChanged(name);
}

// One colorChanged per colour: the opacity box follows quietly, and when its two decimals change the
// value the colour takes the box's alpha (as the box's own change would give it). The swatch's change
// comes back through setColor and stops there, the colour being current.
void CColorWidget::applyColor(const QColor &color)
{
    m_color = color;
    const double shownOpacity = m_opacity->value();
    {
        const QSignalBlocker blockOpacity(m_opacity);
        m_opacity->setValue(m_color.alphaF());
    }
    // With the box at 1.00, "#81ff0000" has alpha 129/255, about 0.506; the box rounds it to 0.51,
    // alpha becomes 130 and the text "#82ff0000". With the box already at 0.51 the 81 stays.
    if (m_opacity->value() != shownOpacity)
        m_color.setAlphaF(m_opacity->value());
    m_colorText = argbText(m_color);
    // m_color must be final before this call: the swatch's signal re-enters setColor, which
    // compares with it and refreshes the tool tip.
    m_button->setColor(m_colorText);
    emit colorChanged(m_colorText);
}

void CColorWidget::pasteColor()
{
    const QString text = QApplication::clipboard()->text();
    // Checked here because setColor would show even an unreadable text on the swatch.
    if (!text.isEmpty() && (QColor::isValidColor(text) || systemColorNames().contains(text)))
        setColor(text);
}

QStringList CColorWidget::systemColorNames()
{
    const IEditor *editor = IEditor::instance();
    return editor ? editor->getSystemColorsNames() : QStringList();
}

// The system colours are listed as the editor names them now, and the choice is read again when it is
// made: a list that shrank meanwhile offers nothing past its end.
void CColorWidget::showContextMenu(const QPoint &point)
{
    QMenu menu(this);
    menu.addAction(m_copyAction);
    menu.addAction(m_pasteAction);
    menu.addSeparator();
    menu.addAction(m_transparentAction);
    menu.addSeparator();
    QList<QAction *> systemActions;
    for (const QString &name : systemColorNames()) {
        QAction *action = menu.addAction(name);
        action->setCheckable(true);
        action->setChecked(name == m_colorText);
        systemActions.append(action);
    }
    // exec returns null when the menu is dismissed, and the copy, paste and transparent actions
    // work through their own connections; none of these is in systemActions, so chosen is then -1.
    const int chosen = systemActions.indexOf(menu.exec(m_button->mapToGlobal(point)));
    const QStringList names = systemColorNames();
    if (chosen >= 0 && chosen < names.size())
        setColor(names.at(chosen));
}

void CColorWidget::showCollorPicker()
{
    CColorDialog dialog(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    if (IEditor *editor = IEditor::instance())
        dialog.setSystemColors(editor->getSystemColors(), editor->getSystemColorsNames());
    connect(&dialog, &CColorDialog::pickColor, &dialog, [](bool pick) {
        if (IEditor *editor = IEditor::instance())
            editor->setBlocksVisibleOnColorDialog(pick);
    });
    dialog.setColor(m_color);
    dialog.setWindowTitle(tr("Select color..."));
    dialog.setStyleSheet(QStringLiteral("QDialog {border: 1px solid #333;}"));
    // Connected after setColor, so nothing the dialog signals while taking the start colour
    // reaches this widget. Picks are applied while exec runs; no result is read afterwards.
    connect(&dialog, &CColorDialog::colorSelectedStr, this, &CColorWidget::setColor);

    QRect place(m_button->mapToGlobal(QPoint(0, 0)), pickerSize);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // An overflow moves the popup by its full width: on a screen from 0 to 1919, a swatch at x
    // 1600 gives a right edge of 1999, so the popup moves to 1200 and ends at 1599, just left of
    // the swatch.
    if (place.right() > screen.right())
        place.translate(-pickerSize.width(), 0);
    if (place.bottom() > screen.bottom())
        place.translate(0, -pickerSize.height());
    dialog.setGeometry(place);
    dialog.setFixedSize(pickerSize);
    dialog.exec();
}

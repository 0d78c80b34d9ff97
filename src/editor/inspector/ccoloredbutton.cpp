#include "ccoloredbutton.h"

#include "ccolordialog.h"
#include "ceditorutils.h"
#include "ieditor.h"

#include <QApplication>
#include <QScreen>

namespace {
// The popup's place: beside the button and inside the main window where it fits, else left of its right
// edge and above the button.
QRect popupGeometry(const QWidget *button, const QRect &window)
{
    const QSize size(450, 300);
    const QPoint corner = button->mapToGlobal(QPoint(0, 0));
    const int right = window.x() + window.width();
    const int bottom = window.y() + window.height();
    const int left = corner.x() + 230 > right ? right - size.width() : corner.x() - 230;
    const int below = corner.y() + button->height();
    const int top = below + 310 > bottom ? corner.y() - 310 : below;
    return QRect(QPoint(left, top), size);
}
}

CColoredButton::CColoredButton(QWidget *parent)
    : QPushButton(parent)
{
}

void CColoredButton::pickColor(const QString &title)
{
    CColorDialog dialog(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    QObject::connect(&dialog, &CColorDialog::pickColor, [](bool pick) {
        if (IEditor *editor = IEditor::instance())
            editor->setBlocksVisibleOnColorDialog(pick);
    });
    QColor colour;
    colour.setNamedColor(m_color);
    dialog.setColor(colour);
    dialog.setWindowTitle(title);
    dialog.setStyleSheet(QStringLiteral("QDialog {border: 1px solid #333;}"));
    // Without a main window the popup keeps to the button's screen.
    const QWidget *window = IEditor::instance() ? IEditor::instance()->mainWindow() : nullptr;
    QRect area = window ? QRect(window->x(), window->y(), window->width(), window->height()) : QRect();
    if (!window && screen())
        area = screen()->availableGeometry();
    const QRect geometry = popupGeometry(this, area);
    dialog.setGeometry(geometry);
    dialog.setFixedSize(geometry.size());
    // exec shows it; a dialog shown before would not become modal.
    dialog.exec();
    setColor(CEditorUtils::colorToString(dialog.color()));
}

void CColoredButton::setColor(const QString &newColor)
{
    if (newColor == m_color)
        return;
    m_color = newColor;
    emit colorChanged(m_color);
    applyColorPalette();
}

void CColoredButton::resetColor()
{
    setColor(QString());
    setPalette(QApplication::palette(this));
}

void CColoredButton::showEvent(QShowEvent *event)
{
    applyColorPalette();
    QPushButton::showEvent(event);
}

void CColoredButton::applyColorPalette()
{
    setPalette(QPalette(QColor(m_color)));
}

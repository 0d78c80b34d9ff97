#include "ccolorlineedit.h"

#include "colortext.h"

#include <QDragEnterEvent>
#include <QMimeData>

CColorLineEdit::CColorLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
    showColorText();
    connect(this, &QLineEdit::textEdited, this, &CColorLineEdit::whenTextEdited);
    connect(this, &QLineEdit::editingFinished, this, &CColorLineEdit::whenEditingFinished);
}

void CColorLineEdit::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    showColorText();
    emit colorChanged(m_color);
}

void CColorLineEdit::setShowAlpha(bool showAlpha)
{
    if (showAlpha == m_showAlpha)
        return;
    m_showAlpha = showAlpha;
    showColorText();
    emit showAlphaChanged(m_showAlpha);
}

// The text stays as the user typed it; only the colour follows.
void CColorLineEdit::whenTextEdited(const QString &text)
{
    const QColor color = colortext::colorFromString(text, m_showAlpha);
    if (!color.isValid() || color == m_color)
        return;
    m_color = color;
    emit colorChanged(m_color);
}

void CColorLineEdit::whenEditingFinished()
{
    const QColor color = colortext::colorFromString(text(), m_showAlpha);
    if (!color.isValid()) {
        showColorText();
    } else if (color != m_color) {
        m_color = color;
        emit colorChanged(m_color);
    }
    emit colorEditingFinished(m_color);
}

QColor CColorLineEdit::droppedColor(const QMimeData *data) const
{
    if (data->hasColor())
        return qvariant_cast<QColor>(data->colorData());
    return data->hasText() ? colortext::colorFromString(data->text(), m_showAlpha) : QColor();
}

void CColorLineEdit::dragEnterEvent(QDragEnterEvent *event)
{
    if (droppedColor(event->mimeData()).isValid())
        event->acceptProposedAction();
    else
        event->ignore();
}

void CColorLineEdit::dropEvent(QDropEvent *event)
{
    const QColor color = droppedColor(event->mimeData());
    if (!color.isValid()) {
        event->ignore();
        return;
    }
    setColor(color);
    event->acceptProposedAction();
}

void CColorLineEdit::showColorText()
{
    setText(colortext::stringFromColor(m_color, m_showAlpha));
}

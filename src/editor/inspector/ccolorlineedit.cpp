#include "ccolorlineedit.h"

#include "colortext.h"

#include <QDragEnterEvent>
#include <QKeyEvent>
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

// Typing changes no colour until the editing ends (Return, or the focus leaving): a text on the way to
// another colour often reads as a colour already ("#40a" of "#40a0ff"). A colour typed again clears the
// invalid look.
void CColorLineEdit::whenTextEdited(const QString &text)
{
    if (colortext::colorFromString(text, m_showAlpha).isValid())
        setInvalid(false);
}

void CColorLineEdit::whenEditingFinished()
{
    const QColor color = colortext::colorFromString(text(), m_showAlpha);
    if (!color.isValid()) {
        setInvalid(true);
        return;
    }
    setInvalid(false);
    if (color != m_color) {
        m_color = color;
        emit colorChanged(m_color);
    }
    emit colorEditingFinished(m_color);
}

// Return on a text that is no colour stays in the field (the dialog would close on it).
void CColorLineEdit::keyPressEvent(QKeyEvent *event)
{
    QLineEdit::keyPressEvent(event);
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_invalid)
        event->accept();
}

void CColorLineEdit::setInvalid(bool invalid)
{
    if (invalid == m_invalid)
        return;
    if (invalid)
        m_plainStyle = styleSheet();
    m_invalid = invalid;
    setStyleSheet(invalid ? m_plainStyle + QStringLiteral(" color: #ff6060; border: 1px solid #ff6060;")
                          : m_plainStyle);
    emit invalidChanged(invalid);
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
    setInvalid(false);
    setText(colortext::stringFromColor(m_color, m_showAlpha));
}

// The colour dialog's hexadecimal field: shows its colour as a colour text (alpha first, see colortext) and
// takes a text the user typed that reads as a colour when the editing ends (Return, or the focus leaving),
// and a colour or colour text dropped on it. A text that reads as no colour then stays as typed, shown as
// invalid, and changes nothing; Return on it is kept in the field.
#pragma once

#include <QColor>
#include <QLineEdit>

class QMimeData;

class CColorLineEdit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged USER true)
    Q_PROPERTY(bool showAlpha READ showAlpha WRITE setShowAlpha NOTIFY showAlphaChanged)
    Q_PROPERTY(bool invalid READ isInvalid NOTIFY invalidChanged)

public:
    explicit CColorLineEdit(QWidget *parent = nullptr);

    QColor color() const { return m_color; }
    bool showAlpha() const { return m_showAlpha; }
    // The editing ended on a text that reads as no colour (until a colour is typed or set).
    bool isInvalid() const { return m_invalid; }

public slots:
    // A different colour is shown and announced.
    void setColor(const QColor &color);
    void setShowAlpha(bool showAlpha);

signals:
    void colorChanged(const QColor &color);
    // Editing ended on a colour: the colour the field holds then (not sent for a text that reads as none).
    void colorEditingFinished(const QColor &color);
    void showAlphaChanged(bool showAlpha);
    void invalidChanged(bool invalid);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void whenTextEdited(const QString &text);
    void whenEditingFinished();
    QColor droppedColor(const QMimeData *data) const;
    void showColorText();
    void setInvalid(bool invalid);

    QColor m_color = Qt::black;
    bool m_showAlpha = false;
    bool m_invalid = false;
    // The field's own style sheet, which the invalid look extends.
    QString m_plainStyle;
};

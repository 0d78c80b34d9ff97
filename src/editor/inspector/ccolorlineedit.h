// The colour dialog's hexadecimal field: shows its colour as a colour text (alpha first, see colortext) and
// takes every text the user types or drops that reads as a colour.
#pragma once

#include <QColor>
#include <QLineEdit>

class QMimeData;

class CColorLineEdit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged USER true)
    Q_PROPERTY(bool showAlpha READ showAlpha WRITE setShowAlpha NOTIFY showAlphaChanged)

public:
    explicit CColorLineEdit(QWidget *parent = nullptr);

    QColor color() const { return m_color; }
    bool showAlpha() const { return m_showAlpha; }

public slots:
    // A different colour is shown and announced.
    void setColor(const QColor &color);
    void setShowAlpha(bool showAlpha);

signals:
    void colorChanged(const QColor &color);
    // Editing ended: the colour the field holds then; a text that reads as no colour is replaced by the
    // colour's text first.
    void colorEditingFinished(const QColor &color);
    void showAlphaChanged(bool showAlpha);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void whenTextEdited(const QString &text);
    void whenEditingFinished();
    QColor droppedColor(const QMimeData *data) const;
    void showColorText();

    QColor m_color = Qt::black;
    bool m_showAlpha = false;
};

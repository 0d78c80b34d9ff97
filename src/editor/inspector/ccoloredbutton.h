// A push button painted in a colour given as text: a colour text Qt reads ("#aarrggbb" alpha first, a
// colour name, "transparent") or a system colour's name. The text is the button's value.
#pragma once

#include <QPushButton>

class CColoredButton : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(QString color READ color WRITE setColor RESET resetColor NOTIFY colorChanged USER true)

public:
    explicit CColoredButton(QWidget *parent = nullptr);

    QString color() const { return m_color; }
    // Opens the colour popup beside the button, with the button's colour, under the title, placed inside the
    // editor's main window (without one, on the button's screen); whatever way it closes, the button takes
    // the popup's colour. While its eyedropper picks, the editor shows its blocks.
    void pickColor(const QString &title);

public slots:
    // A different text is stored and announced, and the button takes the palette of its colour (an
    // unreadable text gives an invalid colour); an equal text does nothing.
    void setColor(const QString &newColor);
    // An empty text and the application's palette for the button.
    void resetColor();

signals:
    void colorChanged(const QString &newColor);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void applyColorPalette();

    QString m_color;
};

// The inspectors' colour field: a swatch that opens the colour dialog, an opacity box and a context menu
// (copy, paste, transparent and the project's system colours). Its value is a colour text: "#aarrggbb" or
// the name of one of the project's system colours, which the editor host serves.
#pragma once

#include <QColor>
#include <QWidget>

class CColoredButton;
class QAction;
class QDoubleSpinBox;

class CColorWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString color READ color WRITE setColor RESET resetColor NOTIFY colorChanged USER true)

public:
    explicit CColorWidget(QWidget *parent = nullptr);

    QString color() const { return m_colorText; }

public slots:
    // A system colour's name is kept as the text and shown in its colour; another colour text Qt reads
    // becomes "#aarrggbb" unless it is already the current colour; anything else only changes the tool tip
    // and the swatch's text.
    void setColor(const QString &newColor);
    // As setColor, with the opacity alphaValue (0 to 1) instead of the text's own when it is not negative;
    // a system colour's name then becomes the "#aarrggbb" text of its colour at that opacity.
    void setColorWithAlpha(const QString &newColor, double alphaValue);
    void updateColor(const QString &newColor);
    // Opaque black.
    void resetColor();

signals:
    void colorChanged(const QString &color);

private slots:
    void showCollorPicker();
    void showContextMenu(const QPoint &point);

private:
    // The swatch's tool tip is the text; its text marks a transparent colour or abbreviates a name.
    void showTextOnSwatch(const QString &text);
    // Applies the system colour at index; a non-negative alpha replaces its own and makes the text ARGB.
    void applySystemColor(const QString &name, int index, double alphaValue);
    // Makes color current as its ARGB text: swatch, opacity box and change signal.
    void applyColor(const QColor &color);
    void pasteColor();
    static QStringList systemColorNames();

    QColor m_color;
    QString m_colorText;
    CColoredButton *m_button = nullptr;
    QAction *m_copyAction = nullptr;
    QAction *m_pasteAction = nullptr;
    QAction *m_transparentAction = nullptr;
    QDoubleSpinBox *m_opacity = nullptr;
};

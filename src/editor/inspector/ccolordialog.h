// The editor's colour popup: a saturation/value field, hue and alpha sliders, the project's system colours,
// HSV and RGBA boxes, the new and the original colour, an eyedropper and the colour text. Every change ends
// in colorChanged, colorSelected and colorSelectedStr, so its users apply the colour live. It is a popup
// window: it closes itself on a key press (a modifier key alone is part of typing, not one), when it stops
// being the active window, or on a press outside it, which then goes on to what lies under the pointer
// (none of these while the eyedropper is active).
#pragma once

#include <QColor>
#include <QDialog>

#include <memory>

class QAbstractButton;
namespace Ui {
class CColorDialog;
}

class CColorDialog : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(bool alphaEnabled READ alphaEnabled WRITE setAlphaEnabled NOTIFY alphaEnabledChanged)

public:
    enum ButtonMode { OkCancel = 0, OkApplyCancel = 1, Close = 2 };
    Q_ENUM(ButtonMode)

    explicit CColorDialog(QWidget *parent = nullptr, Qt::WindowFlags flags = {});
    ~CColorDialog() override;

    // The field's colour, with the alpha slider's value as alpha when alpha is enabled, else opaque.
    QColor color() const;
    bool alphaEnabled() const { return m_alphaEnabled; }
    ButtonMode buttonMode() const { return m_buttonMode; }
    // The standard buttons of the (hidden) button box: Ok, Cancel and Reset; Ok, Apply, Cancel and Reset;
    // or Close.
    void setButtonMode(ButtonMode mode);
    QSize sizeHint() const override;

public slots:
    // The colour of every control and the original swatch's.
    void setColor(const QColor &c);
    void showColor(const QColor &oldcolor);
    void setAlphaEnabled(bool a);
    // The table of project colours: 8, 12, 9 and 6 of them in columns 0 to 3; fewer than 34 leave it empty.
    void setSystemColors(const QStringList &colorList, const QStringList &colorListNames);

signals:
    void colorChanged(const QColor &color);
    void colorSelected(const QColor &color);
    // The name of the system colour chosen last in the table, else the colour as "#aarrggbb".
    void colorSelectedStr(const QString &color);
    void alphaEnabledChanged(bool alphaEnabled);
    // True when the eyedropper starts, false when the mouse is released after picking.
    void pickColor(bool pick);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private slots:
    void update_widgets(const QColor &colour);
    void set_hsv();
    void set_rgb(int);
    void set_sv();
    void set_original();
    void set_color_frombutton();
    void set_color_fromtable(int row, int column);
    void pick();
    // Connected by name by the form.
    void on_edit_hex_colorChanged(const QColor &c);
    void on_edit_hex_colorEditingFinished(const QColor &c);
    void on_buttonBox_clicked(QAbstractButton *button);

private:
    void connectControls();
    // The field, the hue slider and the alpha slider (and their boxes) take c without a signal.
    void moveSliders(const QColor &c);
    // The field alone takes c without a signal.
    void moveField(const QColor &c);
    // Frees the mouse and announces that picking is over.
    void endPick();
    // Takes the current colour once more and closes, as when the user leaves the popup.
    void closeAsLeft();
    QString selectedText() const;
    static QString tableStyle(const QString &selectionColour);

    std::unique_ptr<Ui::CColorDialog> ui;
    ButtonMode m_buttonMode = OkCancel;
    bool m_picking = false;
    bool m_alphaEnabled = true;
    QString m_selectedName;
};

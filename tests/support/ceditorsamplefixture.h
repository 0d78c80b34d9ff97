// The running editor for gui tests (under xvfb-run): the window started as the program starts it, a fresh
// copy of the sample package opened through File > Open or a blank project made through File > New,
// objects and content-tree rows found by title, clicks and keys on the tree, the document text, Edit >
// Undo and Redo, and a line diff of two documents. Every box the editor asks is recorded and answered:
// Ok where the box offers it, else No (so a save question never saves and a restore question starts anew).
// One fixture per test executable: the engine starts once per process.
#pragma once

#include <QColor>
#include <QImage>
#include <QMessageBox>
#include <QModelIndex>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class CBase;
class CBlock;
class CContentTreeView;
class CEditor;
class CEditorStartup;
class QQuickItem;
class QQuickView;

class CEditorSampleFixture
{
public:
    // A box the editor asked: its text, the buttons it offered and its picture.
    struct Box
    {
        QString text;
        QMessageBox::StandardButtons buttons;
        QImage picture;
        QString title;
        // The texts of the buttons the box offered, in the box's order.
        QStringList buttonTexts;
    };

    CEditorSampleFixture();
    ~CEditorSampleFixture();

    // Writes the sample package (kestrova-tool sample), starts the editor and shows its window at a size
    // that shows the tree and the view, the start dialog closed. False, with the reason in error(), when
    // one step fails.
    bool start();
    // Opens a new copy of the sample through File > Open; true once the engine shows it, the tree is
    // expanded and the opening's own selections are done.
    bool openSample();
    // The same with the sample that has a page inside a page (CNestedSample).
    bool openNestedSample();
    // A new project from the start dialog's blank template (File > New); true once it is shown.
    bool newBlankProject();
    // Makes the page of that number the current one in the engine's view; true once it is and the editor
    // rests (an opening leaves its own page current).
    bool showPage(int number);
    // File > Save As with the path given to its dialog; true once the package is written.
    bool saveAs(const QString &path);
    // File > Open of the package at path (no copy); true once the engine shows it.
    bool open(const QString &path);
    // Feeds the current block from a CSV file with a comma between fields and the field names on its first
    // line, as a user does: the inspector's databases page, its "add" button, the import dialog with the
    // file chosen through its file dialog, "," picked in its delimiter box, the name typed and Import
    // clicked. True once the dialog has imported the file and closed.
    bool importCsv(const QString &csv, const QString &name);
    QString error() const { return m_error; }

    CEditor *editor() const { return m_editor; }
    CContentTreeView *tree() const;

    // The first object with the title in a depth-first walk of the project (pages, sub-pages and items);
    // with within, the walk covers only what lies below the first object titled within. Null when none.
    CBase *object(const QString &title, const QString &within = QString()) const;
    // The object's path; empty when there is no such object (as the magazine's).
    QString path(const QString &title, const QString &within = QString()) const;
    // The object's row in the content tree; invalid when there is no such object.
    QModelIndex row(const QString &title, const QString &within = QString()) const;

    // Clicks the title of the object's row in the tree with the modifiers, the row scrolled into view.
    // False when there is no such row.
    bool click(const QString &title, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
               const QString &within = QString());
    bool clickRow(const QModelIndex &row, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Clicks the first title, then Ctrl+clicks the others; true when exactly these rows are selected.
    bool select(const QStringList &titles);
    // Triggers the form's action of that object name; false when there is none.
    bool trigger(const QString &actionName);
    // A key press and release on the tree, which gets the focus first.
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    // The engine's view, the page's box in its pixels and a point of page fractions there.
    QQuickView *view() const;
    QRectF pageBox() const;
    QPointF onView(double x, double y) const;
    // The colour of the view's picture (a fresh grab) at a point of page fractions.
    QColor pixelOnPage(double x, double y) const;
    // Adds a widget as the top bar's button does (a mouse click on it); the new block once it is drawn, null
    // when none was.
    CBlock *addByButton(const char *button);
    // Adds an image block whose file question is given the picture, a plain colour; the block once the view
    // shows that colour at its centre.
    CBlock *addPicture(const QString &picture, const QColor &colour);
    // The block's scene in the view; null while it is not drawn.
    QQuickItem *blockScene(const CBlock *block) const;
    // The items below the item with the object name, in the order of a breadth-first walk.
    static QList<QQuickItem *> named(QQuickItem *below, const QString &name);
    // The text of the first text item below the item; empty when there is none.
    static QString textBelow(QQuickItem *item);

    // The open document as the editor writes it (CProject::generateXmlContent).
    QByteArray document() const;
    // Waits until the document and the selection rest (the same for three looks 100 ms apart), so the
    // editor's delayed steps (fitting the view, the opening's selections) are done on a loaded machine
    // too. False when they still change after the load timeout.
    bool settle();
    // Edit > Undo and Edit > Redo, as the user triggers them.
    void undo();
    void redo();
    // The lines that differ between two documents: "-line" for lines only in before, "+line" for lines only
    // in after, in document order; empty when both are equal.
    static QStringList lineDiff(const QByteArray &before, const QByteArray &after);
    // The lineDiff of before and the open document without the lines that hold one of the markers
    // (element names such as "isStyled"), joined by line breaks; empty when nothing else differs.
    QString changesSince(const QByteArray &before, const QStringList &markers = QStringList()) const;

    // The boxes asked since the start or the last clearBoxes().
    QList<Box> boxes() const { return m_boxes; }
    QStringList boxTexts() const;
    void clearBoxes() { m_boxes.clear(); }
    // The next boxes that offer a button with this text are answered by clicking it (the others as
    // before); an empty text restores the usual answers.
    void setButtonToClick(const QString &text) { m_buttonToClick = text; }

private:
    bool fail(const QString &reason);
    // Waits until the cache is idle, no reset runs, the engine's view has loaded the project and the
    // delayed selections of the opening have run.
    bool waitUntilShown(const QString &captionStart);
    // Opens a new copy of the package through File > Open.
    bool openCopy(const QString &package);
    int answer(QMessageBox &box);

    QTemporaryDir m_folder;
    QString m_sample;
    QString m_nestedSample;
    int m_opened = 0;
    std::unique_ptr<CEditorStartup> m_startup;
    CEditor *m_editor = nullptr;
    QList<Box> m_boxes;
    QString m_buttonToClick;
    QString m_error;
};

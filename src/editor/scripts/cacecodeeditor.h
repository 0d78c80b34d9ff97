// The text editing surface of the code editors: a view of the web code editor scene whose root object
// takes the text, gives back the edited text and runs the search. It tracks whether the user changed
// the text and offers a search bar that drives the scene's search.
#pragma once

#include <QUrl>
#include <QWidget>

class QQuickView;

class CAceCodeEditor : public QWidget
{
    Q_OBJECT

public:
    explicit CAceCodeEditor(QWidget *parent = nullptr);

    // The scene of editors made from now on ("qrc:/qml/AceEditor.qml" by default); a test shows its own.
    static void setSceneUrl(const QUrl &url);
    static QUrl sceneUrl();

    // Shows the text as it is (the scene passes it to the page as data) and clears the modified flag.
    void setText(const QString &text);
    // The current, possibly edited, text.
    QString text() const;
    // Drops the edited text in the scene.
    void clearText();
    bool isModified() const { return m_modified; }
    QQuickView *view() const { return m_view; }
    // The search bar, made on the first call; its user places it.
    QWidget *searchBar();

public slots:
    void find();
    void findNext();
    void findPrev();
    void setSearchTerm(const QString &term);
    void setModified(bool modified);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void invokeSearch(const char *method);

    bool m_modified = false;
    QQuickView *m_view = nullptr;
    QWidget *m_searchBar = nullptr;
};

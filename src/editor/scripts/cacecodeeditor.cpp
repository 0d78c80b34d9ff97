/*
 * Embeds a Qt Quick scene in a widget and talks to its root object by name: the properties "text",
 * "modifiedText" and "searchTerm", and the methods for clearing and searching. Text goes in
 * through setText() and comes back from "modifiedText". The scene may fail to load, so each access
 * checks for a null root object. The modified flag lives in the widget, not in the scene: key
 * releases seen by the event filter set it, and setText() or setModified() resets it.
 */
#include "cacecodeeditor.h"

#include "utilities/cappaths.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickView>
#include <QToolButton>

Q_LOGGING_CATEGORY(lcCodeEditor, "kestrova.editor.codeeditor")

namespace {
QUrl &sceneUrlSetting()
{
    // A local static is built on first use, so the address is ready whenever it is asked for. It
    // is shared by all editors; changing it does not reload existing ones.
    static QUrl url(QStringLiteral("qrc:/qml/AceEditor.qml"));
    return url;
}

QToolButton *arrowButton(QWidget *parent, Qt::ArrowType arrow, const QString &toolTip)
{
    auto *button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setToolTip(toolTip);
    return button;
}
}

CAceCodeEditor::CAceCodeEditor(QWidget *parent)
    : QWidget(parent)
{
    // The view belongs to its window container, which belongs to this widget.
    m_view = new QQuickView();
    m_view->setObjectName(QStringLiteral("AceCodeEditor"));
    m_view->setResizeMode(QQuickView::SizeRootObjectToView);
    // Set before setSource(), so the scene's bindings find "appPaths" when they are first
    // evaluated.
    m_view->rootContext()->setContextProperty(QStringLiteral("appPaths"), CAppPaths::instance());
    m_view->setSource(sceneUrl());
    // A scene that failed to load leaves no root object; the widget still exists, but text() then
    // gives an empty string.
    for (const QQmlError &error : m_view->errors())
        qCWarning(lcCodeEditor) << error.toString();

    QWidget *container = QWidget::createWindowContainer(m_view, this);
    container->setMinimumSize(200, 150);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(container);
    // Key events go to the embedded window and not to this widget, so the window itself has to be
    // watched.
    m_view->installEventFilter(this);
}

void CAceCodeEditor::setSceneUrl(const QUrl &url)
{
    sceneUrlSetting() = url;
}

QUrl CAceCodeEditor::sceneUrl()
{
    return sceneUrlSetting();
}

void CAceCodeEditor::setText(const QString &text)
{
    if (QQuickItem *root = m_view->rootObject()) {
        root->setProperty("text", text);
        // The edited text is read back from the page now and then; until then it is the text just shown,
        // so a save right after loading writes this file's text.
        root->setProperty("modifiedText", text);
    }
    // Reset even when there is no scene to take the text.
    m_modified = false;
}

QString CAceCodeEditor::text() const
{
    QQuickItem *root = m_view->rootObject();
    return root ? root->property("modifiedText").toString() : QString();
}

void CAceCodeEditor::clearText()
{
    // m_modified keeps its value here; a caller that discards edits resets it with
    // setModified(false), as CQmlEditor does.
    if (QQuickItem *root = m_view->rootObject())
        QMetaObject::invokeMethod(root, "clearText");
}

void CAceCodeEditor::invokeSearch(const char *method)
{
    QQuickItem *root = m_view->rootObject();
    // invokeMethod() gives false when the scene's root has no such method, so a missing scene and
    // a missing method end in the same warning.
    if (!root || !QMetaObject::invokeMethod(root, method))
        qCWarning(lcCodeEditor, "Can't invoke method %s!", method);
}

void CAceCodeEditor::find()
{
    invokeSearch("find");
}

void CAceCodeEditor::findNext()
{
    invokeSearch("findNext");
}

void CAceCodeEditor::findPrev()
{
    invokeSearch("findPrevious");
}

void CAceCodeEditor::setSearchTerm(const QString &term)
{
    QQuickItem *root = m_view->rootObject();
    // setProperty() of an undeclared name would add a dynamic property and report failure as false.
    if (!root || root->metaObject()->indexOfProperty("searchTerm") < 0 || !root->setProperty("searchTerm", term))
        qCWarning(lcCodeEditor, "Can't set searchTerm property!");
}

void CAceCodeEditor::setModified(bool modified)
{
    m_modified = modified;
}

QWidget *CAceCodeEditor::searchBar()
{
    if (m_searchBar)
        return m_searchBar;
    m_searchBar = new QWidget(this);
    auto *layout = new QHBoxLayout(m_searchBar);
    auto *field = new QLineEdit(m_searchBar);
    field->setPlaceholderText(tr("Search..."));
    // The term is passed on with each change of the field, so it is already set when Enter or an
    // arrow button starts a search.
    connect(field, &QLineEdit::textChanged, this, &CAceCodeEditor::setSearchTerm);
    connect(field, &QLineEdit::returnPressed, this, &CAceCodeEditor::find);
    QToolButton *previous = arrowButton(m_searchBar, Qt::UpArrow, tr("Find previous"));
    connect(previous, &QToolButton::clicked, this, &CAceCodeEditor::findPrev);
    QToolButton *next = arrowButton(m_searchBar, Qt::DownArrow, tr("Find next"));
    connect(next, &QToolButton::clicked, this, &CAceCodeEditor::findNext);
    layout->addWidget(field);
    layout->addWidget(previous);
    layout->addWidget(next);
    return m_searchBar;
}

bool CAceCodeEditor::eventFilter(QObject *watched, QEvent *event)
{
    // Any key the user lets go of in the view may have changed the text.
    if (watched == m_view && event->type() == QEvent::KeyRelease)
        m_modified = true;
    // The base filter returns false, so the key still reaches the view. Arrow keys set the flag as
    // well: true means that the text may have changed, not that it differs.
    return QWidget::eventFilter(watched, event);
}

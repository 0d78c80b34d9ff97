// The player's window around the started engine: the view on the engine's QML engine with the viewer
// scene, its input filter, the application's file-open filter, the small loading window and the window
// operations once the project has loaded. The program makes one after the engine's init; gui tests make
// one the same way and drive it with real input.
#pragma once

#include "capplicationeventfilter.h"
#include "cfirstpagewatcher.h"
#include "cquickview.h"
#include "cstartincubationcontroller.h"
#include "loadinghelper.h"

#include <QObject>
#include <QStringList>

#include <memory>

class QQuickItem;

class CPlayer : public QObject
{
    Q_OBJECT

public:
    explicit CPlayer(QObject *parent = nullptr);
    ~CPlayer() override;

    // Starts reading the package the command line (program first) names, if it names one, while the
    // window is made; the scene takes the import over when it opens the package.
    static void prepareProject(const QStringList &commandLine);
    // Makes the view on the engine's QML engine with the viewer scene and hands it to the engine (also when
    // the scene did not load); false when it did not.
    bool makeWindow();
    // Installs the input and file-open filters, shows the loading window and opens what the command line
    // (program first) names; the window takes the project's settings once it has loaded. Watches for the
    // first page from here on.
    void start(const QStringList &commandLine);

    CQuickView *view() const { return m_view.get(); }
    // Reports the first page on screen; made with the window.
    CFirstPageWatcher *firstPageWatcher() const { return m_firstPage.get(); }
    // Incubates the scene until the first page is ready; the window's own controller after that.
    const CStartIncubationController &startIncubation() const { return m_startIncubation; }
    // The viewer scene's root; null before makeWindow().
    QQuickItem *viewer() const;

private:
    CStartIncubationController m_startIncubation;
    std::unique_ptr<CQuickView> m_view;
    std::unique_ptr<CFirstPageWatcher> m_firstPage;
    CApplicationEventFilter m_applicationFilter;
    LoadingHelper m_loadingHelper;
};

// The engine's process-wide state that the document, its readers and writers, the scripts and the data
// services read without reaching the engine controller: the program's mode, single and companion mode,
// the display fonts, system text styles and colours, the open project root and the current page. The
// engine controller writes it; the values are statics, so a test or tool may set them without a
// controller. Each controller owns one context object that announces its navigation (current page,
// page number, path, page change in progress) just before the controller's own signals; instance()
// is the context of the current controller, null while there is none.
#pragma once

#include "coreglobal.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class CMagazine;
class CPage;
class CPointersModel;

class CORE_EXPORT CEngineContext : public QObject
{
    Q_OBJECT

public:
    // Numbered as the controller's modes, which QML sees.
    enum AppMode { Viewer = 0, Editor = 1, EditorPreview = 2 };

    // The system text styles, numbered as a font style's `systemFont` value (0 = none).
    enum SystemFontStyle {
        SystemFontNone = 0,
        SystemFontTitleLarge = 1,
        SystemFontTitle = 2,
        SystemFontParagraph = 3,
        SystemFontParagraphSerif = 4,
        SystemFontLink = 5,
        SystemFontSecondary = 6,
        SystemFontCaption = 7,
        SystemFontAction = 8,
        SystemFontStyleCount = 9
    };

    // What the readers below the controller ask of it; the controller that owns the context answers.
    struct Requests {
        std::function<bool(int number, bool force)> setCurrentPageNumber;
        std::function<bool(uint id, bool force)> showObjectById;
        std::function<void()> clearNetworkCache;
    };

    explicit CEngineContext(QObject *parent = nullptr);
    ~CEngineContext() override;

    // The context of the current engine controller; null while there is none.
    static CEngineContext *instance() { return m_instance; }
    static void setInstance(CEngineContext *context) { m_instance = context; }

    // --- Modes ---
    static AppMode appMode() { return m_appMode; }
    static void setAppMode(AppMode mode) { m_appMode = mode; }
    static bool appSingle() { return m_appSingle; }
    static void setAppSingle(bool single) { m_appSingle = single; }
    static bool companionMode() { return m_companionMode; }

    // --- Presentation ---
    static QString displayFont() { return m_fontName; }
    static QString displayFontSerif() { return m_fontNameSerif; }
    static void setDisplayFont(const QString &family);
    static void setDisplayFontSerif(const QString &family);
    // [size, weight, colour name] of a system text style; empty for SystemFontNone or an unknown number.
    static QStringList systemFont(int style);
    static void setSystemFont(int style, const QStringList &preset);
    // Grows whenever a display font or a system text style preset takes another value: fonts built at
    // the same number were built from the values in force now.
    static quint64 fontGeneration() { return m_fontGeneration; }
    // Replaces both colour maps. Colour lists shorter than the names give empty colours; a later
    // name equal to an earlier one wins.
    static void setSystemColor(const QStringList &names, const QStringList &lightColors,
                               const QStringList &darkColors);
    // The light or dark colour (by the dark-mode flag) of a system colour name; other text unchanged.
    static QString systemColor(const QString &color);
    static bool systemDarkMode() { return m_systemDarkMode; }
    static void setSystemDarkMode(bool dark) { m_systemDarkMode = dark; }

    // --- The open project and the current page ---
    // The root of the open project; null while none is registered, and once the registered root is
    // destroyed. The setters are templates so that the layer that knows the classes makes the guard.
    static CMagazine *magazine() { return m_magazineGuard ? m_magazine : nullptr; }
    template <class Magazine>
    static void setMagazine(Magazine *magazine)
    {
        m_magazine = magazine;
        m_magazineGuard = magazine;
    }
    // Whether the project with this root speaks for the presentation above (system colours, text
    // styles, dark mode): it is the registered root, or none is registered (a tool's lone project). A
    // second project the program holds, as the editor's import does, leaves the shown one's as they are.
    static bool isPresentingRoot(const QObject *root) { return !m_magazineGuard || m_magazineGuard == root; }
    static int currentPageNumber() { return m_currentPageNumber; }
    static void setCurrentPageNumber(int number) { m_currentPageNumber = number; }
    // Null once the page is destroyed.
    static CPage *currentPage() { return m_currentPageGuard ? m_currentPage : nullptr; }
    template <class Page>
    static void setCurrentPage(Page *page)
    {
        m_currentPage = page;
        m_currentPageGuard = page;
    }

    // --- The owning controller's state ---
    QString currentPath() const { return m_currentPath; }
    void setCurrentPath(const QString &path) { m_currentPath = path; }
    bool pageChangingInProgress() const { return m_pageChanging; }
    void setPageChangingInProgress(bool changing) { m_pageChanging = changing; }
    CPointersModel *pointersModel() const { return m_pointersModel; }
    void setPointersModel(CPointersModel *model) { m_pointersModel = model; }

    void setRequests(Requests requests) { m_requests = std::move(requests); }
    // Navigation requests as the controller's setCurrentPageNumber and showObjectById.
    bool requestPageNumber(int number, bool force);
    bool requestObjectById(uint id, bool force);
    void requestClearNetworkCache();

signals:
    // Emitted by the owning controller just before its signals of the same names.
    void currentPageNumberChanged(int newPageNumber);
    void pageChangingInProgressChanged(bool newPageChangingInProgress);
    void currentPageChanged(CPage *newPage);
    void currentPathChanged(const QString &newPath);

private:
    const Requests &requests() const;

    static inline CEngineContext *m_instance = nullptr;
    static inline AppMode m_appMode = Viewer;
    static inline bool m_appSingle = false;
    static inline bool m_companionMode = false;
    static QString m_fontName;
    static QString m_fontNameSerif;
    static QStringList m_systemFonts[SystemFontStyleCount];
    static inline quint64 m_fontGeneration = 1;
    static QHash<QString, QString> m_systemColorHash;
    static QHash<QString, QString> m_systemColorDarkHash;
    static inline bool m_systemDarkMode = false;
    // A raw pointer beside its guard: the classes are only named here, the guard tells whether the
    // object still exists.
    static inline CMagazine *m_magazine = nullptr;
    static inline QPointer<QObject> m_magazineGuard;
    static inline int m_currentPageNumber = -1;
    static inline CPage *m_currentPage = nullptr;
    static inline QPointer<QObject> m_currentPageGuard;

    QString m_currentPath;
    bool m_pageChanging = false;
    CPointersModel *m_pointersModel = nullptr;
    Requests m_requests;
};

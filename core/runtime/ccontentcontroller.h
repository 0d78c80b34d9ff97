// The engine controller. So far only its process-wide presentation state: display fonts, the eight
// system text styles, the system colour table and the dark-mode flag. All of it is static, so styles
// read it without a controller object or a QML engine.
#pragma once

#include "coreglobal.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

class CMagazine;
class CPointersModel;

class CORE_EXPORT CContentController : public QObject
{
    Q_OBJECT

public:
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
    Q_ENUM(SystemFontStyle)

    enum AppMode { Viewer = 0, Editor = 1, EditorPreview = 2 };
    Q_ENUM(AppMode)

    // The first controller made becomes the instance until it is destroyed.
    explicit CContentController(QObject *parent = nullptr);
    ~CContentController() override;
    // The engine controller, or null while none exists.
    static CContentController *instance() { return m_instance; }
    // The pointers over the project's view (a child of the controller).
    CPointersModel *pointersModel() const { return m_pointersModel; }

    // The root of the open project; null while no project is registered.
    static CMagazine *magazine() { return m_magazine; }
    static void setMagazine(CMagazine *magazine) { m_magazine = magazine; }
    static AppMode appMode() { return m_appMode; }
    static void setAppMode(AppMode mode) { m_appMode = mode; }
    // False for a block of a non-visual widget kind at that path of the open project; true otherwise.
    static bool blockVisibleByPath(const QString &path);

    static QString displayFont() { return m_fontName; }
    static QString displayFontSerif() { return m_fontNameSerif; }
    static void setDisplayFont(const QString &family) { m_fontName = family; }
    static void setDisplayFontSerif(const QString &family) { m_fontNameSerif = family; }

    // [size, weight, colour name] of a system text style; empty for SystemFontNone or an unknown number.
    static QStringList systemFont(int style);
    static void setSystemFont(int style, const QStringList &preset);

    static QStringList systemFontTitleLarge() { return systemFont(SystemFontTitleLarge); }
    static QStringList systemFontTitle() { return systemFont(SystemFontTitle); }
    static QStringList systemFontParagraph() { return systemFont(SystemFontParagraph); }
    static QStringList systemFontParagraphSerif() { return systemFont(SystemFontParagraphSerif); }
    static QStringList systemFontLink() { return systemFont(SystemFontLink); }
    static QStringList systemFontSecondary() { return systemFont(SystemFontSecondary); }
    static QStringList systemFontCaption() { return systemFont(SystemFontCaption); }
    static QStringList systemFontAction() { return systemFont(SystemFontAction); }
    static void setSystemFontTitleLarge(const QStringList &v) { setSystemFont(SystemFontTitleLarge, v); }
    static void setSystemFontTitle(const QStringList &v) { setSystemFont(SystemFontTitle, v); }
    static void setSystemFontParagraph(const QStringList &v) { setSystemFont(SystemFontParagraph, v); }
    static void setSystemFontParagraphSerif(const QStringList &v) { setSystemFont(SystemFontParagraphSerif, v); }
    static void setSystemFontLink(const QStringList &v) { setSystemFont(SystemFontLink, v); }
    static void setSystemFontSecondary(const QStringList &v) { setSystemFont(SystemFontSecondary, v); }
    static void setSystemFontCaption(const QStringList &v) { setSystemFont(SystemFontCaption, v); }
    static void setSystemFontAction(const QStringList &v) { setSystemFont(SystemFontAction, v); }

    // Replaces both colour maps. Colour lists shorter than the names give empty colours; a later
    // name equal to an earlier one wins.
    static void setSystemColor(const QStringList &names, const QStringList &lightColors,
                               const QStringList &darkColors);
    // The light or dark colour (by the dark-mode flag) of a system colour name; other text unchanged.
    static QString systemColor(const QString &color);
    static bool systemDarkMode() { return m_systemDarkMode; }
    static void setSystemDarkMode(bool dark) { m_systemDarkMode = dark; }

private:
    static inline CContentController *m_instance = nullptr;
    static inline CMagazine *m_magazine = nullptr;
    static inline AppMode m_appMode = Viewer;
    static QString m_fontName;
    static QString m_fontNameSerif;
    static QStringList m_systemFonts[SystemFontStyleCount];
    static QHash<QString, QString> m_systemColorHash;
    static QHash<QString, QString> m_systemColorDarkHash;
    static bool m_systemDarkMode;
    CPointersModel *m_pointersModel = nullptr;
};

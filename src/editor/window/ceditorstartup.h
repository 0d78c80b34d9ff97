// The start of the editor between the application object and the event loop: look, engine, settings,
// translations, the main window and its QML view, the application event filter and the package named on
// the command line. The object keeps what it made alive and destroys it in the reverse order.
#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

#include <memory>

class CApplicationEventFilter;
class CDialogPlacement;
class CEditor;
class QApplication;
class QSettings;
class QTranslator;

class CEditorStartup
{
public:
    // The locale the editor runs in and its two translation files.
    struct Translation
    {
        QLocale locale;
        QString language;   // "en" or "ru"
        QString editorFile; // "magazine_<language>.qm", beside the program
        QString qtFile;     // "qt_<locale name>", in Qt's translations folder
    };
    struct Options
    {
        // A start-up error goes to standard error instead of a box (nobody is there to close one).
        bool errorsToStandardError = false;
    };

    CEditorStartup();
    ~CEditorStartup();

    // English (United States) or Russian (Russian Federation) when the system is one of them, else the
    // former.
    static Translation translationFor(const QLocale &system);
    // Stores "Wmf" as "videoBackend" when the key is absent; returns the media plug-in order the stored
    // value asks for: "d,w" for exactly "DirectShow", else "w,d".
    static QByteArray mediaPluginOrder(QSettings &settings);
    // The first argument after the program that ends with the package extension (any letter case);
    // empty when there is none.
    static QString packageArgument(const QStringList &arguments);
    static QString applicationStyleSheet();
    // The editor's look on the application: the Fusion style, a palette of one grey and the style sheet.
    static void applyLook(QApplication &app);

    // Runs the start: 0 with the main window shown, -1 when the engine did not start (after the error was
    // shown). Call once, after the application object exists.
    int start(QApplication &app, const QStringList &arguments, Options options);
    CEditor *editor() const { return m_editor.get(); }

private:
    void installTranslations();
    static void reportStartError(int code, Options options);
    void showEditor();
    void openArguments(QApplication &app, const QStringList &arguments);

    // Destroyed from the last to the first: filters, window, Qt's translator, the editor's translator,
    // language code, locale, settings.
    std::unique_ptr<QSettings> m_settings;
    QLocale m_locale;
    QString m_languageCode;
    std::unique_ptr<QTranslator> m_editorTranslator;
    std::unique_ptr<QTranslator> m_qtTranslator;
    std::unique_ptr<CEditor> m_editor;
    std::unique_ptr<CApplicationEventFilter> m_eventFilter;
    std::unique_ptr<CDialogPlacement> m_dialogPlacement;
};

// Start-up of the player.
#include <QApplication>
#include <QCommandLineParser>
#include <QLabel>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Kestrova"));
    QApplication::setApplicationName(QStringLiteral("KestrovaPlayer"));
    QApplication::setApplicationVersion(QStringLiteral(KESTROVA_VERSION));

    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addVersionOption();
    QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                  QStringLiteral("Write a picture of the window to <file> and quit."),
                                  QStringLiteral("file"));
    parser.addOption(screenshot);
    parser.addPositionalArgument(QStringLiteral("project"), QStringLiteral("Package or document to run."));
    parser.process(app);

    QLabel window;
    const QStringList files = parser.positionalArguments();
    window.setText(files.isEmpty() ? QStringLiteral("Kestrova Player") : files.first());
    window.setAlignment(Qt::AlignCenter);
    window.resize(960, 540);
    window.setWindowTitle(QStringLiteral("Kestrova Player"));
    window.show();

    if (parser.isSet(screenshot)) {
        const QString out = parser.value(screenshot);
        QTimer::singleShot(500, &window, [&window, out]() {
            window.grab().save(out);
            QApplication::quit();
        });
    }
    return app.exec();
}

// Start-up of the editor.
#include "cdatabasewarning.h"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Kestrova"));
    QApplication::setApplicationName(QStringLiteral("Kestrova"));
    QApplication::setApplicationVersion(QStringLiteral(KESTROVA_VERSION));
    QApplication::setStyle(QStringLiteral("Fusion"));
    // Database warnings of the engine (a table that cannot be made) are shown to the user.
    CDatabaseWarning::setHook([](const QString &text) {
        QMessageBox::warning(nullptr, QCoreApplication::applicationName(), text, QMessageBox::Ok);
    });

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Kestrova"));
    window.resize(1280, 800);
    window.show();
    return app.exec();
}

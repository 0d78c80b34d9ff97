// formdump FORM [NAME...] | FORM --pages | FORM --focus PAGE: builds the form on a bare widget (offscreen
// unless a platform is set) and prints its widget tree, the named widgets' lines, its pages or a page's focus
// chain. Exits 1 with one line on stderr for an unknown form or name, 2 for a wrong command line.
#include "cformdump.h"

#include <QApplication>
#include <QTextStream>
#include <QWidget>

namespace {

int fail(const QString &message, int code = 1)
{
    QTextStream(stderr) << "formdump: " << message << '\n';
    return code;
}

QWidget *findNamed(QWidget *top, const QString &name)
{
    return top->objectName() == name ? top : top->findChild<QWidget *>(name);
}

} // namespace

int main(int argc, char *argv[])
{
    QStringList args;
    for (int index = 1; index < argc; ++index)
        args.append(QString::fromLocal8Bit(argv[index]));
    if (args.isEmpty())
        return fail(QStringLiteral("usage: formdump FORM [NAME...|--pages|--focus PAGE]"), 2);
    // An unknown form is refused before the toolkit starts.
    const QString form = args.takeFirst();
    if (!CFormDump::formNames().contains(form)) {
        return fail(QStringLiteral("unknown form \"%1\" (known: %2)")
                        .arg(form, CFormDump::formNames().join(QStringLiteral(", "))));
    }

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QWidget top;
    CFormDump::buildForm(form, &top);

    QStringList lines;
    if (args.value(0) == QLatin1String("--pages") && args.size() == 1) {
        lines = CFormDump::pages(&top);
    } else if (args.value(0) == QLatin1String("--focus")) {
        if (args.size() != 2)
            return fail(QStringLiteral("usage: formdump FORM --focus PAGE"), 2);
        QWidget *page = findNamed(&top, args.at(1));
        if (!page)
            return fail(QStringLiteral("no widget \"%1\" in form \"%2\"").arg(args.at(1), form));
        lines = CFormDump::focusChain(page);
    } else if (args.isEmpty()) {
        lines = CFormDump::tree(&top);
    } else {
        for (const QString &name : args) {
            QWidget *widget = findNamed(&top, name);
            if (!widget)
                return fail(QStringLiteral("no widget \"%1\" in form \"%2\"").arg(name, form));
            lines.append(CFormDump::line(widget));
        }
    }
    QTextStream out(stdout);
    for (const QString &line : qAsConst(lines))
        out << line << '\n';
    return 0;
}

/*
 * Turns each measurement into a row of finished strings and a verdict at the moment it is added,
 * so print() does no arithmetic on times. print() sizes the columns, writes the table, appends the
 * rows to a file if the environment names one, and combines the verdicts into the answer the
 * program can use as its exit status.
 */
#include "cbenchtable.h"

#include <QFile>
#include <QTextStream>

#include <algorithm>
#include <cstdio>

namespace {
QString ms(double value)
{
    // Two decimals below 10, one from there on: 9.5 gives "9.50 ms", 12.34 gives "12.3 ms". notRun
    // is negative too and would read as failed, so addRatio leaves such rows out first.
    return value < 0 ? QStringLiteral("failed") : QString::number(value, 'f', value < 10 ? 2 : 1) + " ms";
}
}

void CBenchTable::addRatio(const QString &measure, const QString &size, double engineMs,
                           const QString &baseline, double baselineMs, double target, double pairedRatio)
{
    if (engineMs == notRun || baselineMs == notRun)
        return;
    Row row;
    row.measure = measure;
    row.size = size;
    row.engine = ms(engineMs);
    row.baseline = baseline + QStringLiteral(" ") + ms(baselineMs);
    // A baseline of zero is invalid because it would be the divisor; an engine time of zero is
    // valid and gives 0.00x.
    const bool valid = engineMs >= 0 && baselineMs > 0;
    // With 30 ms against 10 ms a paired ratio of 2.8 shows 2.80x; without a positive one the
    // quotient of the times, 3.00x, is used.
    const double ratio = !valid ? 0 : pairedRatio > 0 ? pairedRatio : engineMs / baselineMs;
    row.result = valid ? QString::number(ratio, 'f', 2) + QStringLiteral("x") : QStringLiteral("-");
    row.target = target > 0 ? QStringLiteral("<= %1x").arg(target, 0, 'f', 1) : QStringLiteral("-");
    // Compares the unrounded ratio, so 1.504 against a target of 1.5 prints as 1.50x and still
    // misses. An invalid row misses even without a target.
    row.ok = valid && (target <= 0 || ratio <= target);
    m_rows.append(row);
}

void CBenchTable::addValue(const QString &measure, const QString &size, const QString &value, double number,
                           double target)
{
    Row row;
    row.measure = measure;
    row.size = size;
    row.result = value;
    row.target = target > 0 ? QStringLiteral("<= %1").arg(target, 0, 'f', 2) : QStringLiteral("-");
    // A negative number marks a failed measurement and misses whatever the target.
    row.ok = number >= 0 && (target <= 0 || number <= target);
    m_rows.append(row);
}

void CBenchTable::addGrowth(const QString &measure, const QString &size, double firstMs, double lastMs,
                            double target)
{
    // From 4 ms to 6 ms is 1.50; the -1 for an unusable time makes addValue count the row as
    // missed.
    const double growth = firstMs > 0 && lastMs > 0 ? lastMs / firstMs : -1;
    const QString value =
        growth < 0 ? QStringLiteral("-") : QStringLiteral("%1 (1.00 is flat)").arg(growth, 0, 'f', 2);
    addValue(measure, size, value, growth, target);
}

bool CBenchTable::print() const
{
    const QStringList header = {QStringLiteral("measure"), QStringLiteral("size"), QStringLiteral("engine"),
                                QStringLiteral("baseline"), QStringLiteral("ratio/value"),
                                QStringLiteral("target"), QStringLiteral("")};
    // The header is the first line so that its titles count towards the widths; mid(1) drops it
    // again for the file.
    QVector<QStringList> lines = {header};
    bool allOk = true;
    for (const Row &row : m_rows) {
        lines.append({row.measure, row.size, row.engine, row.baseline, row.result, row.target,
                      row.ok ? QStringLiteral("ok") : QStringLiteral("MISSED")});
        allOk = allOk && row.ok;
    }
    QVector<int> widths(header.size(), 0);
    // The widths have one slot per header title, so a row must not have more fields than the
    // header.
    for (const QStringList &line : lines) {
        for (int i = 0; i < line.size(); ++i)
            widths[i] = std::max(widths[i], int(line.at(i).size()));
    }
    QTextStream out(stdout);
    out << "\n" << m_title << "\n";
    for (const QStringList &line : lines) {
        QString text;
        for (int i = 0; i < line.size(); ++i)
            text += QStringLiteral("| ") + line.at(i).leftJustified(widths[i]) + QStringLiteral(" ");
        out << text.trimmed() << "\n";
    }
    // Sends the table out before appendRows can write its message to standard error.
    out.flush();
    const QString rowsPath = qEnvironmentVariable("KESTROVA_BENCH_ROWS");
    if (!rowsPath.isEmpty() && !appendRows(rowsPath, lines.mid(1)))
        return false;
    return allOk;
}

bool CBenchTable::appendRows(const QString &path, const QVector<QStringList> &rows)
{
    QByteArray text;
    // Each row is copied, since its fields are changed in place and the caller's rows are const.
    for (QStringList fields : rows) {
        // A field holds no tab or line break, so every line reads back as one row of seven fields.
        for (QString &field : fields)
            field.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        text += fields.join(QLatin1Char('\t')).toUtf8() + '\n';
    }
    QFile file(path);
    // Append keeps the rows already in the file. QFile buffers its writes, so an error such as a
    // full disk may show only at the flush.
    if (file.open(QIODevice::WriteOnly | QIODevice::Append) && file.write(text) == text.size() && file.flush())
        return true;
    std::fprintf(stderr, "Cannot write the rows to %s: %s\n", qPrintable(path), qPrintable(file.errorString()));
    return false;
}

/*
 * Builds what a YouTube block's player page needs: the page address, with the video address as its
 * query, and the script that fills window.videoVars and creates the player. Free text in
 * playerVars becomes script assignments line by line, with each value turned into JSON first. Data
 * and table values both replace webVideoUrl.
 */
#include "kinds/youtube/cyoutubedelegate.h"

#include "tree/cblock.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <cmath>

CYouTubeDelegate::CYouTubeDelegate(QObject *parent)
    : CAbstractDelegate(CBlock::YouTube, parent)
{
    initPropertyDefaults();
    registerPropertyEnums();
}

namespace {
// One value as JSON: a bare value cannot be a document of its own, so it is written inside an array.
QString json(const QJsonValue &value)
{
    // The brackets of the array are cut off again: 5 is written as [5], and the middle byte
    // remains.
    const QByteArray array = QJsonDocument(QJsonArray({value})).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

// Expects a non-empty text, as front() needs a character; playerVarsScript skips empty values
// before calling.
QJsonValue varValue(const QString &text)
{
    if (text == QLatin1String("true") || text == QLatin1String("false"))
        return text == QLatin1String("true");
    bool number = false;
    const double value = text.toDouble(&number);
    // JSON has no infinity or NaN, so "inf" and "nan" stay texts.
    if (number && std::isfinite(value))
        return value;
    const QChar first = text.front();
    if (text.size() >= 2 && (first == QLatin1Char('"') || first == QLatin1Char('\'')) && text.back() == first)
        return text.mid(1, text.size() - 2);
    return text;
}
}

QUrl CYouTubeDelegate::pageUrl(const QString &resourcesPath, bool mobile) const
{
    QUrl page = QUrl::fromLocalFile(resourcesPath + (mobile ? QStringLiteral("html/player_mobile.html")
                                                            : QStringLiteral("html/player.html")));
    // The whole query is the encoded address, without a key. Encoding turns its own '&' into %26,
    // and StrictMode takes the text as already encoded.
    page.setQuery(QString::fromLatin1(QUrl::toPercentEncoding(webVideoUrl().trimmed())), QUrl::StrictMode);
    return page;
}

QString CYouTubeDelegate::playerVarsScript(const QString &text)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_$][A-Za-z0-9_$]*$"));
    QString script;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const int colon = line.indexOf(QLatin1Char(':'));
        if (colon < 0)
            continue;
        const QString name = line.left(colon).trimmed();
        const QString value = line.mid(colon + 1).trimmed();
        // Only a plain identifier may follow the dot in the script, so a line with another kind of
        // name is dropped.
        if (value.isEmpty() || !identifier.match(name).hasMatch())
            continue;
        // Both places are filled by one arg() call, so a "%1" inside a value stays text.
        script += QStringLiteral("window.videoVars.%1 = %2; ").arg(name, json(varValue(value)));
    }
    return script;
}

QString CYouTubeDelegate::playerScript(bool controls) const
{
    // The free variables come first, so the block's own settings win: a line "loop: 1" is
    // overwritten when loop() is false. createPlayer comes last, after all the variables are set.
    return playerVarsScript(playerVars())
           + QStringLiteral("window.videoVars.controls = %1; window.videoVars.loop = %2; "
                            "window.videoVars.autoplay = %3; window.videoVars.suggestedQuality = %4; "
                            "window.createPlayer();")
                 .arg(controls ? 1 : 0)
                 .arg(loop() ? 1 : 0)
                 .arg(autoplay() ? QStringLiteral("true") : QStringLiteral("false"),
                      hd() ? QStringLiteral("\"hd720\"") : QStringLiteral("\"small\""));
}

void CYouTubeDelegate::writeDataValue(CBlockProcessor *, const QString &value)
{
    setWebVideoUrl(value);
}

void CYouTubeDelegate::writeTableValue(const QString &value)
{
    setWebVideoUrl(value);
}

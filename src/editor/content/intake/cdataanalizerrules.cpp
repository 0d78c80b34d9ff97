/*
 * Holds the default table from file kind to widget and answers the analyser's questions about it.
 * Every lookup goes through widgetFor(), so a missing entry and an explicit Invalid act alike.
 */
#include "cdataanalizerrules.h"

#include "utilities/cdatatype.h"

namespace {
CDataAnalizerRules makeDefaultRules()
{
    CDataAnalizerRules set;
    // Audio has no entry for several files, so the audio files of a folder stay separate blocks.
    set.rules = {
        {{CDataType::Image, false}, CBlock::Article},    {{CDataType::Image, true}, CBlock::Gallery},
        {{CDataType::Video, false}, CBlock::Video},      {{CDataType::Video, true}, CBlock::Video},
        {{CDataType::Audio, false}, CBlock::Audio},      {{CDataType::PdfViewer, false}, CBlock::PdfViewer},
        {{CDataType::Pdf, false}, CBlock::Gallery},      {{CDataType::Text, false}, CBlock::Article},
        {{CDataType::QmlFile, false}, CBlock::QmlAddon}, {{CDataType::Model3D, false}, CBlock::Model3D},
    };
    set.linkWidget = CBlock::Web;
    set.videoLinkWidget = CBlock::YouTube;
    return set;
}
}

const CDataAnalizerRules CDataAnalizerRules::defaultRules = makeDefaultRules();
const QStringList CDataAnalizerRules::videoSiteHosts = {QStringLiteral("youtube.com")};

CBlock::DelegateEnum CDataAnalizerRules::widgetFor(int dataType, bool multiple) const
{
    return rules.value(Key(dataType, multiple), CBlock::Invalid);
}

bool CDataAnalizerRules::hasMultiRules() const
{
    for (int dataType : multiFileGroups()) {
        if (widgetFor(dataType, true) != CBlock::Invalid)
            return true;
    }
    return false;
}

const QVector<int> &CDataAnalizerRules::multiFileGroups()
{
    static const QVector<int> groups
        = {CDataType::Image, CDataType::Video, CDataType::Audio, CDataType::Pdf, CDataType::Text};
    return groups;
}

// Kinds that share a multiple-file widget share a group. If images and PDF both gave Gallery
// there, both would return 0 and merge into one block; with the default rules images give 0, video
// 1 and PDF -1.
int CDataAnalizerRules::multiFileGroup(int dataType) const
{
    const CBlock::DelegateEnum kind = widgetFor(dataType, true);
    if (kind == CBlock::Invalid)
        return -1;
    const QVector<int> &groups = multiFileGroups();
    for (int group = 0; group < groups.size(); ++group) {
        if (widgetFor(groups.at(group), true) == kind)
            return group;
    }
    return -1;
}

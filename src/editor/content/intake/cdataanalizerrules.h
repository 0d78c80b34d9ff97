// The rule set that chooses a widget kind for each intake record: by file kind and whether several files
// of that kind are grouped into one block; plus the kinds of link blocks and the attachment flag.
#pragma once

#include "tree/cblock.h"

#include <QMap>
#include <QPair>
#include <QStringList>
#include <QVector>

class CDataAnalizerRules {
public:
    // (CDataType::DataTypes value, multiple); ordered by kind, then false before true.
    using Key = QPair<int, bool>;

    // The kind for the key; Invalid when the map has no entry.
    CBlock::DelegateEnum widgetFor(int dataType, bool multiple) const;
    // False when the multiple-file rules of images, audio, video, PDF and text all give Invalid.
    bool hasMultiRules() const;
    // The file kinds whose files of one folder may be merged into one block, in testing order: image,
    // video, audio, PDF, text.
    static const QVector<int> &multiFileGroups();
    // The position in multiFileGroups of the group that takes the blocks of that file kind: the first
    // group whose multiple-file kind is that of the file kind, when that kind is not Invalid; -1 when no
    // group takes them (they stay as they are).
    int multiFileGroup(int dataType) const;

    QMap<Key, CBlock::DelegateEnum> rules;
    CBlock::DelegateEnum linkWidget = CBlock::Invalid;
    CBlock::DelegateEnum videoLinkWidget = CBlock::Invalid;
    bool asAttachment = false;

    // The rules used by every start of the pipeline that is given none.
    static const CDataAnalizerRules defaultRules;
    // A link that contains one of these (and is no local file) is a video-site link.
    static const QStringList videoSiteHosts;
};

Q_DECLARE_METATYPE(CDataAnalizerRules)

// Converters to formats 18 to 25. They have their places in the conversion chain; each leaves the
// project as it was read until its conversion is written.
#include "cxmldata.h"

void CXmlData::convertV17(CMagazine *, bool) const {}

void CXmlData::convertCharts(CMagazine *, const QDomElement &) const {}

void CXmlData::convertControls(CMagazine *, const QDomElement &) const {}

void CXmlData::convertArticleImages(CMagazine *, const QDomElement &) const {}

void CXmlData::convertArticleTitles(CMagazine *, const QDomElement &) const {}

void CXmlData::convertGroupsGeometry(CMagazine *) const {}

void CXmlData::convertV18(CMagazine *) const {}

void CXmlData::convertV19(CMagazine *, const QDomElement &) const {}

void CXmlData::convertV20(CMagazine *, const QDomElement &) const {}

void CXmlData::convertV22(CMagazine *, const QDomElement &) const {}

void CXmlData::convertForEasyBlocks(CMagazine *, const QDomElement &) const {}

void CXmlData::convertV24(CMagazine *, const QDomElement &) const {}

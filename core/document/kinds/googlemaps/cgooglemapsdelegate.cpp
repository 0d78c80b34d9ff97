/*
 * Holds the settings of a map block, with a default web page for it, and starts the lookup of the
 * user's city when the block starts. Data and table values both become the map's address.
 */
#include "kinds/googlemaps/cgooglemapsdelegate.h"

#include "tree/cblock.h"
#include "kinds/googlemaps/cgooglemapsdelegatescriptadaptor.h"

// The page defines initMap before it loads the maps script, which calls it by name once ready. The
// full height on html, body and #map is needed, as the empty div would otherwise have no height.
const QString CGoogleMapsDelegate::defaultHtmlCode = QStringLiteral(
    "<!DOCTYPE html>\n"
    "<html>\n"
    "  <head>\n"
    "    <title>Simple Map</title>\n"
    "    <meta name=\"viewport\" content=\"initial-scale=1.0\">\n"
    "    <meta charset=\"utf-8\">\n"
    "    <style>\n"
    "      html, body {\n"
    "        height: 100%;\n"
    "        margin: 0;\n"
    "        padding: 0;\n"
    "      }\n"
    "      #map {\n"
    "        height: 100%;\n"
    "      }\n"
    "    </style>\n"
    "  </head>\n"
    "  <body>\n"
    "    <div id=\"map\"></div>\n"
    "    <script>\n"
    "      var map;\n"
    "      function initMap() {\n"
    "        map = new google.maps.Map(document.getElementById('map'), {\n"
    "          center: {lat: -34.397, lng: 150.644},\n"
    "          zoom: 8\n"
    "        });\n"
    "      }\n"
    "    </script>\n"
    "    <script src=\"https://maps.googleapis.com/maps/api/js?key=YOUR_API_KEY&callback=initMap\"\n"
    "    async defer></script>\n"
    "  </body>\n"
    "</html>\n");

CGoogleMapsDelegate::CGoogleMapsDelegate(QObject *parent)
    : CAbstractDelegate(CBlock::GoogleMaps, parent)
{
    initPropertyDefaults();
    registerPropertyEnums();
}

void CGoogleMapsDelegate::startRuntime(CBlock *)
{
    // Either setting is enough to start the lookup.
    if (!isShowUserLocation() && !isOpenUserLocation())
        return;
    // The cast gives null for a missing adaptor or one of another class, and the lookup is then
    // left out.
    if (auto *adaptor = qobject_cast<CGoogleMapsDelegateScriptAdaptor *>(scriptAdaptor()))
        adaptor->retrieveUserCity();
}

void CGoogleMapsDelegate::writeDataValue(CBlockProcessor *, const QString &value)
{
    setMapUrl(value);
}

void CGoogleMapsDelegate::writeTableValue(const QString &value)
{
    setMapUrl(value);
}

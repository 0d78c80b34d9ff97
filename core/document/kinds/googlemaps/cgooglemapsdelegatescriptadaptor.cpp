/*
 * Finds the user's location for a map block and writes it to the delegate. Coordinates come from
 * the device's position source or, for the city alone and after a position error, from a GeoIP
 * service. Both ways meet in getGeoLocation, which asks a geocoding service for the address;
 * onGeoLocation stores the answer and raises eventRetrievedUserLocation. The work is asynchronous,
 * and the delegate's coordinates and its "fine" flag carry the state from step to step. The
 * remaining map actions are only passed to beginScriptAction.
 */
#include "kinds/googlemaps/cgooglemapsdelegatescriptadaptor.h"

#include "utilities/cenginecontext.h"
#include "kinds/googlemaps/cgooglemapsdelegate.h"
#include "rules/scriptaction.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSettings>
#include <QUrl>

namespace {
Q_LOGGING_CATEGORY(lcMapAdaptor, "core.scripting.adaptor.delegate")

CGoogleMapsDelegateScriptAdaptor::PositionSourceFactory &positionSourceFactory()
{
    // Made on first use and shared by every adaptor in the process.
    static CGoogleMapsDelegateScriptAdaptor::PositionSourceFactory factory;
    return factory;
}

// Set once the factory gave no source; cleared when the factory is replaced.
bool &factoryHasNoSource()
{
    // Shared as well, so after one adaptor got no source the others do not ask again.
    static bool none = false;
    return none;
}

// The service address of the setting followed by the path; invalid while the setting is unset.
QUrl serviceUrl(const QLatin1String &settingKey, const QString &path)
{
    QString base = QSettings().value(settingKey).toString().trimmed();
    if (base.isEmpty())
        return QUrl();
    // The paths passed in begin with a slash, so those at the end of the setting are cut off
    // first.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return QUrl(base + path);
}

// The document of a reply's body; null (with a debug line) when the body is no JSON.
QJsonDocument readJson(QNetworkReply *reply, const char *caller)
{
    QJsonParseError error;
    // An empty body, as a failed request can leave, is a parse error too and gives the null
    // document.
    const QJsonDocument document = QJsonDocument::fromJson(reply->readAll(), &error);
    if (error.error != QJsonParseError::NoError) {
        qCDebug(lcMapAdaptor) << caller << "QJsonParseError" << error.errorString();
        return QJsonDocument();
    }
    return document;
}

// The address component whose "types" hold the type; an empty object when there is none.
QJsonObject component(const QJsonArray &components, const QString &type)
{
    for (const QJsonValue &value : components) {
        // An entry that is no object turns into an empty one here and so never matches.
        const QJsonObject object = value.toObject();
        if (object.value(QStringLiteral("types")).toArray().contains(type))
            return object;
    }
    return QJsonObject();
}

// The city of a compound plus code ("XXXX+XX City, Country"): only a code followed by exactly a city and a
// country names one.
QString cityOfCompoundCode(const QString &compoundCode)
{
    const int space = compoundCode.indexOf(QLatin1Char(' '));
    if (space < 0)
        return QString();
    // "XXXX+XX Paris, France" gives "Paris"; a rest of three parts, with a region in the middle,
    // gives an empty text.
    const QStringList parts = compoundCode.mid(space + 1).split(QStringLiteral(", "));
    return parts.size() == 2 ? parts.first().trimmed() : QString();
}
}

const QLatin1String CGoogleMapsDelegateScriptAdaptor::geoIpUrlKey("network/geoIpUrl");
const QLatin1String CGoogleMapsDelegateScriptAdaptor::geocodingUrlKey("network/geocodingUrl");
const QLatin1String CGoogleMapsDelegateScriptAdaptor::builtInKeyKey("network/mapsBuiltInKey");

CGoogleMapsDelegateScriptAdaptor::CGoogleMapsDelegateScriptAdaptor(CGoogleMapsDelegate *delegate)
    : CDelegateScriptAdaptor(delegate)
{
    connectActions(staticMetaObject);
    // Two managers keep the answers apart: whatever this one finishes goes to onGeoLocation, while
    // GeoIP replies are connected one by one.
    m_geocoding = new QNetworkAccessManager(this);
    connect(m_geocoding, &QNetworkAccessManager::finished, this,
            &CGoogleMapsDelegateScriptAdaptor::onGeoLocation);
    m_geoIp = new QNetworkAccessManager(this);
}

void CGoogleMapsDelegateScriptAdaptor::setPositionSourceFactory(PositionSourceFactory factory)
{
    positionSourceFactory() = std::move(factory);
    // Lets the new factory be asked even if the former one had no source. An adaptor that has
    // already made its attempt does not repeat it.
    factoryHasNoSource() = false;
}

void CGoogleMapsDelegateScriptAdaptor::makePositionSource()
{
    if (m_positionSourceMade)
        return;
    // Set before the attempt, so an adaptor tries once whatever the outcome. It also keeps the
    // connections below from being made twice, which would run the handlers twice for one
    // position.
    m_positionSourceMade = true;
    if (!factoryHasNoSource()) {
        const PositionSourceFactory &factory = positionSourceFactory();
        // Without a factory Qt's default source is used; it has this adaptor as parent and goes
        // with it.
        m_positionSource = factory ? factory(this) : QGeoPositionInfoSource::createDefaultSource(this);
        factoryHasNoSource() = !m_positionSource;
        if (!m_positionSource)
            qCDebug(lcMapAdaptor) << "QGeoPositionInfoSource FAIL";
    }
    if (!m_positionSource)
        return;
    qCDebug(lcMapAdaptor) << "QGeoPositionInfoSource START";
    connect(m_positionSource, &QGeoPositionInfoSource::positionUpdated, this,
            &CGoogleMapsDelegateScriptAdaptor::geoPositionUpdated);
    // QOverload picks the signal, because the source also has a plain error() getter of the same
    // name.
    connect(m_positionSource, QOverload<QGeoPositionInfoSource::Error>::of(&QGeoPositionInfoSource::error), this,
            &CGoogleMapsDelegateScriptAdaptor::geoPositionError);
}

CGoogleMapsDelegate *CGoogleMapsDelegateScriptAdaptor::map() const
{
    return static_cast<CGoogleMapsDelegate *>(delegate());
}

bool CGoogleMapsDelegateScriptAdaptor::usesBuiltInKey()
{
    // The built-in key serves the companion mode, the editor and its preview; otherwise the key is
    // the block's own setting.
    const CEngineContext::AppMode mode = CEngineContext::appMode();
    return CEngineContext::companionMode() || mode == CEngineContext::Editor
           || mode == CEngineContext::EditorPreview;
}

QString CGoogleMapsDelegateScriptAdaptor::builtInKey()
{
    // Outside those modes the result is empty, even if the setting holds a key.
    return usesBuiltInKey() ? QSettings().value(builtInKeyKey).toString() : QString();
}

QString CGoogleMapsDelegateScriptAdaptor::geocodingKey() const
{
    return usesBuiltInKey() ? builtInKey() : map()->googleApiKey();
}

void CGoogleMapsDelegateScriptAdaptor::getGeoLocation()
{
    qCDebug(lcMapAdaptor) << "getGeoLocation";
    const double latitude = map()->userLatitude();
    const double longitude = map()->userLongitude();
    const QString key = geocodingKey();
    // Nothing is sent without a key, or while either coordinate is exactly 0.
    if (latitude == 0 || longitude == 0 || key.isEmpty())
        return;
    QUrl url = serviceUrl(geocodingUrlKey, QStringLiteral("/maps/api/geocode/json"));
    if (!url.isValid()) {
        qCDebug(lcMapAdaptor) << "getGeoLocation: no geocoding service is set; nothing is sent";
        return;
    }
    // Six significant digits are sent, so 48.856614 becomes 48.8566. The key is percent-encoded so
    // that a character such as & cannot split the query. The texts are filled in by one arg call,
    // because a chained call could take the %2 of an encoded %2B for a place marker.
    url.setQuery(QStringLiteral("latlng=%1,%2&key=%3")
                     .arg(QString::number(latitude, 'g', 6), QString::number(longitude, 'g', 6),
                          QString::fromLatin1(QUrl::toPercentEncoding(key))));
    // The query is left out of the log as it holds the key and the user's position.
    qCDebug(lcMapAdaptor) << "getGeoLocation: request" << url.toString(QUrl::RemoveQuery);
    m_geocoding->get(QNetworkRequest(url));
}

void CGoogleMapsDelegateScriptAdaptor::startGeoIPUpdate()
{
    qCDebug(lcMapAdaptor) << "startGeoIPUpdate";
    const QUrl url = serviceUrl(geoIpUrlKey, QStringLiteral("/json/"));
    if (!url.isValid()) {
        qCDebug(lcMapAdaptor) << "startGeoIPUpdate: no GeoIP service is set; nothing is sent";
        return;
    }
    QNetworkReply *reply = m_geoIp->get(QNetworkRequest(url));
    // With this adaptor as context, the handler is not called once the adaptor is gone.
    connect(reply, &QNetworkReply::finished, this, [this, reply] { onGeoIpAnswer(reply); });
}

void CGoogleMapsDelegateScriptAdaptor::startGeoPositionUpdate()
{
    qCDebug(lcMapAdaptor) << "startGeoPositionUpdate";
    makePositionSource();
    // Where no source could be made, the request ends here.
    if (m_positionSource)
        m_positionSource->startUpdates();
}

void CGoogleMapsDelegateScriptAdaptor::onGeoIpAnswer(QNetworkReply *reply)
{
    // Deletion waits for the event loop, so the reply can still be read below and is also freed on
    // the early return.
    reply->deleteLater();
    qCDebug(lcMapAdaptor) << "onGeoIpAnswer";
    const QJsonDocument document = readJson(reply, "onGeoIpAnswer");
    if (document.isNull())
        return;
    const QJsonObject object = document.object();
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        // Just the top-level coordinates are taken. A missing one keeps its former value, and one
        // that is no number becomes 0, at which getGeoLocation stops.
        if (it.value().isObject())
            continue;
        if (it.key() == QLatin1String("latitude"))
            map()->setUserLatitude(it.value().toDouble());
        else if (it.key() == QLatin1String("longitude"))
            map()->setUserLongitude(it.value().toDouble());
    }
    getGeoLocation();
}

void CGoogleMapsDelegateScriptAdaptor::onGeoLocation(QNetworkReply *reply)
{
    reply->deleteLater();
    qCDebug(lcMapAdaptor) << "onGeoLocation";
    const QJsonDocument document = readJson(reply, "onGeoLocation");
    if (document.isNull())
        return;
    const QJsonObject root = document.object();
    const QJsonObject first = root.value(QStringLiteral("results")).toArray().first().toObject();
    const QJsonValue componentsValue = first.value(QStringLiteral("address_components"));
    if (componentsValue.isNull())
        return;
    const QJsonArray components = componentsValue.toArray();
    const QJsonObject plusCode = root.value(QStringLiteral("plus_code")).toObject();
    const QString longName = QStringLiteral("long_name");

    QString city = component(components, QStringLiteral("locality")).value(longName).toString();
    // The plus code steps in only when the answer names no locality.
    if (city.isEmpty())
        city = cityOfCompoundCode(plusCode.value(QStringLiteral("compound_code")).toString());
    const QJsonObject country = component(components, QStringLiteral("country"));
    const QString countryName = country.value(longName).toString();
    const QString region =
        component(components, QStringLiteral("administrative_area_level_1")).value(longName).toString();
    // With a region the parts are joined, as in "Sydney, New South Wales, Australia"; without one
    // the country stands alone.
    QString cityAddress = countryName;
    if (!region.isEmpty()) {
        QStringList parts = {city, region, countryName};
        // Empty parts are dropped first so that no stray comma remains, as when the city is
        // unknown.
        parts.removeAll(QString());
        cityAddress = parts.join(QStringLiteral(", "));
    }

    CGoogleMapsDelegate *delegate = map();
    delegate->setUserLocationCity(city);
    delegate->setUserLocationCountry(countryName);
    delegate->setUserLocationCountryCode(country.value(QStringLiteral("short_name")).toString());
    delegate->setUserLocationCityAddress(cityAddress);
    // The full address is stored only for a position from the device; coordinates from GeoIP leave
    // that row as it was.
    if (delegate->isUserLocationFine())
        delegate->setUserLocationAddress(first.value(QStringLiteral("formatted_address")).toString());
    delegate->setUserLocationGooglePlace(first.value(QStringLiteral("place_id")).toString());
    delegate->setUserLocationGlobalCode(plusCode.value(QStringLiteral("global_code")).toString());
    // Comes after the last write, so a handler reads the complete location.
    emit eventRetrievedUserLocation();
}

void CGoogleMapsDelegateScriptAdaptor::geoPositionUpdated(const QGeoPositionInfo &info)
{
    qCDebug(lcMapAdaptor) << "geoPositionUpdated: Position updated:" << info.coordinate();
    // One position is enough for a request, so the source is stopped until the next
    // startGeoPositionUpdate. The pointer is set here, as the signal comes from this very source.
    m_positionSource->stopUpdates();
    CGoogleMapsDelegate *delegate = map();
    // Must be set before the geocoding answer arrives, since onGeoLocation decides by it whether
    // to store the address.
    delegate->setIsUserLocationFine(true);
    delegate->setUserLatitude(info.coordinate().latitude());
    delegate->setUserLongitude(info.coordinate().longitude());
    getGeoLocation();
}

void CGoogleMapsDelegateScriptAdaptor::geoPositionError(QGeoPositionInfoSource::Error positioningError)
{
    qCDebug(lcMapAdaptor) << "geoPositionError: Position source error. Falling back to simulation mode."
                          << positioningError;
    // The source is given up for this request and GeoIP takes over, with the position marked as
    // not fine.
    m_positionSource->stopUpdates();
    map()->setIsUserLocationFine(false);
    startGeoIPUpdate();
}

void CGoogleMapsDelegateScriptAdaptor::doActionGotoCoordinates(QString lat, QString lng)
{
    // Like the slots after it down to doActionClearSearchbox, this one does no map work itself.
    // Coordinates are passed on as the texts the script gave, without a check.
    beginScriptAction(lcMapAdaptor(), "doActionGotoCoordinates", lat, lng);
}

void CGoogleMapsDelegateScriptAdaptor::doActionGotoPlaceAddress(QString placeName, QString placeAddress)
{
    beginScriptAction(lcMapAdaptor(), "doActionGotoPlaceAddress", placeName, placeAddress);
}

void CGoogleMapsDelegateScriptAdaptor::doActionGotoCurrentLocation()
{
    beginScriptAction(lcMapAdaptor(), "doActionGotoCurrentLocation");
}

void CGoogleMapsDelegateScriptAdaptor::doActionSearchPlaces(QString placeName)
{
    beginScriptAction(lcMapAdaptor(), "doActionSearchPlaces", placeName);
}

void CGoogleMapsDelegateScriptAdaptor::doActionSelectFoundPlace(int placeIndex)
{
    // The index is not compared with the number of places found.
    beginScriptAction(lcMapAdaptor(), "doActionSelectFoundPlace", placeIndex);
}

void CGoogleMapsDelegateScriptAdaptor::doActionGetCurrentPlaces()
{
    beginScriptAction(lcMapAdaptor(), "doActionGetCurrentPlaces");
}

void CGoogleMapsDelegateScriptAdaptor::doActionSelectCurrentPlace(int placeIndex)
{
    beginScriptAction(lcMapAdaptor(), "doActionSelectCurrentPlace", placeIndex);
}

void CGoogleMapsDelegateScriptAdaptor::doActionSetZoom(int zoom)
{
    beginScriptAction(lcMapAdaptor(), "doActionSetZoom", zoom);
}

void CGoogleMapsDelegateScriptAdaptor::doActionRunJavaScript(QString script)
{
    // The script text is handed on as it came; it is not run in this slot.
    beginScriptAction(lcMapAdaptor(), "doActionRunJavaScript", script);
}

void CGoogleMapsDelegateScriptAdaptor::doActionAddMarker(QString lat, QString lng, QString label)
{
    beginScriptAction(lcMapAdaptor(), "doActionAddMarker", lat, lng, label);
}

void CGoogleMapsDelegateScriptAdaptor::doActionRemoveMarkers()
{
    beginScriptAction(lcMapAdaptor(), "doActionRemoveMarkers");
}

void CGoogleMapsDelegateScriptAdaptor::doActionGetAddress()
{
    beginScriptAction(lcMapAdaptor(), "doActionGetAddress");
}

void CGoogleMapsDelegateScriptAdaptor::doActionGetPlaces()
{
    beginScriptAction(lcMapAdaptor(), "doActionGetPlaces");
}

void CGoogleMapsDelegateScriptAdaptor::doActionClearSearchbox()
{
    beginScriptAction(lcMapAdaptor(), "doActionClearSearchbox");
}

void CGoogleMapsDelegateScriptAdaptor::doActionRetrieveUserLocation()
{
    beginScriptAction(lcMapAdaptor(), "doActionRetrieveUserLocation");
    // The answer comes later through eventRetrievedUserLocation, not when this slot returns.
    startGeoPositionUpdate();
}

void CGoogleMapsDelegateScriptAdaptor::doActionRetrieveUserCity()
{
    beginScriptAction(lcMapAdaptor(), "doActionRetrieveUserCity");
    // The work sits in a method of its own because the delegate's startRuntime also calls it,
    // without beginning a script action.
    retrieveUserCity();
}

void CGoogleMapsDelegateScriptAdaptor::retrieveUserCity()
{
    // Cleared before the request, so that the flag of an earlier device position does not make
    // onGeoLocation store an address for a mere city lookup.
    map()->setIsUserLocationFine(false);
    startGeoIPUpdate();
}

// The script face of a map block: the map actions, which the view performs on the map page, and the user's
// location: the device's position source first, the approximate location of a GeoIP service when it fails,
// then the address of that location from a geocoding service. The services' base addresses are settings;
// while one is unset nothing is sent to it.
#pragma once

#include "kinds/cdelegatescriptadaptor.h"

#include <QGeoPositionInfoSource>
#include <QLatin1String>

#include <functional>

class CGoogleMapsDelegate;
class QNetworkAccessManager;
class QNetworkReply;

class CORE_EXPORT CGoogleMapsDelegateScriptAdaptor : public CDelegateScriptAdaptor
{
    Q_OBJECT

public:
    // Makes the position source of an adaptor, parented to it; null when the platform has none.
    using PositionSourceFactory = std::function<QGeoPositionInfoSource *(QObject *parent)>;

    // Settings: the base addresses of the GeoIP and geocoding services, and the key the editor, its
    // preview and the companion player use for geocoding and the map page (empty by default: those modes
    // send nothing).
    static const QLatin1String geoIpUrlKey;
    static const QLatin1String geocodingUrlKey;
    static const QLatin1String builtInKeyKey;

    explicit CGoogleMapsDelegateScriptAdaptor(CGoogleMapsDelegate *delegate);

    // Replaces the factory of later sources; an empty one restores the platform's default source. The
    // factory is asked again even if the last one had no source.
    static void setPositionSourceFactory(PositionSourceFactory factory);
    // The adaptor's position source, made at its first position request (a map that never asks for the
    // user's position makes none); null before that and when there is none.
    QGeoPositionInfoSource *positionSource() const { return m_positionSource; }

    // The built-in key in the application modes that use it (the editor, its preview and the companion
    // player); empty in the other modes and while the setting is unset. The map view puts it into the
    // page address when the project has neither a key nor a map address.
    Q_INVOKABLE static QString builtInKey();

    // Asks the geocoding service for the address of the user's location, when both coordinates are set
    // and there is a key for the application mode.
    void getGeoLocation();
    // Asks the GeoIP service for the user's approximate location.
    void startGeoIPUpdate();
    // Starts the position source's updates, making the source first; without a source there is nothing to
    // start.
    void startGeoPositionUpdate();
    // What the RetrieveUserCity action does, without switching to script values: marks the location as
    // not fine and asks the GeoIP service. A load runs it for maps that show or open the user's location;
    // a switch there would leave the opened project on script values.
    Q_INVOKABLE void retrieveUserCity();

signals:
    void eventUrlChanged();
    void eventMapInit();
    void eventMapShown();
    void eventMapPosition();
    void eventMapAddress();
    void eventUserMarker();
    void eventPlaces();
    void eventFoundPlaces();
    void eventFoundPlaceIndex();
    void eventRetrievedUserLocation();
    void eventUserLocationUpdated();

    void actionGotoCoordinates(QString lat, QString lng);
    void actionGotoPlaceAddress(QString placeName, QString placeAddress);
    void actionGotoCurrentLocation();
    void actionSearchPlaces(QString placeName);
    void actionSelectFoundPlace(int placeIndex);
    void actionGetCurrentPlaces();
    void actionSelectCurrentPlace(int placeIndex);
    void actionSetZoom(int zoom);
    void actionRunJavaScript(QString script);
    void actionAddMarker(QString lat, QString lng, QString label);
    void actionRemoveMarkers();
    void actionGetAddress();
    void actionGetPlaces();
    void actionClearSearchbox();
    void actionRetrieveUserLocation();
    void actionRetrieveUserCity();

protected slots:
    // Log and switch to script values; the view performs the action on the map page.
    void doActionGotoCoordinates(QString lat, QString lng);
    void doActionGotoPlaceAddress(QString placeName, QString placeAddress);
    void doActionGotoCurrentLocation();
    void doActionSearchPlaces(QString placeName);
    void doActionSelectFoundPlace(int placeIndex);
    void doActionGetCurrentPlaces();
    void doActionSelectCurrentPlace(int placeIndex);
    void doActionSetZoom(int zoom);
    void doActionRunJavaScript(QString script);
    void doActionAddMarker(QString lat, QString lng, QString label);
    void doActionRemoveMarkers();
    void doActionGetAddress();
    void doActionGetPlaces();
    void doActionClearSearchbox();
    // Also starts the position source.
    void doActionRetrieveUserLocation();
    // Also marks the location as not fine and asks the GeoIP service.
    void doActionRetrieveUserCity();

    void geoPositionUpdated(const QGeoPositionInfo &info);
    void geoPositionError(QGeoPositionInfoSource::Error positioningError);
    // The geocoding answer: the address details of the user's location, then eventRetrievedUserLocation.
    void onGeoLocation(QNetworkReply *reply);

private:
    CGoogleMapsDelegate *map() const;
    // The GeoIP answer: latitude and longitude, then the geocoding request.
    void onGeoIpAnswer(QNetworkReply *reply);
    // The application mode takes the built-in key instead of the project's.
    static bool usesBuiltInKey();
    // The key of the application mode: the built-in setting in the editor modes and the companion player,
    // the project's key otherwise.
    QString geocodingKey() const;

    QNetworkAccessManager *m_geocoding = nullptr;
    QNetworkAccessManager *m_geoIp = nullptr;
    // Makes the position source once. When the factory has none, no later adaptor asks it again (the
    // platform's plugins report a missing device each time they are asked).
    void makePositionSource();

    QGeoPositionInfoSource *m_positionSource = nullptr;
    bool m_positionSourceMade = false;
};

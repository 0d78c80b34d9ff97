import QtQuick 2.12
import QtQuick.XmlListModel 2.0

// The project a companion address points at (urlNameLoader, from the viewer's loader of this item): once
// the list is read, its first entry is downloaded, or its password is asked for first.
XmlListModel {
    id: xmlListModelItem

    property string urlNameLoader: typeof xmlListModelLoader !== "undefined" && xmlListModelLoader
                                   ? xmlListModelLoader.urlNameLoader : ""

    signal downloadFile(string oka, string date)
    signal passwordShow(string oka, string date, string name, string password)

    source: urlNameLoader
    query: "/entry"

    XmlRole { name: "oka"; query: "oka/string()" }
    XmlRole { name: "date"; query: "date/string()" }
    XmlRole { name: "name"; query: "name/string()" }
    XmlRole { name: "password"; query: "password/string()" }

    onStatusChanged: {
        if (status !== XmlListModel.Ready || count === 0)
            return
        var entry = get(0)
        if (!entry.oka)
            return
        if (entry.password)
            passwordShow(entry.oka, entry.date, entry.name, entry.password)
        else
            downloadFile(entry.oka, entry.date)
    }
}

import QtQuick 2.12
import QtQuick.XmlListModel 2.0

// The cloud catalogue of projects: the entries of the listing that have a screen picture.
XmlListModel {
    id: xmlModel

    query: "/root/entry[child::screen]"

    XmlRole { name: "author"; query: "author/string()" }
    XmlRole { name: "date"; query: "date/string()" }
    XmlRole { name: "description"; query: "description/string()" }
    XmlRole { name: "name"; query: "name/string()" }
    XmlRole { name: "password"; query: "password/string()" }
    XmlRole { name: "oka"; query: "oka/string()" }
    XmlRole { name: "screen"; query: "screen/string()" }
    XmlRole { name: "size"; query: "size/string()" }
    XmlRole { name: "status"; query: "status/string()" }
    XmlRole { name: "thumb"; query: "thumb/string()" }
}

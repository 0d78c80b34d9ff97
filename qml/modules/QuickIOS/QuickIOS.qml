import QtQml 2.12

// The QuickIOS module's version marker: the module exists so that scenes importing it load; the types
// the iOS example scenes use are added with those scenes.
QtObject {
}

import QtQml 2.12

// The AndroidNative module's version marker: the module exists so that scenes importing it load; the types
// the Android example scenes use are added with those scenes.
QtObject {
}

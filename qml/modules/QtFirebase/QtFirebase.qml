import QtQml 2.12

// The QtFirebase module's version marker: the module exists so that scenes importing it load; the types
// the Firebase example scene uses are added with those scenes.
QtObject {
}

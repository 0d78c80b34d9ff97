import QtQml 2.12

// The FieldStyle module's version marker: the module exists so that scenes importing it load; the types
// the table fields and text items use are added with those scenes.
QtObject {
}

.pragma library

// Stores a sensor's new values in the project and raises the project's eventSensor once, but only when
// one of them differs from the value the project holds. names are the project's property names, compared
// and stored in their order; each is stored through its setter ("set" and the name capitalised).
function store(project, names, values) {
    var changed = false
    for (var i = 0; i < names.length && !changed; ++i)
        changed = project[names[i]] !== values[i]
    if (!changed)
        return false
    for (var j = 0; j < names.length; ++j)
        project["set" + names[j].charAt(0).toUpperCase() + names[j].slice(1)](values[j])
    project.scriptAdaptor.eventSensor()
    return true
}

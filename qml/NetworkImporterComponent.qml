// The device side of live preview: loaded by the player's start screen on devices that receive projects
// from the editor.
import NetworkImporter 1.0

NetworkImporter {
    id: networkImporter
}

import QtQml 2.12

// Account sign-in. This system signs in nowhere: every request does nothing and no result follows.
QtObject {
    property bool ready: false
    property bool running: false
    property bool signedIn: false
    property string email: ""
    property string displayName: ""
    property string uid: ""

    signal completed(bool success, int actionId)
    signal error(int code, string message)

    function registerUser(email, password) {
    }

    function signIn(email, password) {
    }

    function signInWithPhone(phoneNumber) {
    }

    function signInWithToken(provider, token) {
    }

    function signOut() {
    }
}

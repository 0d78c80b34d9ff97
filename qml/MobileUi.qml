import QtQuick 2.12
import QtQuick.Controls 2.12
import QtQuick.Layouts 1.12
import QtQuick.Window 2.2
import Qt.labs.settings 1.0
import "ui"

// The start screen of the companion player: cloud projects (the user's, featured and all), projects
// received by live preview, sign-in to the cloud account, project passwords, the live preview's trust
// question and the settings page. The player root loads it and calls initMobileUi() when it is ready;
// it reaches the root's downloadManager, qmlFunctions and viewerMainQml, and the engine's controller
// and shareUtils.
Rectangle {
    id: mobileUi

    property int maxSide: Math.max(width, height)
    property int toolbarSize: isTablet ? 56 : 48
    property real pixelRatio: Screen.devicePixelRatio
    // The cloud tab shown: "user", "featured" or "all".
    property string selectedPage: "user"
    property var fontList: []
    property bool aboutPage: false
    property var titlesArray: ["My Projects", "Featured", "All"]
    property var imagesArray: ["person_alt_circle", "cube", "cloud_download"]
    property var xmlArray: ["user", "featured", "all"]
    property string searchString: ""
    property bool isAuthorized: false
    property bool wasAuthorized: false
    property bool showSettingsPage: false
    property int reloadSuffix: 0
    property bool cancelLogin: false
    property bool waitForLogin: false
    property string systemFont: hasShareUtils() ? shareUtils.getSystemFont() : "Roboto"
    property bool isDisableExit: settings.disableExit
    property bool isDisableExitShake: settings.disableExitShake
    property string textExit: isDisableExit ? "Enable exit" : "Disable exit"
    property bool popUpOldVersion: false
    property color menuColor: "#ffffff"
    property color menuColorPressed: "#e5e5ea"
    property bool wasOpened: false
    property bool showRegisterPage: false
    property bool isTablet: Math.min(width, height) >= 600
    property int fontSize: isTablet ? 17 : 15
    property int fontPixelSize: fontSize
    property color fontColor: "#000000"
    property color fontToolbarColor: "#8e8e93"
    property color fontLinkColor: "#ff2d55"
    property color listItemColor: "#ffffff"
    property int alertSelectWidth: 270
    property int alertRadius: 14
    property int fontSizeRegular: 17

    // The live-preview receiver of the player root; tests hand in their own.
    property QtObject networkImporter: typeof networkImporterLoader !== "undefined" ? networkImporterLoader.item
                                                                                    : null
    property QtObject serverIface: serverIfaceLoader.item
    readonly property bool cloudConfigured: cloudSettings.signInUrl !== ""
                                            && cloudSettings.projectListUrl !== ""
    property bool isOnline: true
    readonly property int viewerState: typeof viewerMainQml !== "undefined" ? viewerMainQml.viewerState : 0
    readonly property bool isLoading: viewerState === 1 || viewerState === 2
    property bool previewConnected: false
    property int trustedCount: networkImporter ? networkImporter.countTrustedDevices() : 0
    // The live-preview announcement waiting for the trust answer.
    property string pendingFileUrl: ""
    property string pendingDeviceId: ""
    // The password dialog asks for a project's password ("project") or the account's ("login").
    property string passwordMode: "project"
    property var passwordProject: ({})
    property string alertSender: ""
    property bool showIntro: settings.version === ""
    // "Cloud" or "Live".
    property string selectedTab: "Cloud"
    property int displayModelVersion: 0

    readonly property string iconFont: "Framework7 Icons"
    readonly property string accentColor: "#ff2d55"
    readonly property string onColor: "#34c759"

    color: "#f2f2f7"

    signal alertShown(string sender)

    function hasShareUtils() {
        return typeof shareUtils !== "undefined" && shareUtils !== null
    }

    function initMobileUi() {
        console.log("***   MobileUi", "initMobileUi")
        logVars()
        refreshRecents()
        whenViewerStateChanged()
    }

    function logVars() {
        console.log("isOnline", isOnline, "isLoading", isLoading, "isAuthorized", isAuthorized,
                    "wasAuthorized", wasAuthorized, "modelUser", modelUser.count, "modelFeatured",
                    modelFeatured.count, "modelAll", modelAll.count, "displayListModel", displayListModel.count,
                    "previewList", previewList.count)
    }

    function whenViewerStateChanged() {
        var landscape = width > height
        if (hasShareUtils()) {
            shareUtils.setNavigationBarVisible(viewerState !== 5)
            shareUtils.setOrientation(viewerState === 5 ? -1 : 1)
            shareUtils.setStatusBarFontColorLight(false)
            shareUtils.setStatusBarColor(0.949, 0.949, 0.969, 1)
            shareUtils.setStatusBarVisibility(!landscape)
        }
        if (alertSender !== "trust" || viewerState === 4)
            hideAlert()
        if (viewerState === 1) {
            var progress = typeof viewerMainQml !== "undefined" ? viewerMainQml.viewerProgress : 0
            loadingText.text = "Loading " + progress + "%"
        } else if (viewerState === 2) {
            loadingText.text = "Launching"
        } else if (viewerState === 4) {
            showAlert("downloaderror", "Failed to download file", "", "OK", "")
        }
        if (popUpOldVersion)
            showAlert("oldversion", "File was created by an older version", "", "OK", "Cancel")
    }

    function checkIntro() {
        settings.version = Qt.application.version
        showIntro = false
    }

    function triplePointsClicked() {
        if (settings.version === "")
            showIntro = true
        else
            refreshRecents()
    }

    function selectedModel() {
        if (selectedPage === "featured")
            return modelFeatured
        if (selectedPage === "all")
            return modelAll
        return modelUser
    }

    function getModelItem(index) {
        return selectedModel().get(index)
    }

    function selectPage(page) {
        selectedPage = page
        aboutPage = false
        fontListView.visible = false
        hidePasswordPopup()
        displayListModel.clear()
        setDisplayModelOffline()
        if (modelUser.status !== 1 /* XmlListModel.Ready */)
            reloadData()
        else
            updateDisplayModel()
    }

    function updateDisplayModel() {
        var model = selectedModel()
        if (model.status === 1 && model.count > 0)
            setDisplayModel(searchString)
        else
            setDisplayModelOffline()
    }

    function reloadData() {
        reloadSuffix = reloadSuffix + 1
        if (serverIface)
            serverIface.reloadProjectListXml()
    }

    // The package name of a cloud address: the text after the last "/".
    function fileNameOf(path) {
        var text = String(path)
        return text.substring(text.lastIndexOf("/") + 1)
    }

    function historyEntry(entry) {
        var seconds = entry.length > 3 ? Number(entry[3]) : NaN
        return {
            "name": fileNameOf(entry[0]),
            "oka": String(entry[0]),
            "localFile": entry.length > 1 ? String(entry[1]) : "",
            "date": isNaN(seconds) ? "default" : new Date(seconds * 1000).toLocaleDateString(),
            "downloaded": true,
            "screen": "",
            "password": ""
        }
    }

    function cloudEntries() {
        return typeof downloadManager !== "undefined" && downloadManager.cloudList ? downloadManager.cloudList
                                                                                     : []
    }

    function setDisplayModelOffline() {
        displayListModel.clear()
        var list = cloudEntries()
        for (var i = 0; i < list.length; ++i)
            displayListModel.append(historyEntry(list[i]))
        displayModelVersion = displayModelVersion + 1
    }

    function setDisplayModel(query) {
        displayListModel.clear()
        var model = selectedModel()
        var search = String(query).toLowerCase()
        var downloaded = {}
        var cloud = cloudEntries()
        for (var c = 0; c < cloud.length; ++c)
            downloaded[fileNameOf(cloud[c][0])] = cloud[c]
        var listed = {}
        for (var i = 0; i < model.count; ++i) {
            var item = model.get(i)
            if (String(item.name).toLowerCase().indexOf(search) < 0)
                continue
            var packageName = fileNameOf(item.oka)
            listed[packageName] = true
            var local = downloaded[packageName]
            displayListModel.append({
                "name": item.name, "oka": item.oka, "date": item.date, "screen": item.screen,
                "password": item.password, "downloaded": local !== undefined,
                "localFile": local !== undefined && local.length > 1 ? String(local[1]) : ""
            })
        }
        for (var name in downloaded) {
            if (!listed[name] && name.toLowerCase().indexOf(search) >= 0)
                displayListModel.append(historyEntry(downloaded[name]))
        }
        displayModelVersion = displayModelVersion + 1
    }

    function getCellWidth() {
        var columns = isTablet ? (width > height ? 4 : 3) : (width > height ? 3 : 2)
        return Math.floor(width / columns)
    }

    function showAlert(sender, title, text, ok, cancel) {
        alertSender = sender
        alertTitle.text = title
        alertText.text = text
        alertOk.text = ok
        alertCancel.text = cancel
        alertCancel.visible = cancel !== ""
        alert.visible = true
        alertShown(sender)
    }

    function hideAlert() {
        alert.visible = false
        alertSender = ""
    }

    function alertAccepted() {
        var sender = alertSender
        hideAlert()
        if (sender === "trust") {
            trustComputer()
        } else if (sender === "oldversion") {
            popUpOldVersion = false
            viewerMainQml.whenPreLoaded()
        } else if (sender === "downloaderror") {
            viewerMainQml.resetViewerState()
        }
    }

    function alertRejected() {
        var sender = alertSender
        hideAlert()
        if (sender === "trust") {
            distrustComputer()
        } else if (sender === "oldversion") {
            popUpOldVersion = false
            viewerMainQml.resetViewerState()
        }
    }

    function whenReadyToGetFile(fileUrl, deviceID, isDeviceTrusted) {
        if (isDeviceTrusted) {
            viewerMainQml.downloadFile(fileUrl, Math.random())
            return
        }
        pendingFileUrl = fileUrl
        pendingDeviceId = deviceID
        if (viewerState === 5) {
            viewerMainQml.downloadAbort()
            viewerMainQml.viewerState = 0
            wasOpened = true
        }
        showAlert("trust", "Trust this computer?",
                  "This computer will run projects when this app is running.\n (IP Address: " + deviceID + ")",
                  "Trust", "Don't Trust")
    }

    function trustComputer() {
        if (networkImporter) {
            networkImporter.addTrustedDevice(pendingDeviceId)
            trustedCount = networkImporter.countTrustedDevices()
        }
        viewerMainQml.downloadFile(pendingFileUrl, Math.random())
        if (viewerState === 4)
            distrustComputer()
        else
            wasOpened = false
    }

    function distrustComputer() {
        if (networkImporter)
            networkImporter.resetTimeStamp()
        if (wasOpened) {
            viewerMainQml.viewerState = 5
            wasOpened = false
        }
    }

    function clearTrustedComputers() {
        if (!networkImporter)
            return
        networkImporter.clearTrustedDevice()
        trustedCount = networkImporter.countTrustedDevices()
    }

    function projectPasswordShow(oka, date, name, password) {
        passwordMode = "project"
        passwordProject = { "oka": oka, "date": date, "hash": password }
        popupPasswordTitle.text = "Password Required"
        popupPasswordText.text = "Enter the password for\n\"" + name + "\""
        popupPasswordInput.text = ""
        popupPasswordAlert.visible = true
    }

    function loginPasswordShow() {
        passwordMode = "login"
        popupPasswordTitle.text = "<b>Sign In to Kestrova</b>"
        popupPasswordText.text = loginEmail.text
        popupPasswordInput.text = ""
        popupPasswordAlert.visible = true
    }

    function hidePasswordPopup() {
        popupPasswordAlert.visible = false
        popupPasswordInput.text = ""
    }

    function passwordEntered() {
        var entered = popupPasswordInput.text
        if (entered === "")
            return
        if (passwordMode === "project") {
            if (qmlFunctions.getHash(entered) === passwordProject.hash) {
                hidePasswordPopup()
                viewerMainQml.downloadFile(passwordProject.oka, passwordProject.date)
            } else {
                popupPasswordInput.text = ""
            }
            return
        }
        waitForLogin = true
        if (serverIface)
            serverIface.logIn(loginEmail.text, entered)
        hidePasswordPopup()
        cancelLogin = false
    }

    function signOut() {
        if (serverIface)
            serverIface.logOut()
        modelUser.xml = ""
        isAuthorized = false
        displayListModel.clear()
    }

    function clearDownloads() {
        downloadManager.doClearDownloads()
        controller.clearCompanionData()
        refreshRecents()
        setDisplayModelOffline()
    }

    function shareApplication() {
        if (hasShareUtils())
            shareUtils.share("Kestrova Application", cloudSettings.productSiteUrl)
    }

    function openConfiguredUrl(url) {
        if (url !== "" && hasShareUtils())
            shareUtils.openUrl(url)
    }

    function refreshRecents() {
        console.log("refreshRecents")
        var list = typeof downloadManager !== "undefined" && downloadManager.previewList
                ? downloadManager.previewList : []
        console.log("downloadManager.previewList.length", list.length)
        previewList.clear()
        for (var i = 0; i < list.length; ++i) {
            var stringList = list[i]
            console.log("stringList %1 length %2".arg(i).arg(stringList.length))
            for (var j = 0; j < stringList.length; ++j)
                console.log("previewList i(%1), j(%2) = %3".arg(i).arg(j).arg(stringList[j]))
            previewList.append(historyEntry(stringList))
        }
    }

    function cloudStatusText() {
        if (!cloudConfigured)
            return "The cloud is not configured."
        if (!isOnline)
            return "Check your Internet connection and <a href='reload'>try again</a>. We couldn't connect to the server."
        if (waitForLogin)
            return "Please wait while we connect you to the cloud.<br><br>"
        if (selectedPage === "user" && !isAuthorized)
            return "<a href='signin'>Sign in</a> to <b>Kestrova</b> account. Get your projects that are stored in the cloud."
        if (displayListModel.count === 0)
            return "No projects found. Looks like you haven't started a project yet."
        return ""
    }

    function statusLinkActivated(link) {
        if (link === "reload")
            reloadData()
        else if (link === "signin")
            loginPage.visible = true
    }

    onViewerStateChanged: whenViewerStateChanged()
    onSearchStringChanged: updateDisplayModel()
    onPopUpOldVersionChanged: {
        if (popUpOldVersion)
            showAlert("oldversion", "File was created by an older version", "", "OK", "Cancel")
    }

    Settings {
        id: settings
        // Empty until the introduction was seen.
        property string version: ""
        property bool disableExit: false
        property bool disableExitShake: false
    }

    // Outside addresses of the cloud service and the product: configuration, empty until set.
    Settings {
        id: cloudSettings
        category: "cloud"
        property string signInUrl: ""
        property string projectListUrl: ""
        property string storeUrl: ""
        property string productSiteUrl: ""
        property string registerUrl: ""
    }

    // The cloud's public listings (the same setting the player reads for incoming project links).
    Settings {
        id: networkSettings
        category: "network"
        property string cloudListingUrl: ""
    }

    CloudXmlListModel {
        id: modelUser
    }

    CloudXmlListModel {
        id: modelFeatured
        source: networkSettings.cloudListingUrl !== ""
                ? networkSettings.cloudListingUrl + "media/xml/featured.xml" : ""
    }

    CloudXmlListModel {
        id: modelAll
        source: networkSettings.cloudListingUrl !== ""
                ? networkSettings.cloudListingUrl + "media/xml/all.xml" : ""
    }

    ListModel {
        id: displayListModel
    }

    ListModel {
        id: previewList
    }

    // The account's sign-in runs in a hidden web view, made only when the cloud's addresses are set.
    Loader {
        id: serverIfaceLoader
        active: mobileUi.cloudConfigured
        source: "Authorization.qml"
    }

    Connections {
        target: mobileUi.serverIface
        ignoreUnknownSignals: true
        function onListXmlContentChanged() {
            modelUser.xml = mobileUi.serverIface.listXmlContent
            mobileUi.isAuthorized = true
            mobileUi.wasAuthorized = true
            mobileUi.waitForLogin = false
            mobileUi.updateDisplayModel()
        }
        function onAuthenticationRequired() {
            console.log("Auth required!")
            mobileUi.isAuthorized = false
            if (mobileUi.waitForLogin && !mobileUi.cancelLogin)
                mobileUi.showAlert("login", "Could Not Sign In",
                                   "Are you sure you entered the right email and password?", "OK", "")
            mobileUi.waitForLogin = false
        }
    }

    Connections {
        target: mobileUi.networkImporter
        ignoreUnknownSignals: true
        function onConnectionEstablished(ip) {
            mobileUi.previewConnected = true
        }
        function onConnectionAborted(ip) {
            mobileUi.previewConnected = false
        }
        function onReadyToGetFile(fileUrl, deviceID, isDeviceTrusted) {
            mobileUi.whenReadyToGetFile(fileUrl, deviceID, isDeviceTrusted)
        }
    }

    Connections {
        target: typeof downloadManager !== "undefined" ? downloadManager : null
        ignoreUnknownSignals: true
        function onPreviewListChanged() {
            mobileUi.refreshRecents()
        }
        function onCloudListChanged() {
            mobileUi.updateDisplayModel()
        }
        function onProgressChanged(progress, fileName) {
            loadingText.text = "Loading " + progress + "%"
        }
    }

    Timer {
        id: checkInternetTimer
        interval: 30000
        repeat: true
        running: mobileUi.cloudConfigured && !mobileUi.isOnline
        onTriggered: mobileUi.reloadData()
    }

    Timer {
        id: timerExitApp
        interval: 2000
    }

    component IconText: Text {
        font.family: mobileUi.iconFont
        font.pixelSize: 24
        color: mobileUi.fontToolbarColor
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // The tool bar: tabs "Cloud" and "Live" and the settings button.
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: mobileUi.toolbarSize
            color: mobileUi.menuColor

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 12
                anchors.rightMargin: 12

                Repeater {
                    model: [{ "title": "Cloud", "icon": "cloud_fill" },
                            { "title": "Live", "icon": "device_desktop" }]
                    delegate: MouseArea {
                        Layout.fillHeight: true
                        Layout.preferredWidth: tabRow.implicitWidth + 16
                        onClicked: {
                            mobileUi.selectedTab = modelData.title
                            mobileUi.showSettingsPage = false
                        }
                        Row {
                            id: tabRow
                            anchors.centerIn: parent
                            spacing: 4
                            IconText {
                                text: modelData.icon
                                color: mobileUi.selectedTab === modelData.title ? mobileUi.accentColor
                                                                                : mobileUi.fontToolbarColor
                            }
                            Text {
                                text: modelData.title
                                font.family: mobileUi.systemFont
                                font.pixelSize: mobileUi.fontPixelSize
                                color: mobileUi.selectedTab === modelData.title ? mobileUi.accentColor
                                                                                : mobileUi.fontToolbarColor
                            }
                        }
                    }
                }

                Item { Layout.fillWidth: true }

                IconText {
                    text: mobileUi.previewConnected ? "wifi" : "wifi_slash"
                }

                IconText {
                    text: "gear"
                    MouseArea {
                        anchors.fill: parent
                        onClicked: mobileUi.showSettingsPage = !mobileUi.showSettingsPage
                    }
                }
            }
        }

        // The cloud page: the tabs of the lists, a search field, the projects and the status text.
        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: mobileUi.selectedTab === "Cloud" && !mobileUi.showSettingsPage

            RowLayout {
                Layout.fillWidth: true
                Repeater {
                    model: mobileUi.xmlArray.length
                    delegate: Button {
                        Layout.fillWidth: true
                        text: mobileUi.titlesArray[index]
                        highlighted: mobileUi.selectedPage === mobileUi.xmlArray[index]
                        onClicked: mobileUi.selectPage(mobileUi.xmlArray[index])
                    }
                }
            }

            TextField {
                Layout.fillWidth: true
                placeholderText: "Search"
                onTextChanged: mobileUi.searchString = text
            }

            Text {
                Layout.fillWidth: true
                visible: text !== ""
                text: {
                    mobileUi.displayModelVersion
                    return mobileUi.cloudStatusText()
                }
                textFormat: Text.StyledText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                font.family: mobileUi.systemFont
                font.pixelSize: mobileUi.fontPixelSize
                linkColor: mobileUi.fontLinkColor
                onLinkActivated: mobileUi.statusLinkActivated(link)
            }

            GridView {
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                cellWidth: mobileUi.getCellWidth()
                cellHeight: cellWidth + 40
                model: displayListModel
                delegate: Item {
                    width: GridView.view.cellWidth
                    height: GridView.view.cellHeight
                    Image {
                        id: screenImage
                        anchors.fill: parent
                        anchors.margins: 8
                        anchors.bottomMargin: 40
                        fillMode: Image.PreserveAspectCrop
                        asynchronous: true
                        source: model.screen !== "" ? model.screen : "qrc:/resources/viewer/placeholder.png"
                    }
                    Text {
                        anchors.bottom: screenImage.bottom
                        anchors.left: screenImage.left
                        visible: model.downloaded
                        text: "The project is available offline"
                        font.pixelSize: 10
                    }
                    Text {
                        anchors.top: screenImage.bottom
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: model.name
                        font.family: mobileUi.systemFont
                        font.pixelSize: mobileUi.fontPixelSize
                        elide: Text.ElideRight
                        width: parent.width - 16
                    }
                    IconText {
                        anchors.right: screenImage.right
                        anchors.top: screenImage.top
                        text: model.downloaded ? "rectangle_badge_checkmark" : "rectangle_badge_xmark"
                        color: model.downloaded ? mobileUi.onColor : mobileUi.fontToolbarColor
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: {
                            if (model.password !== "")
                                mobileUi.projectPasswordShow(model.oka, model.date, model.name, model.password)
                            else
                                viewerMainQml.downloadFile(model.oka, model.date)
                        }
                    }
                }
            }
        }

        // The live page: how to connect and the projects received by live preview.
        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: mobileUi.selectedTab === "Live" && !mobileUi.showSettingsPage

            Text {
                Layout.fillWidth: true
                text: mobileUi.previewConnected ? "Connected" : "Disconnected"
                horizontalAlignment: Text.AlignHCenter
                color: mobileUi.previewConnected ? mobileUi.onColor : mobileUi.accentColor
            }
            Text {
                Layout.fillWidth: true
                textFormat: Text.StyledText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                text: mobileUi.previewConnected
                      ? "In Kestrova Editor select<br>File > Run > <b>"
                        + (mobileUi.networkImporter ? mobileUi.networkImporter.getDeviceName() : "") + "</b>"
                      : "Connect to Wi-Fi and open <b>Kestrova</b> on your Mac or Windows to preview projects."
            }
            Column {
                Layout.fillWidth: true
                visible: previewList.count === 0
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: "<b>No project file uploaded</b>"
                }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: "Upload a file from Kestrova Editor"
                }
            }
            ListView {
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                model: previewList
                delegate: ItemDelegate {
                    width: ListView.view.width
                    text: model.name + "  " + model.date
                    onClicked: viewerMainQml.loadFile(model.localFile, 1)
                }
            }
        }

        // The settings page.
        Flickable {
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: mobileUi.showSettingsPage
            contentHeight: settingsColumn.height
            clip: true

            Column {
                id: settingsColumn
                width: parent.width
                spacing: 8

                Button {
                    text: mobileUi.isAuthorized ? "Sign Out" : "Sign In"
                    onClicked: mobileUi.isAuthorized ? mobileUi.signOut() : (loginPage.visible = true)
                }
                Button {
                    text: "Clear (" + Math.round(typeof downloadManager !== "undefined"
                                                 ? downloadManager.okaUsedMb() : 0) + " Mb)"
                    onClicked: mobileUi.clearDownloads()
                }
                Button {
                    objectName: "removeTrusted"
                    text: mobileUi.trustedCount > 0 ? "Remove All (" + mobileUi.trustedCount + ")" : "None"
                    enabled: mobileUi.trustedCount > 0
                    onClicked: mobileUi.clearTrustedComputers()
                }
                Button {
                    text: mobileUi.textExit
                    palette.buttonText: mobileUi.isDisableExit ? mobileUi.onColor : mobileUi.fontColor
                    onClicked: settings.disableExit = !settings.disableExit
                }
                Switch {
                    text: "Shake"
                    checked: settings.disableExitShake
                    onToggled: settings.disableExitShake = checked
                }
                Button {
                    text: "Fonts"
                    onClicked: {
                        mobileUi.fontList = Qt.fontFamilies()
                        fontListView.visible = !fontListView.visible
                    }
                }
                ListView {
                    id: fontListView
                    visible: false
                    width: parent.width
                    height: visible ? 200 : 0
                    clip: true
                    model: mobileUi.fontList
                    delegate: Text {
                        text: modelData
                        font.family: modelData
                    }
                }
                Text {
                    text: "Font: " + controller.displayFont()
                    font.family: controller.displayFont()
                }
                Button {
                    text: "About"
                    onClicked: mobileUi.aboutPage = !mobileUi.aboutPage
                }
                Text {
                    visible: mobileUi.aboutPage
                    text: "Kestrova " + Qt.application.version
                }
                Button {
                    text: "Review"
                    enabled: cloudSettings.storeUrl !== ""
                    onClicked: mobileUi.openConfiguredUrl(cloudSettings.storeUrl)
                }
                Button {
                    text: "Share"
                    enabled: cloudSettings.productSiteUrl !== ""
                    onClicked: mobileUi.shareApplication()
                }
            }
        }
    }

    // The account's sign-in page: the e-mail address, then the password dialog.
    Rectangle {
        id: loginPage
        anchors.fill: parent
        visible: false
        color: mobileUi.color

        Column {
            anchors.centerIn: parent
            width: Math.min(parent.width - 32, 320)
            spacing: 12

            Text {
                text: "<b>Sign In to Kestrova</b>"
                font.pixelSize: mobileUi.fontSizeRegular
            }
            Text {
                text: "Email"
            }
            TextField {
                id: loginEmail
                width: parent.width
                placeholderText: "Email"
                inputMethodHints: Qt.ImhEmailCharactersOnly
            }
            Row {
                spacing: 12
                Button {
                    text: "Back"
                    onClicked: {
                        mobileUi.cancelLogin = true
                        loginPage.visible = false
                    }
                }
                Button {
                    text: "Continue"
                    enabled: loginEmail.text !== "" && mobileUi.cloudConfigured
                    onClicked: {
                        loginPage.visible = false
                        mobileUi.loginPasswordShow()
                    }
                }
            }
            Text {
                visible: cloudSettings.registerUrl !== ""
                text: "<a href='register'>Sign Up</a>"
                onLinkActivated: mobileUi.openConfiguredUrl(cloudSettings.registerUrl)
            }
        }
    }

    // Progress of a download or of loading a project.
    Column {
        anchors.centerIn: parent
        visible: mobileUi.isLoading
        spacing: 8
        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 48
            height: 48
            source: "qrc:/resources/mobileui/icons/spinner.svg"
            RotationAnimation on rotation {
                running: mobileUi.isLoading
                from: 0
                to: 360
                duration: 1000
                loops: Animation.Infinite
            }
        }
        Text {
            id: loadingText
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Connecting..."
        }
    }

    // The shared alert: its sender decides what the buttons do.
    Rectangle {
        id: alert
        objectName: "alert"
        anchors.fill: parent
        visible: false
        color: "#66000000"

        MouseArea {
            anchors.fill: parent
        }

        Rectangle {
            anchors.centerIn: parent
            width: mobileUi.alertSelectWidth
            height: alertColumn.height + 24
            radius: mobileUi.alertRadius

            Column {
                id: alertColumn
                anchors.centerIn: parent
                width: parent.width - 24
                spacing: 8

                IconText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "exclamationmark_triangle"
                    color: mobileUi.accentColor
                }
                Text {
                    id: alertTitle
                    objectName: "alertTitle"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    font.bold: true
                    wrapMode: Text.Wrap
                }
                Text {
                    id: alertText
                    objectName: "alertText"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 8
                    Button {
                        id: alertCancel
                        objectName: "alertCancel"
                        onClicked: mobileUi.alertRejected()
                    }
                    Button {
                        id: alertOk
                        objectName: "alertOk"
                        onClicked: mobileUi.alertAccepted()
                    }
                }
            }
        }
    }

    // The password dialog of protected projects and of the account sign-in.
    Rectangle {
        id: popupPasswordAlert
        objectName: "popupPasswordAlert"
        anchors.fill: parent
        visible: false
        color: "#66000000"

        MouseArea {
            anchors.fill: parent
        }

        Rectangle {
            anchors.centerIn: parent
            width: mobileUi.alertSelectWidth
            height: passwordColumn.height + 24
            radius: mobileUi.alertRadius

            Column {
                id: passwordColumn
                anchors.centerIn: parent
                width: parent.width - 24
                spacing: 8

                Text {
                    id: popupPasswordTitle
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    font.bold: true
                }
                Text {
                    id: popupPasswordText
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                }
                TextField {
                    id: popupPasswordInput
                    objectName: "popupPasswordInput"
                    width: parent.width
                    echoMode: TextInput.Password
                    onAccepted: mobileUi.passwordEntered()
                }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 8
                    Button {
                        text: "Back"
                        onClicked: {
                            mobileUi.cancelLogin = true
                            mobileUi.hidePasswordPopup()
                        }
                    }
                    Button {
                        objectName: "popupPasswordNext"
                        text: "Next"
                        onClicked: mobileUi.passwordEntered()
                    }
                }
            }
        }
    }

    // The introduction, shown until it was seen once.
    Rectangle {
        anchors.fill: parent
        visible: mobileUi.showIntro && mobileUi.viewerState !== 5
        color: mobileUi.color

        Column {
            anchors.centerIn: parent
            spacing: 12
            IconText {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "cloud_fill"
                font.pixelSize: 64
                color: mobileUi.accentColor
            }
            Text {
                text: "Cloud projects and live preview from Kestrova Editor"
            }
            Button {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Continue"
                onClicked: mobileUi.checkIntro()
            }
        }
    }
}

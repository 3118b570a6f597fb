# The installed copy and its Debian packages.
#
# `cmake --install` lays out, under its prefix:
#   bin/zarnplus                    the application
#   lib/zarnplus/                   the libraries it opens on first use (calendars, contacts, faces, covers)
#   share/zarnplus/info.json        its information file (data/)
#   share/zarnplus/face-weights/    the face embedding's weights, when the build has them
#   share/applications, share/metainfo, share/icons/hicolor   what the desktop finds of it (data/)
#   lib/zarnplus/zarnplus-companion, share/zarnplus/browser-extension/, the host's manifests
#   (lib/mozilla/native-messaging-hosts, /etc/{chromium,opt/chrome,opt/edge}/native-messaging-hosts)
#                                   the browser page's companion (companion/)
#   bin/zarnplus-accounts, share/zarnplus-accounts/schema.sql, its systemd unit and settings
#                                   the account server (server/accounts/)
# The program finds its information file and its libraries from its own folder, so a copy works
# wherever the prefix is. Two components split it: "application" and "accounts".
#
# `cpack -G DEB` (tools/dev package) makes one package of each: zarnplus and zarnplus-accounts.

install(TARGETS zarnplus RUNTIME DESTINATION bin COMPONENT application)
install(TARGETS zarn_eds zarn_edsbook zarn_faceanalyzer zarn_facecamera zarn_covers
        LIBRARY DESTINATION lib/zarnplus COMPONENT application)
install(DIRECTORY ${ZARN_FACE_WEIGHTS_DIR}/ DESTINATION share/zarnplus/face-weights COMPONENT application OPTIONAL)

install(FILES ${PROJECT_SOURCE_DIR}/server/accounts/schema.sql DESTINATION share/zarnplus-accounts
        COMPONENT accounts)
install(CODE "
    set(zarn_accounts_data \"${PROJECT_SOURCE_DIR}/data/accounts\")
    set(zarn_accounts_staging \"${PROJECT_BINARY_DIR}/data/accounts\")
    include(\"${PROJECT_SOURCE_DIR}/cmake/ZarnInstallAccounts.cmake\")" COMPONENT accounts)

set(CPACK_PACKAGE_NAME zarnplus)
set(CPACK_PACKAGE_VENDOR "Zarn+")
set(CPACK_PACKAGE_CONTACT "Zarn+ <contact@zarnplus.app>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://zarnplus.app")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_COMPONENTS_ALL application accounts)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Quick to make and to unpack: the packages are made often and installed once.
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs link, as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

set(CPACK_DEBIAN_APPLICATION_PACKAGE_NAME zarnplus)
set(CPACK_COMPONENT_APPLICATION_DESCRIPTION "Desktop panel utility at the edge of the screen
 Zarn+ lives in the system tray, with no main window. Its panel slides out
 from the edge of the screen when the pointer pushes against it, on Alt+Space
 or from the tray menu, and hides when the pointer leaves: a grid of widget
 cards and a dock of modules, each with a full page.")
# What the application needs that no binary links: the calendar and contact server and the face
# model it reads, the libraries it opens by name (sound, session password), Qt's own QML modules
# and plug-ins, the fonts and the sound theme it draws and plays with, the time zones, and the
# desktop's opener, and Qt's own texts in the interface languages.
string(JOIN ", " CPACK_DEBIAN_APPLICATION_PACKAGE_DEPENDS
    evolution-data-server libdlib-data
    libpulse0 libcanberra0 libpam0g
    qt6-qpa-plugins libqt6svg6 qt6-translations-l10n
    qml6-module-qtqml qml6-module-qtqml-models qml6-module-qtqml-workerscript
    qml6-module-qtquick qml6-module-qtquick-window qml6-module-qtquick-controls
    qml6-module-qtquick-templates qml6-module-qtquick-layouts qml6-module-qtquick-shapes
    qml6-module-qt5compat-graphicaleffects
    gstreamer1.0-plugins-base gstreamer1.0-plugins-good
    fonts-inter fonts-noto-cjk fonts-noto-color-emoji fonts-material-design-icons-iconfont
    sound-theme-freedesktop tzdata xdg-utils)
# The session's secret store keeps the account's session and the GitHub token; the capture, the
# dictionary and the colour picker's screen reading use these when they are there.
set(CPACK_DEBIAN_APPLICATION_PACKAGE_RECOMMENDS "gnome-keyring, maim, dictd")
set(CPACK_DEBIAN_APPLICATION_PACKAGE_SUGGESTS "zarnplus-accounts")

set(CPACK_DEBIAN_ACCOUNTS_PACKAGE_NAME zarnplus-accounts)
set(CPACK_DEBIAN_ACCOUNTS_PACKAGE_SECTION net)
set(CPACK_COMPONENT_ACCOUNTS_DESCRIPTION "Account server of Zarn+
 zarnplus-accounts serves the accounts and synced settings of Zarn+ over
 HTTP, from a PostgreSQL database. A systemd unit runs it with the database
 address and publishable key of /etc/zarnplus-accounts/accounts.conf and the
 token secret of /etc/zarnplus-accounts/secret, made at installation.")
set(CPACK_DEBIAN_ACCOUNTS_PACKAGE_RECOMMENDS "postgresql")
set(CPACK_DEBIAN_ACCOUNTS_PACKAGE_CONTROL_EXTRA
    ${PROJECT_SOURCE_DIR}/data/accounts/debian/conffiles
    ${PROJECT_SOURCE_DIR}/data/accounts/debian/postinst
    ${PROJECT_SOURCE_DIR}/data/accounts/debian/postrm)

include(CPack)

# Run at install time (companion/CMakeLists.txt): the manifests through which browsers and
# Thunderbird find our native-messaging host, each naming the installed program and only our
# extension. Firefox and Thunderbird read <prefix>/lib/mozilla/native-messaging-hosts when the
# prefix is /usr (the package), and ~/.mozilla/native-messaging-hosts, where an install under a
# prefix in the home folder puts Thunderbird's too; Chromium, Chrome and Edge read their folders under /etc,
# where they go under the prefix /usr (else under <prefix>/etc, for a copy to move by hand).
set(zarn_host_program "${CMAKE_INSTALL_PREFIX}/lib/zarnplus/zarnplus-companion")
if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
    set(zarn_etc /etc)
else()
    set(zarn_etc "${CMAKE_INSTALL_PREFIX}/etc")
endif()
set(zarn_description "Zarn+: the open tabs for its browser page")
file(WRITE "${zarn_companion_staging}/firefox/com.zarnplus.companion.json" "{
  \"name\": \"com.zarnplus.companion\",
  \"description\": \"${zarn_description}\",
  \"path\": \"${zarn_host_program}\",
  \"type\": \"stdio\",
  \"allowed_extensions\": [\"browser@zarnplus.app\"]
}
")
file(WRITE "${zarn_companion_staging}/chromium/com.zarnplus.companion.json" "{
  \"name\": \"com.zarnplus.companion\",
  \"description\": \"${zarn_description}\",
  \"path\": \"${zarn_host_program}\",
  \"type\": \"stdio\",
  \"allowed_origins\": [\"chrome-extension://modpiopmedocjclihefibkaeolfbohgd/\"]
}
")
file(WRITE "${zarn_companion_staging}/thunderbird/com.zarnplus.mail.json" "{
  \"name\": \"com.zarnplus.mail\",
  \"description\": \"Zarn+: marks the Inbox read for its Mail page\",
  \"path\": \"${zarn_host_program}\",
  \"type\": \"stdio\",
  \"allowed_extensions\": [\"mail@zarnplus.app\"]
}
")
# file(INSTALL) puts DESTDIR (the packager's staging folder) before its destination by itself.
file(INSTALL "${zarn_companion_staging}/firefox/com.zarnplus.companion.json"
     DESTINATION "${CMAKE_INSTALL_PREFIX}/lib/mozilla/native-messaging-hosts")
file(INSTALL "${zarn_companion_staging}/thunderbird/com.zarnplus.mail.json"
     DESTINATION "${CMAKE_INSTALL_PREFIX}/lib/mozilla/native-messaging-hosts")
# A user's own install (a prefix in the home folder, no package staging it): Thunderbird finds the
# host in the user's folder.
string(FIND "${CMAKE_INSTALL_PREFIX}/" "$ENV{HOME}/" zarn_in_home)
if(zarn_in_home EQUAL 0 AND NOT "$ENV{HOME}" STREQUAL "" AND "$ENV{DESTDIR}" STREQUAL "")
    file(INSTALL "${zarn_companion_staging}/thunderbird/com.zarnplus.mail.json"
         DESTINATION "$ENV{HOME}/.mozilla/native-messaging-hosts")
endif()
foreach(zarn_folder chromium opt/chrome opt/edge)
    file(INSTALL "${zarn_companion_staging}/chromium/com.zarnplus.companion.json"
         DESTINATION "${zarn_etc}/${zarn_folder}/native-messaging-hosts")
endforeach()

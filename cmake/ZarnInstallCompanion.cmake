# Run at install time (companion/CMakeLists.txt): the manifests through which browsers find our
# native-messaging host, each naming the installed program and only our extension. Firefox reads
# <prefix>/lib/mozilla/native-messaging-hosts; Chromium, Chrome and Edge read their folders under
# /etc, where they go under the prefix /usr (else under <prefix>/etc, for a copy to move by hand).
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
# file(INSTALL) puts DESTDIR (the packager's staging folder) before its destination by itself.
file(INSTALL "${zarn_companion_staging}/firefox/com.zarnplus.companion.json"
     DESTINATION "${CMAKE_INSTALL_PREFIX}/lib/mozilla/native-messaging-hosts")
foreach(zarn_folder chromium opt/chrome opt/edge)
    file(INSTALL "${zarn_companion_staging}/chromium/com.zarnplus.companion.json"
         DESTINATION "${zarn_etc}/${zarn_folder}/native-messaging-hosts")
endforeach()

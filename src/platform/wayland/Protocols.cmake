# The compositor protocols of a Wayland session, made into C by wayland-scanner from the definitions
# Debian ships: the core and xdg ones (wayland-protocols) and wlroots' layer shell, data control and
# virtual pointer (the wlr-protocols folder of librust-wayland-protocols-dev). Nothing is fetched.
enable_language(C)
find_program(ZARN_WAYLAND_SCANNER wayland-scanner REQUIRED)
pkg_check_modules(WAYLAND REQUIRED IMPORTED_TARGET GLOBAL wayland-client xkbcommon)
pkg_get_variable(zarn_wayland_protocols_dir wayland-protocols pkgdatadir)
file(GLOB zarn_wlr_protocol_dirs LIST_DIRECTORIES true /usr/share/cargo/registry/wayland-protocols-*/wlr-protocols/unstable)
list(SORT zarn_wlr_protocol_dirs COMPARE NATURAL)
list(POP_BACK zarn_wlr_protocol_dirs zarn_wlr_protocols_dir)
if(NOT zarn_wayland_protocols_dir OR NOT zarn_wlr_protocols_dir)
    message(FATAL_ERROR "the Wayland protocol definitions are missing: install wayland-protocols and librust-wayland-protocols-dev")
endif()

set(zarn_wayland_protocol_files
    ${zarn_wayland_protocols_dir}/stable/xdg-shell/xdg-shell.xml
    ${zarn_wayland_protocols_dir}/unstable/relative-pointer/relative-pointer-unstable-v1.xml
    ${zarn_wlr_protocols_dir}/wlr-layer-shell-unstable-v1.xml
    ${zarn_wlr_protocols_dir}/wlr-data-control-unstable-v1.xml
    ${zarn_wlr_protocols_dir}/wlr-virtual-pointer-unstable-v1.xml)
set(zarn_wayland_generated)
set(zarn_wayland_folder ${CMAKE_CURRENT_BINARY_DIR}/wayland-protocols)
foreach(xml IN LISTS zarn_wayland_protocol_files)
    get_filename_component(name ${xml} NAME_WE)
    add_custom_command(
        OUTPUT ${zarn_wayland_folder}/${name}-client-protocol.h ${zarn_wayland_folder}/${name}-protocol.c
        COMMAND ${CMAKE_COMMAND} -E make_directory ${zarn_wayland_folder}
        COMMAND ${ZARN_WAYLAND_SCANNER} client-header ${xml} ${zarn_wayland_folder}/${name}-client-protocol.h
        COMMAND ${ZARN_WAYLAND_SCANNER} private-code ${xml} ${zarn_wayland_folder}/${name}-protocol.c
        DEPENDS ${xml}
        VERBATIM)
    list(APPEND zarn_wayland_generated ${zarn_wayland_folder}/${name}-client-protocol.h ${zarn_wayland_folder}/${name}-protocol.c)
endforeach()
add_library(zarn_wayland_protocols STATIC ${zarn_wayland_generated})
target_include_directories(zarn_wayland_protocols PUBLIC ${zarn_wayland_folder})
target_link_libraries(zarn_wayland_protocols PUBLIC PkgConfig::WAYLAND)
set_target_properties(zarn_wayland_protocols PROPERTIES POSITION_INDEPENDENT_CODE ON)

# Helpers shared by the areas' CMakeLists.

# zarn_area(<folder>): adds an area once it has a CMakeLists of its own. ZARN_SKIP_AREAS (a list of
# folder names, such as "panel;home") leaves areas out of a work-in-progress build.
function(zarn_area folder)
    get_filename_component(name ${folder} NAME)
    if(name IN_LIST ZARN_SKIP_AREAS)
        return()
    endif()
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/CMakeLists.txt)
        add_subdirectory(${folder})
    endif()
endfunction()

# zarn_add_library(<target> URI <Zarn.Area> [SOURCES ...] [QML_FILES ...] [RESOURCES ...] [LIBRARIES ...])
# One static library with its QML module; headers are included from src/ ("platform/Clock.h").
function(zarn_add_library target)
    cmake_parse_arguments(A "" "URI" "SOURCES;QML_FILES;RESOURCES;LIBRARIES;IMPORTS" ${ARGN})
    qt_add_library(${target} STATIC)
    # QML tooling expects a module's build output in a folder named after its URI.
    string(REPLACE "." "/" uri_path ${A_URI})
    qt_add_qml_module(${target}
        URI ${A_URI}
        VERSION 1.0
        OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/qml/${uri_path}
        RESOURCE_PREFIX /qt/qml
        SOURCES ${A_SOURCES}
        QML_FILES ${A_QML_FILES}
        RESOURCES ${A_RESOURCES}
        IMPORTS ${A_IMPORTS})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC ${A_LIBRARIES})
    target_precompile_headers(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch.h)
    set_target_properties(${target} PROPERTIES ZARN_URI ${A_URI})
    set_property(GLOBAL APPEND PROPERTY ZARN_AREAS ${target})
endfunction()

# zarn_link_qml_modules(<executable> <library>...): links the libraries and their QML plugins and
# imports the plugins, as static QML modules need.
function(zarn_link_qml_modules target)
    set(imports "// Generated: imports the static QML plugins of ${target}.\n#include <QtQml/qqmlextensionplugin.h>\n")
    foreach(lib IN LISTS ARGN)
        get_target_property(uri ${lib} ZARN_URI)
        string(REPLACE "." "_" plugin_class "${uri}")
        string(APPEND imports "Q_IMPORT_QML_PLUGIN(${plugin_class}Plugin)\n")
        target_link_libraries(${target} PRIVATE ${lib} ${lib}plugin)
    endforeach()
    set(file ${CMAKE_CURRENT_BINARY_DIR}/${target}_qml_plugins.cpp)
    file(CONFIGURE OUTPUT ${file} CONTENT "${imports}")
    target_sources(${target} PRIVATE ${file})
endfunction()

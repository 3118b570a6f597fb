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

# The areas' precompiled header, made once and used by every area: each area made its own copy of
# the same header, some twenty seconds of a fresh build each. The areas' own options (the unity
# batches' warning) are given here too, so that every area may use it.
add_library(zarn_pch OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
target_link_libraries(zarn_pch PRIVATE Qt6::Core Qt6::Qml)
target_precompile_headers(zarn_pch PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch.h)
set_target_properties(zarn_pch PROPERTIES AUTOMOC OFF)
# GCC's own warning, which clang does not know.
if(ZARN_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(zarn_pch PRIVATE -Wno-subobject-linkage)
endif()

# zarn_add_library(<target> URI <Zarn.Area> [OWN_PRECOMPILED_HEADER] [SOURCES ...] [QML_FILES ...]
#                  [RESOURCES ...] [LIBRARIES ...])
# One static library with its QML module; headers are included from src/ ("platform/Clock.h"). An
# area whose own flags or definitions differ from the others' in a way the precompiled header sees
# makes its own (OWN_PRECOMPILED_HEADER); the compiler says so ("not used because").
function(zarn_add_library target)
    cmake_parse_arguments(A "OWN_PRECOMPILED_HEADER" "URI" "SOURCES;QML_FILES;RESOURCES;LIBRARIES;IMPORTS" ${ARGN})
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
    if(A_OWN_PRECOMPILED_HEADER)
        target_precompile_headers(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch.h)
    else()
        target_precompile_headers(${target} REUSE_FROM zarn_pch)
    endif()
    # Compiled in batches of a few files, an area's sources share one pass over the Qt templates
    # they all instantiate: a fresh build takes a fraction of the time on two cores.
    if(ZARN_UNITY_BUILD)
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
        # Included into a batch, a source counts as a header to GCC, which then warns about each
        # coroutine frame that holds a file-local logging category.
        if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
            target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
        endif()
    endif()
    set_target_properties(${target} PROPERTIES ZARN_URI ${A_URI})
    set_property(GLOBAL APPEND PROPERTY ZARN_AREAS ${target})

    # The views' scripts run in the engine's interpreter (ui/QmlScripts.h), which never calls code
    # compiled ahead of time to C++: the QML compiler writes byte code only. The C++ it would write
    # took most of an area's compile time and a quarter of the executable's code.
    set_target_properties(${target} PROPERTIES QT_QMLCACHEGEN_ARGUMENTS --only-bytecode)

    # The module's generated sources (the plugin, its import, the loader of the compiled QML) each
    # spent two to five seconds on the Qt headers alone: they share the areas' precompiled header.
    # The import object comes with the plugin to every program that links it.
    foreach(generated IN ITEMS ${target}plugin ${target}plugin_init ${target}_qmlcache)
        if(TARGET ${generated})
            target_link_libraries(${generated} PRIVATE Qt6::Qml)
            target_precompile_headers(${generated} REUSE_FROM zarn_pch)
        endif()
    endforeach()
endfunction()

# zarn_link_qml_modules(<executable> <library>...): links the libraries and their static QML plugins,
# which bring their imports, as static QML modules need.
function(zarn_link_qml_modules target)
    foreach(lib IN LISTS ARGN)
        target_link_libraries(${target} PRIVATE ${lib} ${lib}plugin)
    endforeach()
endfunction()

# zarn_lay_out_for_launch(<executable>): the code and the compiled QML that launch, the first reveal
# and the page tour use (cmake/startup-order.txt, in that order) go first and together, and the
# compiled QML and resources apart from the small constants (cmake/launch-layout.ld). Scattered over
# the whole executable, they made the kernel map nearly all of it, a few pages around everything
# read; together, only their own pages. bench/startup/record-startup-order.sh writes the list again:
# what is missing from it is only laid out after, and a name that no longer exists is passed over.
function(zarn_lay_out_for_launch target)
    if(NOT ZARN_HAS_LLD)
        return()
    endif()
    set(order ${PROJECT_SOURCE_DIR}/cmake/startup-order.txt)
    set(layout ${PROJECT_SOURCE_DIR}/cmake/launch-layout.ld)
    target_link_options(${target} PRIVATE LINKER:--symbol-ordering-file=${order} LINKER:--no-warn-symbol-ordering
                        LINKER:-T,${layout})
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${order} ${layout})
endfunction()

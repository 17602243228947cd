# SPDX-License-Identifier: GPL-3.0-or-later
# How every Windows target is built: Unicode, one self-contained .exe that needs only Windows' own
# DLLs, the same bytes from every build directory, and run under Wine by CTest.
enable_language(RC)

add_compile_definitions(UNICODE _UNICODE)
# No build-machine path in the objects: __FILE__ and the debug information name the source by its
# place in the tree.
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=
    -ffile-prefix-map=${PROJECT_BINARY_DIR}/=)
# The C++ runtime, libgcc and winpthread linked in, so that no MinGW DLL has to travel with the
# program; no link time in the PE header; no symbol table in the release build.
add_link_options(-static -static-libgcc -static-libstdc++ -Wl,--no-insert-timestamp
    $<$<CONFIG:Release>:-s>)
# Archives without time stamps, owners or modes.
set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcD <TARGET> <LINK_FLAGS> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_APPEND "<CMAKE_AR> qD <TARGET> <LINK_FLAGS> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_FINISH "<CMAKE_RANLIB> -D <TARGET>")

# CTest runs each Windows program under Wine, in a Wine prefix and on an Xvfb of its own, copied
# from a prefix that the build makes once (tests/wine).
set(AMPACITY_WINE_TEMPLATE ${PROJECT_BINARY_DIR}/wine/template)
set(CMAKE_CROSSCOMPILING_EMULATOR
    ${PROJECT_SOURCE_DIR}/tests/wine/on_wine.sh ${AMPACITY_WINE_TEMPLATE})

# A Windows program of ours: a window (no console), entered at wWinMain, with the resources of
# packaging/windows: icon, version information and manifest.
function(ampacity_windows_program target)
    set(resources ${PROJECT_SOURCE_DIR}/packaging/windows)
    set(generated ${PROJECT_BINARY_DIR}/packaging/windows)
    set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE ON)
    target_link_options(${target} PRIVATE -municode)
    target_sources(${target} PRIVATE ${resources}/ampacity.rc)
    target_include_directories(${target} PRIVATE ${resources} ${generated})
    # What the resource script names besides #include, which CMake does not see.
    set_property(SOURCE ${resources}/ampacity.rc APPEND PROPERTY OBJECT_DEPENDS
        ${resources}/ampacity.manifest ${generated}/ampacity.ico)
    add_dependencies(${target} windows_icon)
endfunction()

# Where `cmake --install` puts things, and the functions that give each target its install
# rule. The installed tree runs from any prefix: programs find the libraries, plugins and data
# relative to their own folder (an RPATH of $ORIGIN/..., the plugin folder of VPlugins and the
# data folder of VCore), so nothing of it is an absolute path.
#
# The parts of an installation, which the Debian packages are made of (cmake/Packaging.cmake):
#   client       corvaneclient and the module it loads
#   frameworks   the frameworks that both the client and the shell link
#   shell        the window's library with the frameworks only it uses, its data, the example
#                shell and its plugins
#   development  the headers, the unversioned library links and the CMake package
#                VelmoraPrivate for plugins built elsewhere
# Every install rule names one of them.
set(CORVANE_INSTALL_COMPONENTS client frameworks shell development)

# Qt's plugin folder below the prefix, as Qt itself is installed (lib/<triplet>/qt6/plugins on
# Debian): installed under the prefix /usr, the plugins are where every Qt program looks.
set(CORVANE_INSTALL_PLUGINDIR "${QT6_INSTALL_PLUGINS}" CACHE STRING
    "The folder below the prefix that Qt plugins are installed to")
# The modules that programs load by path when they first need them (see vmodule.h): shared
# objects of the suite's own, in a folder of its own, as no other program links them.
set(CORVANE_INSTALL_MODULEDIR "${CMAKE_INSTALL_LIBDIR}/corvane")
set(CORVANE_INSTALL_CMAKEDIR "${CMAKE_INSTALL_LIBDIR}/cmake/VelmoraPrivate")
set(CORVANE_INSTALL_EXPORT VelmoraPrivateTargets)

# corvane_relative_install_path(<out> <from> <to>)
#
# Sets <out> to the path of the folder <to> relative to the folder <from>, both below the
# prefix ("bin" and "lib" give "../lib").
function(corvane_relative_install_path out from to)
    # Any absolute folder stands for the prefix: only the part below it counts.
    file(RELATIVE_PATH relative "/prefix/${from}" "/prefix/${to}")
    string(REGEX REPLACE "/$" "" relative "${relative}")
    if(relative STREQUAL "")
        set(relative ".")
    endif()
    set(${out} "${relative}" PARENT_SCOPE)
endfunction()

# corvane_install_binaries(<target>... DESTINATION <folder> COMPONENT <component> [EXPORT])
#
# Installs the programs, libraries or plugins to <folder> below the prefix, with an RPATH that
# finds the installed libraries from there. With EXPORT they join the exported targets of
# the CMake package, and a library's unversioned link goes to the development files.
function(corvane_install_binaries)
    cmake_parse_arguments(PARSE_ARGV 0 ARG "EXPORT" "DESTINATION;COMPONENT" "")
    corvane_relative_install_path(toLibraries "${ARG_DESTINATION}" "${CMAKE_INSTALL_LIBDIR}")
    set(rpath "$ORIGIN/${toLibraries}")
    if(toLibraries STREQUAL ".")
        set(rpath "$ORIGIN")
    endif()
    set_target_properties(${ARG_UNPARSED_ARGUMENTS} PROPERTIES INSTALL_RPATH "${rpath}")
    # Only what plugins built elsewhere link needs a link without version to link with.
    set(export)
    set(namelink NAMELINK_SKIP)
    if(ARG_EXPORT)
        set(export EXPORT ${CORVANE_INSTALL_EXPORT})
        set(namelink NAMELINK_COMPONENT development)
    endif()
    install(TARGETS ${ARG_UNPARSED_ARGUMENTS} ${export}
        RUNTIME DESTINATION ${ARG_DESTINATION} COMPONENT ${ARG_COMPONENT}
        LIBRARY DESTINATION ${ARG_DESTINATION} COMPONENT ${ARG_COMPONENT} ${namelink})
endfunction()

# corvane_install_library(<target> COMPONENT <component> [HEADERS <header>...])
#
# Installs the shared library <target> to the library folder, with its public headers (the
# given ones, by default every header among its sources but the private "_p.h" ones) in a
# folder of its own below include/, named after the library's exported name, and makes it one
# of the CMake package's targets, VelmoraPrivate::<name>. Its users include the headers by
# their plain file names, as the build's own code does.
function(corvane_install_library target)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "COMPONENT" "HEADERS")
    corvane_install_binaries(${target} DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT ${ARG_COMPONENT} EXPORT)
    set(headers ${ARG_HEADERS})
    if(NOT headers)
        get_target_property(headers ${target} SOURCES)
        list(FILTER headers INCLUDE REGEX "\\.h$")
        list(FILTER headers EXCLUDE REGEX "_p\\.h$")
    endif()
    get_target_property(name ${target} EXPORT_NAME)
    if(NOT name)
        set(name ${target})
    endif()
    get_target_property(sourceDir ${target} SOURCE_DIR)
    list(TRANSFORM headers PREPEND "${sourceDir}/")
    install(FILES ${headers} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/${name} COMPONENT development)
    target_include_directories(${target} INTERFACE $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/${name}>)
    # The package's name for it in the build too, so that what links it (velmora_add_plugin,
    # say) reads the same in both.
    add_library(VelmoraPrivate::${name} ALIAS ${target})
endfunction()

# corvane_install_plugins(<target>... NAMESPACE <plugin namespace> COMPONENT <component>)
#
# Installs Qt plugins to <plugin namespace> of the installed plugin folder.
function(corvane_install_plugins)
    cmake_parse_arguments(PARSE_ARGV 0 ARG "" "NAMESPACE;COMPONENT" "")
    corvane_install_binaries(${ARG_UNPARSED_ARGUMENTS} DESTINATION ${CORVANE_INSTALL_PLUGINDIR}/${ARG_NAMESPACE} COMPONENT ${ARG_COMPONENT})
endfunction()

# The build's own share folder, laid out as the installed one: the build's programs, in bin/
# beside it, read their data from there as an installed program does (see vdatafolders.h).
set(CORVANE_BUILD_DATADIR ${CMAKE_BINARY_DIR}/share)

# corvane_ship_data(<target> COMPONENT <component> [BASE <folder>] [DESTINATION <folder>]
#                   FILES <file>...)
#
# Data that programs find through QStandardPaths, at <DESTINATION>/<the file's path below
# BASE> (BASE is the current source folder by default, DESTINATION the top of the data
# folder) in the build's share folder, copied there by the target <target> of the everyday
# build whenever a file changed, and in the installed one.
function(corvane_ship_data target)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "COMPONENT;BASE;DESTINATION" "FILES")
    set(base ${CMAKE_CURRENT_SOURCE_DIR})
    if(ARG_BASE)
        cmake_path(ABSOLUTE_PATH ARG_BASE BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} OUTPUT_VARIABLE base)
    endif()
    set(copies)
    foreach(file IN LISTS ARG_FILES)
        cmake_path(ABSOLUTE_PATH file BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} OUTPUT_VARIABLE source)
        file(RELATIVE_PATH relative ${base} ${source})
        cmake_path(GET relative PARENT_PATH folder)
        set(destination "${ARG_DESTINATION}")
        cmake_path(APPEND destination "${folder}")
        set(copy "${CORVANE_BUILD_DATADIR}")
        cmake_path(APPEND copy "${ARG_DESTINATION}" "${relative}")
        add_custom_command(OUTPUT ${copy}
            COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy}
            DEPENDS ${source}
            VERBATIM)
        list(APPEND copies ${copy})
        install(FILES ${source} DESTINATION ${CMAKE_INSTALL_DATADIR}/${destination} COMPONENT ${ARG_COMPONENT})
    endforeach()
    add_custom_target(${target} ALL DEPENDS ${copies})
endfunction()

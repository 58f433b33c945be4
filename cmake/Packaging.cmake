# Debian packages of the installation's parts (see cmake/Installation.cmake), made by CPack
# from the build (scripts/dev package puts them into build/):
#
#   corvaneclient            the command-line client
#   libcorvane-frameworks24  the frameworks both programs link (jobs, translation, configuration)
#   velmora                  the window's library with the frameworks only it uses, its data,
#                            the example shell and its plugins
#   libvelmoraprivate-dev    headers, library links and the CMake package for plugin authors
#
# Their dependencies on other packages come from dpkg-shlibdeps; those among them from the
# components' own dependencies, at the same version.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME corvane-suite)
set(CPACK_PACKAGE_VENDOR "The Corvane developers")
set(CPACK_PACKAGE_CONTACT "The Corvane developers <corvane@zuq.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://apps.zuq.org/corvane/")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL ${CORVANE_INSTALL_COMPONENTS})

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The project's own libraries, which belong to no installed package: dpkg-shlibdeps reads their
# symbols here and leaves the dependency to the components' own.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_LIBRARY_OUTPUT_DIRECTORY})
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
# Programs built against a version need the libraries of that version or a later one.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")

# Lines of descriptions stay below 80 characters, as Debian's tools show them.
set(corvaneSuiteDescription
    "Corvane is the storage service of a personal-information-management suite:
it keeps collections of mails, contacts, contact groups and other items, tags
and agents.")

set(CPACK_DEBIAN_CLIENT_PACKAGE_NAME corvaneclient)
set(CPACK_DEBIAN_CLIENT_PACKAGE_SECTION utils)
set(CPACK_COMPONENT_CLIENT_DEPENDS frameworks)
# Qt's SQL drivers are plugins, which dpkg-shlibdeps does not see: the embedded store needs
# SQLite's, a store on a PostgreSQL server PostgreSQL's.
set(CPACK_DEBIAN_CLIENT_PACKAGE_DEPENDS libqt6sql6-sqlite)
set(CPACK_DEBIAN_CLIENT_PACKAGE_RECOMMENDS libqt6sql6-psql)
set(CPACK_COMPONENT_CLIENT_DESCRIPTION "command-line client of the Corvane PIM storage service
${corvaneSuiteDescription}
This package holds corvaneclient, which browses, edits, dumps, exports and
imports the store's collections and items one command at a time or in an
interactive shell, and keeps collection IDs, attributes and tags across a
rebuilt store.")

set(CPACK_DEBIAN_FRAMEWORKS_PACKAGE_NAME libcorvane-frameworks${PROJECT_VERSION_MAJOR})
set(CPACK_DEBIAN_FRAMEWORKS_PACKAGE_SECTION libs)
set(CPACK_COMPONENT_FRAMEWORKS_DESCRIPTION "application frameworks of the Corvane PIM suite
${corvaneSuiteDescription}
This package holds the frameworks that the suite's programs share:
asynchronous jobs, about data, translation and configuration files.")

set(CPACK_DEBIAN_SHELL_PACKAGE_NAME velmora)
set(CPACK_DEBIAN_SHELL_PACKAGE_SECTION x11)
set(CPACK_COMPONENT_SHELL_DEPENDS frameworks)
# The icons are SVG files, which Qt draws through a plugin; without a desktop of its own the
# shell takes its other icons from Adwaita.
set(CPACK_DEBIAN_SHELL_PACKAGE_DEPENDS libqt6svg6)
set(CPACK_DEBIAN_SHELL_PACKAGE_RECOMMENDS adwaita-icon-theme)
set(CPACK_COMPONENT_SHELL_DESCRIPTION "desktop shell of the Corvane PIM suite
${corvaneSuiteDescription}
This package holds Velmora, which shows the suite's applications as plugins
in one window, with example plugins (notes, tasks, a summary and quick
notes), its colour schemes, page theme and handbook, and the library holding
the window, velmoraprivate.")

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libvelmoraprivate-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_COMPONENT_DEVELOPMENT_DEPENDS shell frameworks)
# The exported targets name Qt's CMake targets.
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS qt6-base-dev)
set(CPACK_COMPONENT_DEVELOPMENT_DESCRIPTION "development files for plugins of the Velmora shell
${corvaneSuiteDescription}
This package holds the headers of the window's library and of the frameworks
a plugin builds on, and the CMake package VelmoraPrivate:
find_package(VelmoraPrivate) gives their targets and velmora_add_plugin(),
which builds a plugin the shell loads.")

# The packages with libraries on the linker's path have the linker's cache updated by dpkg's
# ldconfig trigger, as Debian asks.
set(CPACK_DEBIAN_FRAMEWORKS_PACKAGE_CONTROL_EXTRA ${CMAKE_SOURCE_DIR}/packaging/triggers)
set(CPACK_DEBIAN_SHELL_PACKAGE_CONTROL_EXTRA ${CMAKE_SOURCE_DIR}/packaging/triggers)

# Each package's licence, and the changelog Debian asks every package for: one entry, of the
# version built, dated by the last commit of the sources (by the configuration's time outside
# a git checkout).
find_package(Git QUIET)
set(date "")
if(GIT_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${CMAKE_SOURCE_DIR} log -1 --format=%cD
                    OUTPUT_VARIABLE date OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
if(NOT date)
    string(TIMESTAMP date "%a, %d %b %Y %H:%M:%S +0000" UTC)
endif()
set(maintainer ${CPACK_PACKAGE_CONTACT})
foreach(component IN LISTS CPACK_COMPONENTS_ALL)
    string(TOUPPER ${component} upper)
    set(package ${CPACK_DEBIAN_${upper}_PACKAGE_NAME})
    set(documentation ${CMAKE_BINARY_DIR}/packaging/${package})
    configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.in ${documentation}/changelog @ONLY)
    execute_process(COMMAND gzip -9 --no-name --force --keep ${documentation}/changelog COMMAND_ERROR_IS_FATAL ANY)
    install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${documentation}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component})
endforeach()

include(CPack)

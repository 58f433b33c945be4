# The CMake package VelmoraPrivate for suite plugins built outside this project: the targets
# that corvane_install_library() exported, the function velmora_add_plugin(), and the Qt
# modules their interfaces name. Part of the development files.
include(CMakePackageConfigHelpers)

set(VELMORAPRIVATE_QT_COMPONENTS "Core DBus Gui Widgets Xml")
configure_package_config_file(cmake/VelmoraPrivateConfig.cmake.in
    ${CMAKE_BINARY_DIR}/cmake/VelmoraPrivateConfig.cmake
    INSTALL_DESTINATION ${CORVANE_INSTALL_CMAKEDIR})
# A plugin must be built against the major version it is loaded with: the sonames carry it.
write_basic_package_version_file(${CMAKE_BINARY_DIR}/cmake/VelmoraPrivateConfigVersion.cmake
    COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/cmake/VelmoraPrivateConfig.cmake ${CMAKE_BINARY_DIR}/cmake/VelmoraPrivateConfigVersion.cmake
    DESTINATION ${CORVANE_INSTALL_CMAKEDIR} COMPONENT development)
install(EXPORT ${CORVANE_INSTALL_EXPORT} NAMESPACE VelmoraPrivate:: FILE VelmoraPrivateTargets.cmake
    DESTINATION ${CORVANE_INSTALL_CMAKEDIR} COMPONENT development)

# velmora_add_plugin(<target> SOURCES <file>... [OUTPUT_DIRECTORY <dir>])
#
# Builds a suite plugin: a module library whose sources declare their factory with
# VELMORA_PLUGIN_FACTORY. It links the plugin interface, VelmoraPrivate::VelmoraInterface,
# which is shared, so the plugin uses the same interface classes as any host that loads it.
# The shell finds it in "pim6/velmora" below one of Qt's library paths; a plugin built
# against the CMake package VelmoraPrivate installs there with
#   install(TARGETS <target> LIBRARY DESTINATION ${VelmoraPrivate_PLUGIN_INSTALL_DIR})
function(velmora_add_plugin target)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "OUTPUT_DIRECTORY" "SOURCES")
    add_library(${target} MODULE ${ARG_SOURCES})
    target_link_libraries(${target} PRIVATE VelmoraPrivate::VelmoraInterface)
    # The factory's class (and its Q_OBJECT) comes out of the macro, which automoc has to
    # know to run moc on the file.
    set_property(TARGET ${target} APPEND PROPERTY AUTOMOC_MACRO_NAMES VELMORA_PLUGIN_FACTORY)
    # Nor does automoc see the metadata file named in the macro: this makes an edited
    # metadata file run moc again, as it does for Q_PLUGIN_METADATA itself.
    set_property(TARGET ${target} APPEND PROPERTY AUTOMOC_DEPEND_FILTERS
        "VELMORA_PLUGIN_FACTORY" "VELMORA_PLUGIN_FACTORY[ \t]*\\([^,]*,[ \t]*\"([^\"]+)\"")
    set_target_properties(${target} PROPERTIES PREFIX "" AUTOMOC ON)
    if(ARG_OUTPUT_DIRECTORY)
        set_target_properties(${target} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${ARG_OUTPUT_DIRECTORY})
    endif()
endfunction()

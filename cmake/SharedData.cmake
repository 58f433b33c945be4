# The data that programs ship in share/ (see platform/frameworks/core/vdatafolders.h): made
# at build time in the build tree's share/, laid out as installed under
# ${CMAKE_INSTALL_DATADIR}, so that the build tree's programs and tests see what an installed
# system has.

# corvane_add_shared_data(<target> <source> <folder> [RENAME <name>])
#
# Copies the file <source> into share/<folder>/ of the build tree (as <name>, when given) by
# the target <target>, built by default, and installs it into ${CMAKE_INSTALL_DATADIR}/<folder>.
function(corvane_add_shared_data target source folder)
    cmake_parse_arguments(PARSE_ARGV 3 ARG "" "RENAME" "")
    get_filename_component(name ${source} NAME)
    if(ARG_RENAME)
        set(name ${ARG_RENAME})
    endif()
    get_filename_component(source ${source} ABSOLUTE)
    set(built ${CMAKE_BINARY_DIR}/share/${folder}/${name})
    add_custom_command(OUTPUT ${built}
        COMMAND ${CMAKE_COMMAND} -E copy ${source} ${built}
        DEPENDS ${source}
        VERBATIM)
    add_custom_target(${target} ALL DEPENDS ${built})
    install(FILES ${source} DESTINATION ${CMAKE_INSTALL_DATADIR}/${folder} RENAME ${name})
endfunction()

# corvane_add_manual_page(<target> <name>)
#
# Writes the manual page <name>.1 into the build tree's share/man/man1/, as it is installed,
# with what the program <target> prints for its hidden option --manual-page once it is built,
# and installs it. The program runs as on a fresh machine (see WriteProgramOutput.cmake), so
# that the page is the same whoever builds it.
function(corvane_add_manual_page target name)
    set(page ${CMAKE_BINARY_DIR}/share/man/man1/${name}.1)
    add_custom_command(OUTPUT ${page}
        COMMAND ${CMAKE_COMMAND} -DOUTPUT=${page} -DHOME=${CMAKE_CURRENT_BINARY_DIR}/${name}-manual-page-home
            -P ${PROJECT_SOURCE_DIR}/cmake/WriteProgramOutput.cmake $<TARGET_FILE:${target}> --manual-page
        DEPENDS ${target} ${PROJECT_SOURCE_DIR}/cmake/WriteProgramOutput.cmake
        COMMENT "Writing the manual page ${name}(1)"
        VERBATIM)
    add_custom_target(${name}_manual_page ALL DEPENDS ${page})
    install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()

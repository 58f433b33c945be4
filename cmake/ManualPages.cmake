# The programs' manual pages, made at build time in the build tree's share/ as other shipped
# data is (corvane_ship_data() in Installation.cmake).

# corvane_add_manual_page(<target> <name> COMPONENT <component>)
#
# Writes the manual page <name>.1 into the build tree's share/man/man1/, as it is installed,
# with what the program <target> prints for its hidden option --manual-page once it is built,
# and installs it with <component>. The program runs as on a fresh machine (see
# WriteProgramOutput.cmake), so that the page is the same whoever builds it.
find_program(CORVANE_GZIP gzip REQUIRED)

function(corvane_add_manual_page target name)
    cmake_parse_arguments(PARSE_ARGV 2 ARG "" "COMPONENT" "")
    set(page ${CORVANE_BUILD_DATADIR}/man/man1/${name}.1)
    add_custom_command(OUTPUT ${page}
        COMMAND ${CMAKE_COMMAND} -DOUTPUT=${page} -DHOME=${CMAKE_CURRENT_BINARY_DIR}/${name}-manual-page-home
            -P ${PROJECT_SOURCE_DIR}/cmake/WriteProgramOutput.cmake $<TARGET_FILE:${target}> --manual-page
        DEPENDS ${target} ${PROJECT_SOURCE_DIR}/cmake/WriteProgramOutput.cmake
        COMMENT "Writing the manual page ${name}(1)"
        VERBATIM)
    # Installed compressed, as man reads them and Debian's policy wants them; -n leaves the
    # time out, so that every build compresses alike.
    set(compressed ${CMAKE_CURRENT_BINARY_DIR}/${name}.1.gz)
    add_custom_command(OUTPUT ${compressed}
        COMMAND ${CMAKE_COMMAND} -E copy ${page} ${CMAKE_CURRENT_BINARY_DIR}/${name}.1
        COMMAND ${CORVANE_GZIP} -9 -n -f ${CMAKE_CURRENT_BINARY_DIR}/${name}.1
        DEPENDS ${page}
        VERBATIM)
    add_custom_target(${name}_manual_page ALL DEPENDS ${page} ${compressed})
    install(FILES ${compressed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT ${ARG_COMPONENT})
endfunction()

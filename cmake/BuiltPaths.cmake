# corvane_target_built_paths(<target> <PRIVATE|PUBLIC> [BASE <folder>] <MACRO> <path>...)
#
# Passes each path (of the build or the sources; generator expressions such as
# $<TARGET_FILE:...> allowed) to <target>'s code as the string macro <MACRO>, relative to the
# folder its programs are built into: ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}, or BASE. The code turns
# it back into a path with builtPath() of tests/builtpath.h. Absolute paths compiled into a
# file would make it differ from clone to clone, so that no clone could reuse what another
# compiled.
function(corvane_target_built_paths target visibility)
    cmake_parse_arguments(PARSE_ARGV 2 ARG "" "BASE" "")
    set(base ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
    if(ARG_BASE)
        set(base ${ARG_BASE})
    endif()
    set(pairs ${ARG_UNPARSED_ARGUMENTS})
    while(pairs)
        list(POP_FRONT pairs macro path)
        target_compile_definitions(${target} ${visibility} "${macro}=\"$<PATH:RELATIVE_PATH,${path},${base}>\"")
    endwhile()
endfunction()

# cmake -DOUTPUT=<file> -DHOME=<folder> -P WriteProgramOutput.cmake <program> [<argument>...]
#
# Writes what <program> prints on standard output to <file>, for files that the build makes
# with programs it has built (manual pages, say). The program runs as on a fresh machine: in
# the untranslated language, with HOME and the XDG folders in the empty <folder>, so that
# nothing of the builder's own settings gets into the file. A program that fails fails the
# build and leaves no file behind.
set(command)
set(index 0)
set(scriptSeen FALSE)
while(index LESS CMAKE_ARGC)
    if(scriptSeen)
        list(APPEND command "${CMAKE_ARGV${index}}")
    elseif(CMAKE_ARGV${index} MATCHES "WriteProgramOutput\\.cmake$")
        set(scriptSeen TRUE)
    endif()
    math(EXPR index "${index} + 1")
endwhile()
if(NOT command OR NOT OUTPUT OR NOT HOME)
    message(FATAL_ERROR "usage: cmake -DOUTPUT=<file> -DHOME=<folder> -P WriteProgramOutput.cmake <program> [<argument>...]")
endif()

file(REMOVE_RECURSE "${HOME}")
file(MAKE_DIRECTORY "${HOME}")
get_filename_component(folder "${OUTPUT}" DIRECTORY)
file(MAKE_DIRECTORY "${folder}")
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=LANGUAGE LC_ALL=C.UTF-8 LANG=C.UTF-8 HOME=${HOME}
        XDG_CONFIG_HOME=${HOME}/config XDG_DATA_HOME=${HOME}/data XDG_STATE_HOME=${HOME}/state
        XDG_CACHE_HOME=${HOME}/cache XDG_RUNTIME_DIR=${HOME} QT_QPA_PLATFORM=offscreen
        ${command}
    OUTPUT_FILE "${OUTPUT}.new"
    RESULT_VARIABLE status)
file(REMOVE_RECURSE "${HOME}")
if(NOT status EQUAL 0)
    file(REMOVE "${OUTPUT}.new")
    message(FATAL_ERROR "${command} failed: ${status}")
endif()
file(RENAME "${OUTPUT}.new" "${OUTPUT}")

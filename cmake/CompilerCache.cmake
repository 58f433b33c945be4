# Compiles through ccache when it is installed, so that a rebuild after a clean, a second build
# folder and a second clone of the same sources (as CI makes) reuse the objects compiled before.
#
# Paths below the checkout are rewritten relative to the build folder (base_dir) and the
# compiler's working folder is left out of the hash, so that clones in other folders share
# the cache; debug information then names the folders of the clone that filled the cache.
# Precompiled headers need the pch_defines and time_macros sloppiness, and the mtime/ctime
# ones because a precompiled header is made moments before the files that use it. The cache
# lives where ccache keeps it by default (~/.cache/ccache) and is bounded in size.

option(CORVANE_COMPILER_CACHE "Compile through ccache when it is installed" ON)
set(CORVANE_COMPILER_CACHE_SIZE "6G" CACHE STRING "The largest size of the compiler cache")

find_program(CORVANE_CCACHE_PROGRAM ccache)
if(CORVANE_COMPILER_CACHE AND CORVANE_CCACHE_PROGRAM AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
    set(CMAKE_CXX_COMPILER_LAUNCHER
        ${CMAKE_COMMAND} -E env
        CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}
        CCACHE_NOHASHDIR=true
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
        CCACHE_MAXSIZE=${CORVANE_COMPILER_CACHE_SIZE}
        ${CORVANE_CCACHE_PROGRAM})
endif()

# corvane_precompile_qt_headers()
#
# Called once every target of the build exists. Gives each C++ target that uses Qt the Qt
# headers that nearly every file includes, precompiled: once per kind of target, not once per
# target, since most test programs are a single file. Targets are of one kind when a header
# precompiled for one is valid for the other: the same compile options of their own, and the
# same Qt modules among Gui, Network, Widgets and Test (their macros change what Qt's headers
# declare). Each kind has a target of its own that only makes the precompiled header, which
# the others reuse; a kind of fewer than eight files goes without.
#
# Nothing happens when CMAKE_DISABLE_PRECOMPILE_HEADERS is set (the fuzz build does, as clang
# refuses a header precompiled with other macro definitions instead of reading it again).

set(corvaneCoreHeaders
    <QByteArray> <QCommandLineParser> <QCoreApplication> <QDateTime> <QDir> <QFile> <QFileInfo>
    <QHash> <QList> <QLocale> <QLoggingCategory> <QMap> <QObject> <QPointer> <QProcess>
    <QRegularExpression> <QSaveFile> <QSet> <QStandardPaths> <QString> <QStringList>
    <QTemporaryDir> <QTextStream> <QTimer> <QUrl> <QVariant>)
set(corvaneWidgetsHeaders
    <QAction> <QApplication> <QDialog> <QDialogButtonBox> <QHBoxLayout> <QIcon> <QLabel> <QMainWindow>
    <QMenu> <QMenuBar> <QMessageBox> <QPushButton> <QToolButton> <QVBoxLayout> <QWidget>)
set(corvaneTestHeaders <QSignalSpy> <QTest>)

# Sets <out> to the targets defined in <directory> and below it.
function(corvane_targets_below directory out)
    get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
    foreach(subdirectory IN LISTS subdirectories)
        corvane_targets_below(${subdirectory} below)
        list(APPEND targets ${below})
    endforeach()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Sets <out> to the targets whose usage requirements reach <target> (its own link libraries,
# then theirs as far as they pass them on), <target> included.
function(corvane_usage_closure target out)
    set(closure ${target})
    get_target_property(pending ${target} LINK_LIBRARIES)
    while(pending)
        list(POP_FRONT pending library)
        if(NOT TARGET "${library}" OR library IN_LIST closure)
            continue()
        endif()
        list(APPEND closure ${library})
        get_target_property(passedOn ${library} INTERFACE_LINK_LIBRARIES)
        if(passedOn)
            # $<LINK_ONLY:...> entries are linked but pass no usage requirements on.
            list(FILTER passedOn EXCLUDE REGEX "^\\$<")
            list(APPEND pending ${passedOn})
        endif()
    endwhile()
    set(${out} ${closure} PARENT_SCOPE)
endfunction()

# Sets <out> to true when AUTOMOC finds nothing to put in <target>'s mocs_compilation.cpp: none
# of its headers (those among its sources, and those beside its .cpp files under the same
# name) declares a class for moc. Files that include their own moc output (tests, mostly)
# leave it empty too. Such a file is compiled for nothing but the precompiled header it would
# load, which takes a second each time with debug information.
function(corvane_moc_compilation_is_empty target out)
    set(${out} FALSE PARENT_SCOPE)
    get_target_property(automoc ${target} AUTOMOC)
    if(NOT automoc)
        return()
    endif()
    get_target_property(sourceDir ${target} SOURCE_DIR)
    get_target_property(sources ${target} SOURCES)
    set(headers)
    foreach(source IN LISTS sources)
        if(source MATCHES "^\\$<")
            return()
        endif()
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${sourceDir} OUTPUT_VARIABLE path)
        if(path MATCHES "\\.(h|hh|hpp)$")
            list(APPEND headers ${path})
        elseif(path MATCHES "\\.cpp$")
            cmake_path(REMOVE_EXTENSION path LAST_ONLY OUTPUT_VARIABLE base)
            foreach(suffix .h .hh .hpp _p.h)
                if(EXISTS ${base}${suffix})
                    list(APPEND headers ${base}${suffix})
                endif()
            endforeach()
        endif()
    endforeach()
    foreach(header IN LISTS headers)
        if(NOT EXISTS ${header})
            return()
        endif()
        file(STRINGS ${header} declarations REGEX "Q_(OBJECT|GADGET|NAMESPACE)")
        if(declarations)
            return()
        endif()
    endforeach()
    set(${out} TRUE PARENT_SCOPE)
endfunction()

function(corvane_precompile_qt_headers)
    if(CMAKE_DISABLE_PRECOMPILE_HEADERS)
        return()
    endif()
    corvane_targets_below(${CMAKE_SOURCE_DIR} targets)
    # First the kind of each target, and how many files each kind compiles.
    set(kinds)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(NOT type MATCHES "^(EXECUTABLE|SHARED_LIBRARY|MODULE_LIBRARY|STATIC_LIBRARY|OBJECT_LIBRARY)$")
            continue()
        endif()
        corvane_usage_closure(${target} closure)
        if(NOT "Qt6::Core" IN_LIST closure)
            continue()
        endif()
        set(libraries Qt6::Core)
        set(headers ${corvaneCoreHeaders})
        if("Qt6::Gui" IN_LIST closure)
            list(APPEND libraries Qt6::Gui)
        endif()
        # Qt Network's macro is read by Qt Core's headers.
        if("Qt6::Network" IN_LIST closure)
            list(APPEND libraries Qt6::Network)
        endif()
        if("Qt6::Widgets" IN_LIST closure)
            list(APPEND libraries Qt6::Widgets)
            list(APPEND headers ${corvaneWidgetsHeaders})
        endif()
        if("Qt6::Test" IN_LIST closure)
            list(APPEND libraries Qt6::Test)
            list(APPEND headers ${corvaneTestHeaders})
        endif()
        get_target_property(options ${target} COMPILE_OPTIONS)
        if(NOT options)
            set(options)
        endif()
        string(SHA1 kind "${libraries}|${options}")
        string(SUBSTRING ${kind} 0 8 kind)
        if(NOT kind IN_LIST kinds)
            list(APPEND kinds ${kind})
            set(${kind}_libraries ${libraries})
            set(${kind}_headers ${headers})
            set(${kind}_options ${options})
            set(${kind}_targets)
            set(${kind}_files 0)
        endif()
        list(APPEND ${kind}_targets ${target})
        get_target_property(sources ${target} SOURCES)
        list(FILTER sources INCLUDE REGEX "\\.cpp$")
        list(LENGTH sources files)
        # Each target with moc'ed classes compiles one more file.
        math(EXPR ${kind}_files "${${kind}_files} + ${files} + 1")
    endforeach()
    # Then a precompiled header for each kind with enough files to earn the time it takes.
    foreach(kind IN LISTS kinds)
        if(${kind}_files LESS 8)
            continue()
        endif()
        set(holder corvane_pch_${kind})
        file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/pch/${holder}.cpp CONTENT "// Only makes the precompiled header.\n")
        add_library(${holder} OBJECT ${CMAKE_BINARY_DIR}/pch/${holder}.cpp)
        target_link_libraries(${holder} PRIVATE ${${kind}_libraries})
        set_target_properties(${holder} PROPERTIES COMPILE_OPTIONS "${${kind}_options}" POSITION_INDEPENDENT_CODE ON AUTOMOC OFF)
        target_precompile_headers(${holder} PRIVATE ${${kind}_headers})
        foreach(target IN LISTS ${kind}_targets)
            target_precompile_headers(${target} REUSE_FROM ${holder})
            corvane_moc_compilation_is_empty(${target} emptyMocCompilation)
            if(emptyMocCompilation)
                get_target_property(binaryDir ${target} BINARY_DIR)
                set_source_files_properties(${binaryDir}/${target}_autogen/mocs_compilation.cpp TARGET_DIRECTORY ${target}
                                            PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
            endif()
        endforeach()
    endforeach()
endfunction()

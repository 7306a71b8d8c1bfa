# Run by `cmake --install` (CMakeLists.txt beside sets the PEGULON_* variables): installs beside
# the program every DLL that it and the platform plugin load, and those that these load, found by
# file(GET_RUNTIME_DEPENDENCIES) in MinGW's objdump's reading of the imports; Windows' own DLLs
# stay out, and an import that is neither Windows' own nor found stops the install. Writes
# licenses/SOURCE.txt with the copyright files of the Debian packages the DLLs and Qt's German
# texts come from.
set(folder "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
string(REGEX REPLACE "([][+.*?()^$|\\])" "\\\\\\1" windows_own "${PEGULON_WINDOWS_OWN_DLLS}")
file(GET_RUNTIME_DEPENDENCIES
    EXECUTABLES "${folder}/pegulon.exe"
    MODULES "${folder}/platforms/qwindows.dll"
    DIRECTORIES "${PEGULON_DLL_NAMES}" "${PEGULON_WINDOWS_OWN_DLLS}"
    PRE_EXCLUDE_REGEXES "^api-ms-" "^ext-ms-"
    POST_EXCLUDE_REGEXES "^${windows_own}/"
    RESOLVED_DEPENDENCIES_VAR found
    UNRESOLVED_DEPENDENCIES_VAR missing
    CONFLICTING_DEPENDENCIES_PREFIX conflicting)
if(missing)
    list(JOIN missing ", " missing)
    message(FATAL_ERROR "The program or a DLL it loads imports ${missing}, which is neither "
                        "Windows' own nor in ${PEGULON_DLL_DIRS}")
endif()
if(conflicting_FILENAMES)
    message(FATAL_ERROR "Two DLLs of one name are imported: ${conflicting_FILENAMES}")
endif()

# The rule that installs Qt's plugin does not strip it as the program's rule strips the program.
if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND "${PEGULON_STRIP}" "${folder}/platforms/qwindows.dll"
        COMMAND_ERROR_IS_FATAL ANY)
endif()

# Debian packages whose files the folder ships: package -> the files.
function(note_package_of file)
    execute_process(COMMAND dpkg-query -S "${file}" OUTPUT_VARIABLE owner
        COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX REPLACE ":.*" "" package "${owner}")
    get_filename_component(name "${file}" NAME)
    set_property(GLOBAL APPEND PROPERTY "pegulon_files_of_${package}" "${name}")
    set_property(GLOBAL APPEND PROPERTY pegulon_packages "${package}")
endfunction()

foreach(link IN LISTS found)
    file(READ_SYMLINK "${link}" dll)
    file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}" TYPE SHARED_LIBRARY FILES "${dll}")
    get_filename_component(name "${dll}" NAME)
    if(CMAKE_INSTALL_DO_STRIP)
        execute_process(COMMAND "${PEGULON_STRIP}" "${folder}/${name}" COMMAND_ERROR_IS_FATAL ANY)
    endif()
    string(FIND "${dll}" "${PEGULON_QT_PREFIX}/" at)
    if(NOT at EQUAL 0)
        note_package_of("${dll}")
    endif()
endforeach()
note_package_of("${PEGULON_QT_DE_QM}")

execute_process(COMMAND sh -c ". /etc/os-release && echo \"$PRETTY_NAME\""
                OUTPUT_VARIABLE debian OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(text "Pegulon is licensed under the GNU General Public License version 3 (../LICENSE.txt).
Qt/ holds the licences of Qt and where its source comes from (Qt/SOURCE.txt).

The other files beside Pegulon come from these packages of ${debian}, with
their symbols stripped; each folder of a package's name holds its copyright file.
The source of each is in Debian's archive (apt-get source PACKAGE=VERSION).
")
get_property(packages GLOBAL PROPERTY pegulon_packages)
list(REMOVE_DUPLICATES packages)
list(SORT packages)
foreach(package IN LISTS packages)
    get_property(files GLOBAL PROPERTY "pegulon_files_of_${package}")
    list(SORT files)
    list(JOIN files ", " files)
    execute_process(COMMAND dpkg-query -W "-f=\${source:Package}=\${source:Version}" "${package}"
                    OUTPUT_VARIABLE source COMMAND_ERROR_IS_FATAL ANY)
    string(APPEND text "\n${package}: ${files}\n  source package ${source}\n")
    file(REAL_PATH "/usr/share/doc/${package}/copyright" copyright)
    file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/licenses/${package}" TYPE FILE
         FILES "${copyright}" RENAME copyright)
endforeach()
string(RANDOM LENGTH 8 scratch)
set(scratch "${PEGULON_SCRATCH}/source-txt-${scratch}")
file(WRITE "${scratch}/SOURCE.txt" "${text}")
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/licenses" TYPE FILE FILES "${scratch}/SOURCE.txt")
file(REMOVE_RECURSE "${scratch}")

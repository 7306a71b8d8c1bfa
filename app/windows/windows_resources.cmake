# The exe's icon, manifest and version record on Windows, and the same name, version and maker
# for the installer (platforms/windows/package/installer.nsi): the version from project(), the
# maker's texts as the status bar shows them, read from model/maker_texts.h, so that neither is
# written down twice.
enable_language(RC)

file(STRINGS ${PROJECT_SOURCE_DIR}/model/maker_texts.h maker_lines ENCODING UTF-8
     REGEX "Maker[A-Za-z]+ = \"")
foreach(line IN LISTS maker_lines)
    if(line MATCHES "Maker([A-Za-z]+) = \"([^\"\\\\]*)\";")
        string(TOUPPER "${CMAKE_MATCH_1}" key)
        set(PEGULON_MAKER_${key} "${CMAKE_MATCH_2}")
    endif()
endforeach()
foreach(key NOTICE COMPANY WEB)
    if(NOT PEGULON_MAKER_${key})
        message(FATAL_ERROR "model/maker_texts.h: no plain Maker text for ${key}")
    endif()
endforeach()

# The icon from the committed PNGs: the sizes Windows asks for as bitmaps, the largest as PNG, as
# Windows itself stores it.
find_program(PEGULON_ICOTOOL icotool)
if(NOT PEGULON_ICOTOOL)
    message(FATAL_ERROR "icotool makes the exe's icon: bash scripts/setup.sh windows installs it")
endif()
set(PEGULON_ICO ${CMAKE_CURRENT_BINARY_DIR}/pegulon.ico)
set(bitmaps "")
foreach(size 16 24 32 48 64 128)
    list(APPEND bitmaps ${CMAKE_CURRENT_SOURCE_DIR}/icons/pegulon-${size}.png)
endforeach()
set(largest ${CMAKE_CURRENT_SOURCE_DIR}/icons/pegulon-256.png)
add_custom_command(OUTPUT ${PEGULON_ICO}
    COMMAND ${PEGULON_ICOTOOL} --create --output=${PEGULON_ICO} ${bitmaps} --raw=${largest}
    DEPENDS ${bitmaps} ${largest}
    VERBATIM)

set(PEGULON_MANIFEST ${PROJECT_SOURCE_DIR}/platforms/windows/package/pegulon.exe.manifest)
configure_file(windows/pegulon.rc.in pegulon.rc @ONLY)
target_sources(pegulon PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/pegulon.rc)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/pegulon.rc PROPERTIES
    OBJECT_DEPENDS "${PEGULON_ICO};${PEGULON_MANIFEST}")

# The mutex that tells the installer and the uninstaller that the program runs.
set(PEGULON_RUNNING_MUTEX org.example.pegulon.running)
target_sources(pegulon PRIVATE windows/running_mutex.cpp)
target_compile_definitions(pegulon PRIVATE PEGULON_RUNNING_MUTEX="${PEGULON_RUNNING_MUTEX}")

configure_file(${PROJECT_SOURCE_DIR}/platforms/windows/package/installer_defines.nsh.in
               ${PROJECT_BINARY_DIR}/installer_defines.nsh @ONLY)

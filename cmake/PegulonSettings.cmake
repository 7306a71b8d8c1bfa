# Compile settings every target of the project links through pegulon_settings.
add_library(pegulon_settings INTERFACE)
target_compile_features(pegulon_settings INTERFACE cxx_std_20)
target_compile_options(pegulon_settings INTERFACE
    -Wall -Wextra -Wold-style-cast -Wnon-virtual-dtor
    $<$<BOOL:${PEGULON_WERROR}>:-Werror>)
target_compile_definitions(pegulon_settings INTERFACE
    QT_NO_CAST_FROM_ASCII
    QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
    PEGULON_VERSION_MAJOR=${PROJECT_VERSION_MAJOR}
    PEGULON_VERSION_MINOR=${PROJECT_VERSION_MINOR}
    PEGULON_VERSION_PATCH=${PROJECT_VERSION_PATCH}
    PEGULON_VERSION_TWEAK=${PROJECT_VERSION_TWEAK})

if(PEGULON_SANITIZE)
    # Applied to everything, so that instrumented and plain code never mix.
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

if(PEGULON_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "PEGULON_FUZZ needs clang: libFuzzer comes with it")
    endif()
    # Everything carries the fuzzer's coverage and both sanitizers; only the fuzz targets link
    # libFuzzer itself.
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

# pegulon_add_library(name [QT_AUTOGEN] SOURCES ... [LIBS ...] [PRIVATE_LIBS ...]): one library
# per folder. LIBS are those its headers include, PRIVATE_LIBS those only its sources use;
# QT_AUTOGEN runs moc and uic, for a library with Q_OBJECT classes or .ui layouts.
function(pegulon_add_library name)
    cmake_parse_arguments(L "QT_AUTOGEN" "" "SOURCES;LIBS;PRIVATE_LIBS" ${ARGN})
    add_library(${name} STATIC ${L_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC pegulon_settings ${L_LIBS})
    if(L_PRIVATE_LIBS)
        target_link_libraries(${name} PRIVATE ${L_PRIVATE_LIBS})
    endif()
    if(L_QT_AUTOGEN)
        set_target_properties(${name} PROPERTIES AUTOMOC ON AUTOUIC ON)
    endif()
endfunction()

# pegulon_form_controls(library): the library's generated layout classes stay its own business;
# tests that reach a window's controls by their names link <library>_controls, which shows them
# the generated headers.
function(pegulon_form_controls library)
    set(generated ${CMAKE_CURRENT_BINARY_DIR}/${library}_autogen/include)
    target_include_directories(${library} PRIVATE ${generated})
    add_library(${library}_controls INTERFACE)
    target_include_directories(${library}_controls INTERFACE ${generated})
    target_link_libraries(${library}_controls INTERFACE ${library})
endfunction()

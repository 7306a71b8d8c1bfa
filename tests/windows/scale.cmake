# The program's windows at the DPIs of Windows' display settings (100, 125, 150, 175 and 200 %),
# each run in one Wine prefix of their own whose DPI it sets first, one run at a time. The run at
# 96 dpi keeps the pictures that the others are compared with.
add_executable(test_scale_windows test_scale_windows.cpp)
target_link_libraries(test_scale_windows PRIVATE
    pegulon_settings Qt6::Test pegulon_program pegulon_main_window_controls pegulon_runtime)
target_include_directories(test_scale_windows PRIVATE ${PROJECT_SOURCE_DIR})
set_target_properties(test_scale_windows PROPERTIES AUTOMOC ON)

set(scale_prefix ${CMAKE_CURRENT_BINARY_DIR}/scale_wineprefix)
set(scale_pictures ${CMAKE_CURRENT_BINARY_DIR}/scale_pictures)
foreach(dpi_factor 96:1 120:1 144:1 168:2 192:2)
    string(REPLACE ":" ";" dpi_factor ${dpi_factor})
    list(GET dpi_factor 0 dpi)
    list(GET dpi_factor 1 factor)
    set(test windows_scale_${dpi})
    add_test(NAME ${test}
             COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scale_run.sh ${dpi}
                     ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:test_scale_windows>)
    set_tests_properties(${test} PROPERTIES
        RESOURCE_LOCK windows_scale_prefix
        ENVIRONMENT "WINEPREFIX=${scale_prefix};QT_QPA_PLATFORM=windows;LANG=C.UTF-8;LC_ALL=C.UTF-8;PEGULON_SCALE_DPI=${dpi};PEGULON_SCALE_FACTOR=${factor};PEGULON_SCALE_PICTURES=Z:${scale_pictures}")
    if(dpi EQUAL 96)
        set_tests_properties(${test} PROPERTIES FIXTURES_SETUP windows_scale_pictures)
    else()
        set_tests_properties(${test} PROPERTIES FIXTURES_REQUIRED windows_scale_pictures)
    endif()
    # A few seconds; the first run makes the prefix, about 20 seconds more.
    pegulon_test_limit(${test} 90 QTEST)
endforeach()

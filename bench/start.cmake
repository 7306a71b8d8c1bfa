pegulon_add_bench(start_bench
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/start_bench.cpp
    LIBS pegulon_program pegulon_info_windows_controls)

pegulon_add_bench(info_windows_bench
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/info_windows_bench.cpp
    LIBS pegulon_main_window_controls pegulon_info_windows_controls)

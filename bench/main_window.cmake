pegulon_add_bench(main_window_bench
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/main_window_bench.cpp
    LIBS pegulon_program pegulon_main_window_controls)

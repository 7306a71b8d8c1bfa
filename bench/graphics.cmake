pegulon_add_bench(bench_graphics SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/graphics_bench.cpp LIBS pegulon_graphics)

pegulon_add_bench(hemibtn_bench
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/hemibtn_bench.cpp
    LIBS pegulon_hemibtn)

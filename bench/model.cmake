pegulon_add_bench(model_bench
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/model_bench.cpp
    LIBS pegulon_chart pegulon_model pegulon_text pegulon_graphics)

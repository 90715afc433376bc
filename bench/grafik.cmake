# bench_grafik: one full paint of the picture window at 1920 x 1080, five pairings of 20 shots.
add_executable(bench_grafik ${CMAKE_CURRENT_LIST_DIR}/GrafikPaintBench.cpp)
target_link_libraries(bench_grafik PRIVATE quor_displays benchmark::benchmark Qt6::Widgets)

# bench_score: typing one shot into a 140-shot shot grid (handle, recompute, repaint) and a
# 140-shot run of machine shots into it, offscreen.
find_package(Qt6 REQUIRED COMPONENTS Test)
add_executable(bench_score ${CMAKE_CURRENT_LIST_DIR}/ScoreGridBench.cpp)
target_link_libraries(bench_score PRIVATE quor_matchsheet quor_shell benchmark::benchmark Qt6::Widgets Qt6::Test)

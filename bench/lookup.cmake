# bench_lookup: the participant lookup's searches on a table of 5,000 rows, as each keystroke runs them.
add_executable(bench_lookup ${CMAKE_CURRENT_LIST_DIR}/LookupBench.cpp)
target_link_libraries(bench_lookup PRIVATE quor_participants benchmark::benchmark Qt6::Widgets)
target_compile_definitions(bench_lookup PRIVATE QUOR_SOURCE_DIR="${PROJECT_SOURCE_DIR}")

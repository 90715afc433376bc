# bench_file: saving and loading a full competition file (200 slots of 20 shots, names and numbers set).
add_executable(bench_file ${CMAKE_CURRENT_LIST_DIR}/FileBench.cpp)
target_link_libraries(bench_file PRIVATE quor_competition benchmark::benchmark Qt6::Core)

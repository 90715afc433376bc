# bench_preview: the print preview of a match report with 5 and with 100 pairings of 20 shots, from the command
# to the first page shown, offscreen on the 600 dpi PDF printer.
add_executable(bench_preview ${CMAKE_CURRENT_LIST_DIR}/PrintPreviewBench.cpp)
target_include_directories(bench_preview PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(bench_preview PRIVATE quor_printing quor_matchsheet quor_shell benchmark::benchmark Qt6::Widgets)

# bench_decode: decoding a full 140-shot frame of each scoring-machine protocol, and recomputing a
# 140-shot result. The frames are built with the tests' frame writer (Qt Core only).
add_executable(bench_decode
  ${CMAKE_CURRENT_LIST_DIR}/DecodeBench.cpp
  ${PROJECT_SOURCE_DIR}/tests/fixtures/FrameWriter.cpp
  ${PROJECT_SOURCE_DIR}/tests/fixtures/FrameWriter.h)
target_include_directories(bench_decode PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(bench_decode PRIVATE quor_machinelink quor_competition benchmark::benchmark Qt6::Core)

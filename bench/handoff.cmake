# bench_handoff: time from the last byte of a good frame on the line to the hand-off call on the
# user-interface thread, real link against the scoring-machine emulator of the test fixtures.
# The fixtures are built with the tests only (QUOR_BUILD_TESTS).
if(TARGET quor_link_fixtures)
  add_executable(bench_handoff ${CMAKE_CURRENT_LIST_DIR}/HandoffLatency.cpp)
  target_link_libraries(bench_handoff PRIVATE quor_link_fixtures quor_machinelink Qt6::Core)
endif()

# bench_startup: the program against a bare Qt main window, started in alternating pairs with a fresh
# settings folder each: time from exec to the map of the first main window (X map event), peak memory
# and shared libraries of the start. Needs an X server (DISPLAY) or Xvfb on the PATH.
if(TARGET quor)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(XCB IMPORTED_TARGET xcb)
  if(XCB_FOUND)
    add_executable(bench_bare_window ${CMAKE_CURRENT_LIST_DIR}/BareWindow.cpp)
    target_link_libraries(bench_bare_window PRIVATE Qt6::Widgets)
    add_executable(bench_startup ${CMAKE_CURRENT_LIST_DIR}/StartupBench.cpp)
    target_link_libraries(bench_startup PRIVATE PkgConfig::XCB)
    target_compile_definitions(bench_startup PRIVATE QUOR_PROGRAM="$<TARGET_FILE:quor>"
                               QUOR_BARE_PROGRAM="$<TARGET_FILE:bench_bare_window>")
    add_dependencies(bench_startup quor bench_bare_window)
  endif()
endif()

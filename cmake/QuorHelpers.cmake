# quor_library(name DIR) : one static library per source folder, sources globbed.
function(quor_library name)
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  add_library(${name} STATIC ${_src})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
endfunction()

# quor_test(name SOURCES ... LIBS ...) : a GoogleTest program, each test case its own ctest entry
# so every test runs in its own process with its own settings directory, and the program whole as
# the entry name.whole.
function(quor_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE quor_testmain ${T_LIBS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  # PROPERTIES is one flat list, so a list value would be split into separate arguments: each
  # variable goes in a property of its own.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
               ENVIRONMENT_MODIFICATION "QUOR_SOURCE_DIR=set:${PROJECT_SOURCE_DIR}"
    TEST_PREFIX "${name}.")
  # And the whole program once as one process, every case after the one before it: a test that
  # leaves a global or a window behind for the next fails here. Started first, as the longest.
  add_test(NAME ${name}.whole COMMAND ${name})
  set_tests_properties(${name}.whole PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    ENVIRONMENT_MODIFICATION "QUOR_SOURCE_DIR=set:${PROJECT_SOURCE_DIR}" LABELS whole COST 1000)
endfunction()

# quor_test_folder(name LIBS ...) : every *Test.cpp of the calling folder in one test program.
function(quor_test_folder name)
  cmake_parse_arguments(T "" "" "LIBS;EXTRA" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*Test.cpp)
  quor_test(${name} SOURCES ${_src} ${T_EXTRA} LIBS ${T_LIBS})
endfunction()

# quor_lazy_library(target imported MACRO): the C library of an imported target that a session may
# never need is opened on first use (platform/LazyLibrary.h) instead of being linked: the target gets
# its headers and MACRO="its soname" for the forwarding file. Where that is off (QUOR_LAZY_LIBRARIES,
# Linux only), the library is linked as usual.
option(QUOR_LAZY_LIBRARIES "Open the libraries a session may never need (HTTP, TLS, QR codes, compound files, the participant database, JPEG) on first use"
       ${UNIX})
function(quor_lazy_library target imported macro)
  if(NOT QUOR_LAZY_LIBRARIES OR APPLE OR WIN32)
    target_link_libraries(${target} PRIVATE ${imported})
    return()
  endif()
  set(_file "")
  foreach(_prop IMPORTED_LOCATION IMPORTED_LOCATION_RELEASE IMPORTED_LOCATION_NOCONFIG INTERFACE_LINK_LIBRARIES)
    get_target_property(_v ${imported} ${_prop})
    if(_v)
      foreach(_f ${_v})
        if(NOT _file AND EXISTS "${_f}" AND NOT IS_DIRECTORY "${_f}")
          set(_file "${_f}")
        endif()
      endforeach()
    endif()
  endforeach()
  if(NOT _file)
    message(FATAL_ERROR "quor_lazy_library: no library file for ${imported}")
  endif()
  get_filename_component(_soname "${_file}" NAME)
  find_program(QUOR_OBJDUMP NAMES objdump)
  if(QUOR_OBJDUMP)
    execute_process(COMMAND ${QUOR_OBJDUMP} -p "${_file}" OUTPUT_VARIABLE _dump ERROR_QUIET)
    if(_dump MATCHES "SONAME +([^\n ]+)")
      set(_soname "${CMAKE_MATCH_1}")
    endif()
  endif()
  target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:${imported},INTERFACE_INCLUDE_DIRECTORIES>)
  target_compile_options(${target} PRIVATE $<TARGET_PROPERTY:${imported},INTERFACE_COMPILE_OPTIONS>)
  target_compile_definitions(${target} PRIVATE ${macro}="${_soname}")
  target_link_libraries(${target} PRIVATE Qt6::Core)
endfunction()

# th_library(name [SOURCES ...] DEPS ...): one library per engine or game folder; a folder of
# headers only (no SOURCES) is an interface library, so its users still declare it.
function(th_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  if(ARG_SOURCES)
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# th_assets_dir(source ...): the few sources that fall back to the configured assets folder get
# it as a define; keeping it off every other command line lets checkouts share one compiler cache.
function(th_assets_dir)
  set_source_files_properties(${ARGN} DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
                              PROPERTIES COMPILE_DEFINITIONS TH_ASSETS_DIR="${TH_ASSETS_DIR}")
endfunction()

# th_test(name SOURCES ... DEPS ...): a GoogleTest program registered with CTest.
function(th_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "ALSOFT_DRIVERS=null;TH_ASSETS_DIR=${TH_ASSETS_DIR}")
endfunction()

# th_bench(name SOURCES ... DEPS ...): a Google Benchmark program.
function(th_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# The heavy standard and JSON headers, precompiled twice in all: once position-independent for the
# libraries and once, with GoogleTest, for the test programs. Every target reuses one of the two, so a
# build folder holds two precompiled headers instead of one per target.
set(MW_PCH_HEADERS <nlohmann/json.hpp> <algorithm> <functional> <map> <memory> <string> <vector>)
add_library(mw_pch_library STATIC ${CMAKE_SOURCE_DIR}/cmake/pch_anchor.cpp)
set_target_properties(mw_pch_library PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_precompile_headers(mw_pch_library PRIVATE ${MW_PCH_HEADERS})
add_library(mw_pch_test STATIC ${CMAKE_SOURCE_DIR}/cmake/pch_anchor.cpp)
target_link_libraries(mw_pch_test PRIVATE GTest::gtest)
target_precompile_headers(mw_pch_test PRIVATE ${MW_PCH_HEADERS} <gtest/gtest.h>)

# mw_library(NAME [DEPS targets...])
# Builds every .cpp of the calling folder into the shared library NAME. Shared, so that the
# component types, console commands and report fields each library registers while it is
# loaded are always there, whichever of its symbols a program happens to use.
# Headers are included from the repository root: #include "platform/core/scene.h".
function(mw_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} SHARED ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_precompile_headers(${name} REUSE_FROM mw_pch_library)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# mw_test(NAME [OPENS_GL] [DEPS targets...])
# Builds every .cpp of the calling tests folder into the test executable test_NAME.
# OPENS_GL: the tests make OpenGL contexts, whose driver keeps allocations to the end;
# the leak check is off for them (the rest of the sanitizers stays on).
function(mw_test name)
  cmake_parse_arguments(ARG "OPENS_GL" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(APPEND sources ${CMAKE_SOURCE_DIR}/tests/support/headless_environment.cpp
    ${CMAKE_SOURCE_DIR}/tests/support/temp_dir.cpp ${CMAKE_SOURCE_DIR}/tests/support/virtual_display.cpp)
  if(ARG_OPENS_GL)
    list(APPEND sources ${CMAKE_SOURCE_DIR}/tests/support/gl_driver_leaks.cpp)
  endif()
  add_executable(test_${name} ${sources})
  target_precompile_headers(test_${name} REUSE_FROM mw_pch_test)
  target_link_libraries(test_${name} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest GTest::gtest_main)
  target_compile_definitions(test_${name} PRIVATE
    MW_TEST_ASSET_DIR="${MW_ASSET_DIR}"
    MW_TEST_BIN_DIR="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}"
    MW_TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  gtest_discover_tests(test_${name} DISCOVERY_MODE PRE_TEST)
endfunction()

# mw_bench(NAME SOURCES... [DEPS targets...])
function(mw_bench name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  add_executable(bench_${name} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(bench_${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(bench_${name} PRIVATE MW_BENCH_ASSET_DIR="${MW_ASSET_DIR}")
endfunction()

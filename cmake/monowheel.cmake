# Every project library is linked whole, so that the component types each one
# registers at static-initialisation time are never dropped by the linker.
function(mw_wrap_deps out)
  set(result)
  foreach(dep ${ARGN})
    if(dep MATCHES "^(platform|common|vehicle|tools|game|app)(_|$)")
      list(APPEND result "$<LINK_LIBRARY:WHOLE_ARCHIVE,${dep}>")
    else()
      list(APPEND result ${dep})
    endif()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# mw_library(NAME [DEPS targets...])
# Builds every .cpp of the calling folder into a static library NAME.
# Headers are included from the repository root: #include "platform/core/scene.h".
function(mw_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  mw_wrap_deps(deps ${ARG_DEPS})
  target_link_libraries(${name} PUBLIC ${deps})
endfunction()

# mw_test(NAME [DEPS targets...])
# Builds every .cpp of the calling tests folder into the test executable test_NAME.
function(mw_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(test_${name} ${sources})
  mw_wrap_deps(deps ${ARG_DEPS})
  target_link_libraries(test_${name} PRIVATE ${deps} GTest::gmock GTest::gtest GTest::gtest_main)
  target_compile_definitions(test_${name} PRIVATE
    MW_TEST_ASSET_DIR="${MW_ASSET_DIR}"
    MW_TEST_BIN_DIR="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}"
    MW_TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  gtest_discover_tests(test_${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "MW_ASSET_DIR=${MW_ASSET_DIR};SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;ALSOFT_DRIVERS=null")
endfunction()

# mw_bench(NAME SOURCES... [DEPS targets...])
function(mw_bench name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  add_executable(bench_${name} ${ARG_UNPARSED_ARGUMENTS})
  mw_wrap_deps(deps ${ARG_DEPS})
  target_link_libraries(bench_${name} PRIVATE ${deps} benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(bench_${name} PRIVATE MW_BENCH_ASSET_DIR="${MW_ASSET_DIR}")
endfunction()

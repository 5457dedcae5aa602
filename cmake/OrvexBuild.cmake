# Shared build rules: flags, sanitizers, ccache and the per-folder library and test helpers.

option(ORVEX_BUILD_TESTS "Build the GoogleTest suites" ON)
option(ORVEX_BUILD_BENCH "Build the Google Benchmark programs" OFF)
option(ORVEX_WERROR "Treat warnings in our own code as errors" OFF)
set(ORVEX_SANITIZER "" CACHE STRING "Sanitizers: empty, 'address;undefined' or 'thread'")

find_program(ORVEX_CCACHE ccache)
if(ORVEX_CCACHE)
  # The sloppiness lets ccache cache what is compiled with the tests' precompiled header.
  set(CMAKE_C_COMPILER_LAUNCHER
      ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${ORVEX_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_C_COMPILER_LAUNCHER})
endif()

# Single-precision results are pinned: no fused multiply-adds anywhere.
add_compile_options(-ffp-contract=off)

# Link-time optimisation in Release: the process callback crosses many small translation units
# (the host adapter, the instance, the bypass manager, the filters), whose calls it inlines.
# Off by default for the length of its links.
option(ORVEX_LTO "Link-time optimisation in Release builds" OFF)
if(ORVEX_LTO AND CMAKE_BUILD_TYPE STREQUAL "Release" AND NOT ORVEX_SANITIZER)
  include(CheckIPOSupported)
  check_ipo_supported(RESULT orvex_lto_supported OUTPUT orvex_lto_output LANGUAGES C CXX)
  if(orvex_lto_supported)
    set(CMAKE_INTERPROCEDURAL_OPTIMIZATION_RELEASE ON)
  else()
    message(STATUS "Link-time optimisation unavailable: ${orvex_lto_output}")
  endif()
endif()

if(ORVEX_SANITIZER)
  set(_san "")
  foreach(s IN LISTS ORVEX_SANITIZER)
    list(APPEND _san "-fsanitize=${s}")
  endforeach()
  set(_norecover undefined)
  # GCC's "undefined" leaves out float to integer conversions that overflow: asked for apart.
  if("undefined" IN_LIST ORVEX_SANITIZER)
    list(APPEND _san -fsanitize=float-cast-overflow)
    set(_norecover undefined,float-cast-overflow)
  endif()
  add_compile_options(${_san} -fno-omit-frame-pointer -fno-sanitize-recover=${_norecover})
  add_link_options(${_san})
  # The run-time class layer calls each method through the IMP type of its send, as objc_msgSend
  # does; clang's function-type check (gcc has none) reports every such send.
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang" AND "undefined" IN_LIST ORVEX_SANITIZER)
    add_compile_options(-fno-sanitize=function)
  endif()
endif()

# Warnings for code we write; generated and third-party code does not use this.
add_library(orvex_warnings INTERFACE)
target_compile_options(orvex_warnings INTERFACE -Wall -Wextra)
if(ORVEX_WERROR)
  target_compile_options(orvex_warnings INTERFACE -Werror)
endif()

# Every folder library and every test sees the source root as its include root.
include_directories(${CMAKE_SOURCE_DIR})

set_property(GLOBAL PROPERTY ORVEX_LIBRARIES "")

# orvex_folder_library(<short name> [LIBS <third-party libs>] [EXCLUDE <regexes>])
# One OBJECT library `orvex_<short name>` from every .cpp of the calling folder and its
# subfolders, except those of other layers; what it links comes from cmake/OrvexLayers.cmake.
# OBJECT, not static: load-time registrations live in static initialisers that an archive would
# drop.
function(orvex_folder_library name)
  cmake_parse_arguments(ARG "" "" "LIBS;EXCLUDE" ${ARGN})
  set(target orvex_${name})
  get_property(folder GLOBAL PROPERTY ORVEX_LAYER_FOLDER_${target})
  if(NOT folder)
    message(FATAL_ERROR "${target} is not in cmake/OrvexLayers.cmake")
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.c")
  get_property(layers GLOBAL PROPERTY ORVEX_LAYERS)
  foreach(other IN LISTS layers)
    get_property(other_folder GLOBAL PROPERTY ORVEX_LAYER_FOLDER_${other})
    string(FIND "${other_folder}" "${folder}/" at)
    if(at EQUAL 0)
      list(FILTER sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${other_folder}/")
    endif()
  endforeach()
  foreach(pattern IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${pattern}")
  endforeach()
  # Everything below it that exists so far: a layer not built yet must not cut the chain.
  orvex_layer_closure(below ${target})
  list(REMOVE_ITEM below ${target})
  set(present "")
  foreach(dependency IN LISTS below)
    if(TARGET ${dependency})
      list(APPEND present ${dependency})
    endif()
  endforeach()
  if(NOT sources)
    # A folder with headers only still gets a target, so that layers above can name it.
    add_library(${target} INTERFACE)
    target_link_libraries(${target} INTERFACE ${present} ${ARG_LIBS})
  else()
    add_library(${target} OBJECT ${sources})
    target_link_libraries(${target} PUBLIC ${present} ${ARG_LIBS} Threads::Threads ${CMAKE_DL_LIBS}
                                    PRIVATE orvex_warnings)
  endif()
  set_property(GLOBAL APPEND PROPERTY ORVEX_LIBRARIES ${target})
endfunction()

# orvex_link_objects(<target> <libraries...>): link the named libraries and everything below them
# in the layer table into <target>, the objects of every OBJECT library among them included.
function(orvex_link_objects target)
  orvex_layer_closure(libraries ${ARGN})
  foreach(lib IN LISTS libraries)
    if(NOT TARGET ${lib})
      continue()
    endif()
    get_target_property(type ${lib} TYPE)
    if(type STREQUAL "OBJECT_LIBRARY")
      target_sources(${target} PRIVATE $<TARGET_OBJECTS:${lib}>)
    endif()
    target_link_libraries(${target} PRIVATE ${lib})
  endforeach()
endfunction()

# orvex_folder_tests(<short name> LIBS <top libraries> [EXTRA_LIBS ...] [EXCLUDE <regexes>]
#                    [THREADS <gtest patterns>] [SANITIZER <gtest patterns>])
# One GoogleTest executable `<short name>_tests` from the .cpp files of the calling folder,
# labelled <short name>. THREADS names the tests that start threads (gtest filter patterns such
# as "Suite.*" or "Suite.Test"): they also carry the label `threads` and run under TSan.
# SANITIZER names the tests that can fail only under a sanitizer (each says what it catches):
# they also carry the label `sanitizer`. The two lists must not overlap.
# orvex_thread_test_sources(<out> <gtest patterns> <sources...>): the sources that define a test
# of a suite the patterns name ("Suite.*", "Suite.Test", "Suite.Prefix*"), and those that define
# no test at all.
function(orvex_thread_test_sources out patterns)
  set(suites "")
  foreach(pattern IN LISTS patterns)
    string(REGEX REPLACE "\\..*$" "" suite "${pattern}")
    list(APPEND suites ${suite})
  endforeach()
  set(kept "")
  foreach(source IN LISTS ARGN)
    file(STRINGS "${source}" tests REGEX "^[ \t]*(TEST|TEST_F|TEST_P|TYPED_TEST)[ \t]*\\(")
    if(NOT tests)
      list(APPEND kept ${source})
      continue()
    endif()
    foreach(suite IN LISTS suites)
      if(tests MATCHES "\\([ \t]*${suite}[ \t]*,")
        list(APPEND kept ${source})
        break()
      endif()
    endforeach()
  endforeach()
  set(${out} ${kept} PARENT_SCOPE)
endfunction()

function(orvex_folder_tests name)
  cmake_parse_arguments(ARG "" "" "LIBS;EXTRA_LIBS;EXCLUDE;THREADS;SANITIZER" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  foreach(pattern IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${pattern}")
  endforeach()
  if(NOT sources)
    return()
  endif()
  set(target ${name}_tests)
  # The ThreadSanitizer tree runs only the `threads` tests: it compiles the files that define
  # them and the files that define no test (the folder's helpers), and builds the executable only
  # when asked for (the target `orvex_threads_tests` gathers them).
  if(ORVEX_SANITIZER STREQUAL "thread")
    orvex_thread_test_sources(sources "${ARG_THREADS}" ${sources})
    add_executable(${target} EXCLUDE_FROM_ALL ${sources})
    if(ARG_THREADS)
      set_property(GLOBAL APPEND PROPERTY ORVEX_THREAD_TEST_TARGETS ${target})
    endif()
  else()
    add_executable(${target} ${sources})
  endif()
  # The tests' own code is compiled without optimisation in the sanitizer builds: most of the
  # build's time went into optimising test bodies, while the time the tests run is spent in the
  # libraries, which keep their optimisation level.
  if(ORVEX_SANITIZER)
    target_compile_options(${target} PRIVATE -O0)
  endif()
  # Every test file includes GoogleTest, the heaviest header of the build.
  target_precompile_headers(${target} PRIVATE <gtest/gtest.h>)
  orvex_link_objects(${target} ${ARG_LIBS})
  target_link_libraries(${target} PRIVATE orvex_warnings orvex_test_support GTest::gtest GTest::gmock
                                          GTest::gtest_main ${ARG_EXTRA_LIBS} Threads::Threads ${CMAKE_DL_LIBS})
  set(special ${ARG_THREADS} ${ARG_SANITIZER})
  string(REPLACE ";" ":" special_filter "${special}")
  if(special_filter)
    set(plain_filter "-${special_filter}")
  else()
    set(plain_filter "*")
  endif()
  gtest_discover_tests(${target} TEST_FILTER "${plain_filter}" PROPERTIES LABELS "${name}" DISCOVERY_TIMEOUT 60)
  # A list-valued LABELS does not survive gtest_discover_tests (it arrives as the first label
  # only), so each special group gets both labels from an include file that ctest reads after
  # discovery.
  foreach(group threads sanitizer)
    string(TOUPPER ${group} key)
    if(NOT ARG_${key})
      continue()
    endif()
    string(REPLACE ";" ":" filter "${ARG_${key}}")
    gtest_discover_tests(${target} TEST_FILTER "${filter}" TEST_LIST ${target}_${key}_TESTS DISCOVERY_TIMEOUT 60)
    set(labels_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_${group}_labels.cmake")
    file(WRITE "${labels_file}"
      "foreach(test IN LISTS ${target}_${key}_TESTS)\n"
      "  set_tests_properties(\"\${test}\" PROPERTIES LABELS \"${name};${group}\")\n"
      "endforeach()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${labels_file}")
  endforeach()
endfunction()

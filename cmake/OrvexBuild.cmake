# Shared build rules: flags, sanitizers, ccache and the per-folder library and test helpers.

option(ORVEX_BUILD_TESTS "Build the GoogleTest suites" ON)
option(ORVEX_BUILD_BENCH "Build the Google Benchmark programs" OFF)
option(ORVEX_WERROR "Treat warnings in our own code as errors" OFF)
set(ORVEX_SANITIZER "" CACHE STRING "Sanitizers: empty, 'address;undefined' or 'thread'")

find_program(ORVEX_CCACHE ccache)
if(ORVEX_CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER
      ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${ORVEX_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_C_COMPILER_LAUNCHER})
endif()

# Single-precision results are pinned: no fused multiply-adds anywhere.
add_compile_options(-ffp-contract=off)

if(ORVEX_SANITIZER)
  set(_san "")
  foreach(s IN LISTS ORVEX_SANITIZER)
    list(APPEND _san "-fsanitize=${s}")
  endforeach()
  add_compile_options(${_san} -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(${_san})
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

# orvex_folder_library(<short name> [DEPENDS <orvex libs below it>] [LIBS <third-party libs>])
# One OBJECT library `orvex_<short name>` from every .cpp of the calling folder and its
# subfolders. OBJECT, not static: load-time registrations live in static initialisers that an
# archive would drop.
function(orvex_folder_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS;LIBS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.c")
  foreach(pattern IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${pattern}")
  endforeach()
  set(target orvex_${name})
  if(NOT sources)
    # A folder with headers only still gets a target, so that layers above can name it.
    add_library(${target} INTERFACE)
    target_link_libraries(${target} INTERFACE ${ARG_DEPENDS} ${ARG_LIBS})
  else()
    add_library(${target} OBJECT ${sources})
    target_link_libraries(${target} PUBLIC ${ARG_DEPENDS} ${ARG_LIBS} Threads::Threads ${CMAKE_DL_LIBS}
                                    PRIVATE orvex_warnings)
  endif()
  set_property(GLOBAL APPEND PROPERTY ORVEX_LIBRARIES ${target})
endfunction()

# orvex_link_objects(<target> <orvex libs...>): link the objects of the named OBJECT libraries
# and of everything below them into <target>.
function(orvex_link_objects target)
  foreach(lib IN LISTS ARGN)
    get_target_property(type ${lib} TYPE)
    if(type STREQUAL "OBJECT_LIBRARY")
      target_sources(${target} PRIVATE $<TARGET_OBJECTS:${lib}>)
    endif()
    target_link_libraries(${target} PRIVATE ${lib})
  endforeach()
endfunction()

# orvex_folder_tests(<short name> LIBS <orvex libs...> [EXTRA_LIBS ...] [EXCLUDE <regexes>])
# One GoogleTest executable `<short name>_tests` from the .cpp files of the calling folder.
# Tests whose suite or name contains "Thread" also carry the label `threads`.
function(orvex_folder_tests name)
  cmake_parse_arguments(ARG "" "" "LIBS;EXTRA_LIBS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  foreach(pattern IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${pattern}")
  endforeach()
  if(NOT sources)
    return()
  endif()
  set(target ${name}_tests)
  add_executable(${target} ${sources})
  orvex_link_objects(${target} ${ARG_LIBS})
  target_link_libraries(${target} PRIVATE orvex_warnings GTest::gtest GTest::gmock GTest::gtest_main
                                          ${ARG_EXTRA_LIBS} Threads::Threads ${CMAKE_DL_LIBS})
  gtest_discover_tests(${target}
    TEST_FILTER "-*Thread*"
    PROPERTIES LABELS "${name}"
    DISCOVERY_TIMEOUT 60)
  # A list-valued LABELS does not survive gtest_discover_tests (it arrives as "core" only),
  # so the thread tests get both labels from an include file that ctest reads after discovery.
  gtest_discover_tests(${target}
    TEST_FILTER "*Thread*"
    TEST_LIST ${target}_THREAD_TESTS
    DISCOVERY_TIMEOUT 60)
  set(labels_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_thread_labels.cmake")
  file(WRITE "${labels_file}"
    "foreach(test IN LISTS ${target}_THREAD_TESTS)\n"
    "  set_tests_properties(\"\${test}\" PROPERTIES LABELS \"${name};threads\")\n"
    "endforeach()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${labels_file}")
endfunction()

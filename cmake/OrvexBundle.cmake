# orvex_plugin_bundle(<Name> SOURCES <definition sources> LIBS <top library of the layer table>
#                     DATA <data folder> [DATA_FILES <files the data folder must hold>...])
# A plug-in bundle: a MODULE exporting only the six ACF entry points, laid out as
#   <build>/bundles/<Name>.aaxplugin/Contents/Linux/<Name>.so
# with its data folder "<Name> data" copied beside the module file. Each of DATA_FILES (relative
# to the data folder) must exist, and a change to one copies the folder again.
function(orvex_plugin_bundle name)
  cmake_parse_arguments(ARG "" "DATA" "SOURCES;LIBS;EXTRA_LIBS;DATA_FILES" ${ARGN})
  set(target bundle_${name})
  set(dir ${CMAKE_BINARY_DIR}/bundles/${name}.aaxplugin/Contents/Linux)
  add_library(${target} MODULE ${ARG_SOURCES})
  orvex_link_objects(${target} ${ARG_LIBS})
  target_link_libraries(${target} PRIVATE orvex_warnings ${ARG_EXTRA_LIBS} Threads::Threads ${CMAKE_DL_LIBS})
  target_compile_options(${target} PRIVATE -fno-gnu-unique)
  target_link_options(${target} PRIVATE
    -Wl,--version-script=${ORVEX_BUNDLE_VERSION_SCRIPT} -Wl,-Bsymbolic -Wl,--no-undefined)
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME ${name} PREFIX "" SUFFIX ".so"
    LIBRARY_OUTPUT_DIRECTORY ${dir}
    LINK_DEPENDS ${ORVEX_BUNDLE_VERSION_SCRIPT})
  foreach(file ${ARG_DATA_FILES})
    if(NOT EXISTS "${ARG_DATA}/${file}")
      message(FATAL_ERROR "${name}: the data folder ${ARG_DATA} has no ${file}")
    endif()
    # Missing at build time, the file stops the build (no rule makes it).
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${ARG_DATA}/${file}")
  endforeach()
  if(ARG_DATA)
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E rm -rf "${dir}/${name} data"
      COMMAND ${CMAKE_COMMAND} -E copy_directory "${ARG_DATA}" "${dir}/${name} data"
      VERBATIM)
  endif()
endfunction()

set(ORVEX_BUNDLE_VERSION_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/bundle-exports.map)

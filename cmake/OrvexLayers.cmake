# The one table of who may use whom, bottom first.
#
#   orvex_layer(<library> <folder> [DEPENDS <libraries>] [HEADERS <libraries>] [INTERFACES <headers>])
#
# <library> is built from the .cpp files of <folder> and its subfolders, except subfolders that
# are the folders of other layers. DEPENDS are the libraries directly below it: it links them
# and, transitively, everything below them, and may include their headers. HEADERS are
# libraries whose headers it may include without linking them (the host sees plug-ins only
# through the kit's interfaces). INTERFACES are interface-only headers of a library above it
# that it may include, to cut a cycle between two subsystems; the table lists none, since an
# interface that a lower library uses lives in that library or below it.
#
# The build reads this table (orvex_folder_library, orvex_link_objects, the folder order of the
# top-level CMakeLists.txt) and so does scripts/check-layers.sh (`cmake -P` on this file).

cmake_policy(VERSION 3.25)
set(ORVEX_LAYERS "")

function(orvex_layer library folder)
    cmake_parse_arguments(ARG "" "" "DEPENDS;HEADERS;INTERFACES" ${ARGN})
    set_property(GLOBAL APPEND PROPERTY ORVEX_LAYERS ${library})
    set_property(GLOBAL PROPERTY ORVEX_LAYER_FOLDER_${library} ${folder})
    set_property(GLOBAL PROPERTY ORVEX_LAYER_DEPENDS_${library} "${ARG_DEPENDS}")
    set_property(GLOBAL PROPERTY ORVEX_LAYER_HEADERS_${library} "${ARG_HEADERS}")
    set_property(GLOBAL PROPERTY ORVEX_LAYER_INTERFACES_${library} "${ARG_INTERFACES}")
endfunction()

# library                 folder                  below it
orvex_layer(orvex_core            core)
orvex_layer(orvex_serialization   serialization         DEPENDS orvex_core)
orvex_layer(orvex_math            math                  DEPENDS orvex_serialization)
orvex_layer(orvex_datamodel       datamodel             DEPENDS orvex_math)
orvex_layer(platform_objc         platform/objc)
orvex_layer(platform_gl           platform/gl)
orvex_layer(platform_foundation   platform/foundation   DEPENDS platform_objc)
orvex_layer(platform_coregraphics platform/coregraphics DEPENDS platform_foundation)
orvex_layer(orvex_graphics        graphics              DEPENDS orvex_core platform_coregraphics)
orvex_layer(orvex_skin            SkinEngine            DEPENDS orvex_datamodel)
orvex_layer(orvex_dsp             audio/dsp             DEPENDS orvex_datamodel)
orvex_layer(orvex_plugin          audio/plugin          DEPENDS orvex_dsp orvex_skin)
orvex_layer(orvex_aaxkit          platform/aax)
orvex_layer(orvex_aax             aaxplugin             DEPENDS orvex_plugin orvex_aaxkit)
orvex_layer(platform_appkit       platform/appkit       DEPENDS platform_foundation platform_coregraphics platform_gl)
orvex_layer(orvex_gui             gui                   DEPENDS orvex_graphics orvex_datamodel platform_appkit)
orvex_layer(orvex_widgets         widgets               DEPENDS orvex_gui orvex_datamodel)
orvex_layer(orvex_widget_exposure widgets/exposure      DEPENDS orvex_widgets orvex_skin)
orvex_layer(orvex_skin_ui         skin_ui               DEPENDS orvex_skin orvex_widget_exposure)
orvex_layer(orvex_plugin_editor   editor                DEPENDS orvex_aax orvex_skin_ui)
orvex_layer(platform_host         host                  DEPENDS platform_appkit HEADERS orvex_aaxkit)
orvex_layer(orvex_skin_tools      tools                 DEPENDS orvex_skin_ui orvex_plugin platform_host
                                                        HEADERS orvex_plugin_editor)
orvex_layer(orvex_definitions     plugins               DEPENDS orvex_plugin_editor)

# What a bundle links beside its definition: the top of the table.
set(ORVEX_BUNDLE_TOP orvex_plugin_editor)

# orvex_layer_closure(<out> <libraries...>): the libraries and everything below them, each once,
# the named ones first.
function(orvex_layer_closure out)
    set(result "")
    set(pending ${ARGN})
    while(pending)
        list(POP_FRONT pending library)
        if(library IN_LIST result)
            continue()
        endif()
        list(APPEND result ${library})
        get_property(depends GLOBAL PROPERTY ORVEX_LAYER_DEPENDS_${library})
        list(APPEND pending ${depends})
    endwhile()
    set(${out} "${result}" PARENT_SCOPE)
endfunction()

# Script mode (scripts/check-layers.sh): print the table, one layer a line:
#   <library>|<folder>|<libraries it may include, itself and all below>|<interface headers>
if(CMAKE_SCRIPT_MODE_FILE AND ORVEX_PRINT_LAYERS)
    get_property(layers GLOBAL PROPERTY ORVEX_LAYERS)
    foreach(library IN LISTS layers)
        get_property(folder GLOBAL PROPERTY ORVEX_LAYER_FOLDER_${library})
        orvex_layer_closure(below ${library})
        get_property(headers GLOBAL PROPERTY ORVEX_LAYER_HEADERS_${library})
        foreach(other IN LISTS headers)
            orvex_layer_closure(other_below ${other})
            list(APPEND below ${other_below})
        endforeach()
        list(REMOVE_DUPLICATES below)
        get_property(interfaces GLOBAL PROPERTY ORVEX_LAYER_INTERFACES_${library})
        string(REPLACE ";" " " below "${below}")
        string(REPLACE ";" " " interfaces "${interfaces}")
        message(NOTICE "${library}|${folder}|${below}|${interfaces}")
    endforeach()
endif()

# quorm_add_report_plugin(<name>
#                         REPORT_EXPORT <function>
#                         [UNITS <unit.cpp>...]
#                         [WINDOWS <unit>...]
#                         [PARTS <part>...]
#                         [LIBS <library>...])
#
# Makes a report plug-in: the shared library <name>.so, exporting exactly DBSync, <function> and
# LibExit, with its own static copy of the framework and of the window, report and translation
# layers, sharing the core (rtl + db) with the host.
#   UNITS    units without a resource of their own (the entry unit, query units), beside the call.
#   WINDOWS  windows and data modules, each by its unit's name: <unit>.cpp beside the call and its
#            form resource resources/<folder of the call>/<unit>.dfm (one resource per window).
#   PARTS    shared parts the windows' resources include, each by its name:
#            resources/<folder of the call>/<part>.dfm (resources/README.md, "Shared parts").
# It writes the version script, the start-up unit (in an archive linked last, so its initialiser
# runs after every other unit's: see framework/PluginStartup.cpp.in), compiles in the resources and
# writes <name>.plugin beside the library, the table the host reads the report export's name from.
# For tests that compile the plug-in's units into their own executable it sets <NAME>_UNITS,
# <NAME>_LIBS, <NAME>_RESOURCES and <NAME>_DIR, and quorm_use_plugin_units(<target> <name>) adds them
# all to a target.
set(QUORM_PLUGIN_TEMPLATES ${CMAKE_CURRENT_LIST_DIR} CACHE INTERNAL "")

function(quorm_add_report_plugin name)
  cmake_parse_arguments(P "" "REPORT_EXPORT" "UNITS;WINDOWS;PARTS;LIBS" ${ARGN})
  if(NOT P_REPORT_EXPORT)
    message(FATAL_ERROR "quorm_add_report_plugin(${name}): REPORT_EXPORT is required")
  endif()
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(units "")
  foreach(u IN LISTS P_UNITS)
    get_filename_component(abs ${u} ABSOLUTE)
    list(APPEND units ${abs})
  endforeach()
  set(resources "")
  foreach(w IN LISTS P_WINDOWS)
    list(APPEND units ${CMAKE_CURRENT_SOURCE_DIR}/${w}.cpp)
    set(res ${QUORM_SOURCE_ROOT}/resources/${folder}/${w}.dfm)
    if(NOT EXISTS ${res})
      message(FATAL_ERROR "quorm_add_report_plugin(${name}): window ${w} has no resource ${res}")
    endif()
    list(APPEND resources ${res})
  endforeach()
  foreach(part IN LISTS P_PARTS)
    set(res ${QUORM_SOURCE_ROOT}/resources/${folder}/${part}.dfm)
    if(NOT EXISTS ${res})
      message(FATAL_ERROR "quorm_add_report_plugin(${name}): part ${part} has no resource ${res}")
    endif()
    list(APPEND resources ${res})
  endforeach()
  # The framework is an object library: its objects come first on the link line, with the plug-in's
  # own, and the window layer's archive is named before the start-up archive, so their initialisers
  # run before the start-up. The report and translation layers' archives, taken whole, come after
  # it; the framework adds their registration itself (EntryUnit.cpp).
  set(libs quorm_framework quorm_ui quorm_core ${P_LIBS})

  set(QUORM_PLUGIN_NAME ${name})
  set(QUORM_PLUGIN_REPORT_EXPORT ${P_REPORT_EXPORT})
  set(gen ${CMAKE_BINARY_DIR}/generated/plugins/${name})
  configure_file(${QUORM_PLUGIN_TEMPLATES}/PluginStartup.cpp.in ${gen}/${name}_startup.cpp @ONLY)
  configure_file(${QUORM_PLUGIN_TEMPLATES}/PluginVersionScript.map.in ${gen}/${name}.map @ONLY)
  file(GENERATE OUTPUT ${CMAKE_LIBRARY_OUTPUT_DIRECTORY}/${name}.plugin
       CONTENT "; Written by the build: the exports of ${name}.so that the host calls.\n[Plugin]\nReportExport=${P_REPORT_EXPORT}\n")

  add_library(${name}_startup STATIC ${gen}/${name}_startup.cpp)
  target_include_directories(${name}_startup PRIVATE ${QUORM_PLUGIN_TEMPLATES})
  target_link_libraries(${name}_startup PRIVATE quorm_ui)

  add_library(${name} SHARED ${units})
  set_target_properties(${name} PROPERTIES PREFIX "" CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON
                        LINK_DEPENDS ${gen}/${name}.map)
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${libs} "$<TARGET_FILE:${name}_startup>")
  add_dependencies(${name} ${name}_startup)
  target_link_options(${name} PRIVATE
    -Wl,--version-script=${gen}/${name}.map
    -Wl,--undefined=${name}_startup_anchor
    -Wl,--no-undefined)
  if(resources)
    quorm_add_resources(${name} ${resources})
  endif()

  # Every window and data module of the plug-in (the framework's and its own), created from its
  # resource in both locales.
  quorm_add_gtest(${name}_windows_tests LABELS framework DB UI LOCALES C pt_BR.UTF-8
    SOURCES ${QUORM_SOURCE_ROOT}/tests/framework/windows/AllWindowsTest.cpp ${units}
    LIBS ${libs})
  target_include_directories(${name}_windows_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  if(resources)
    quorm_add_resources(${name}_windows_tests ${resources})
  endif()

  string(TOUPPER ${name} NAME)
  set(${NAME}_UNITS ${units} CACHE INTERNAL "The units of ${name} (tests compile them into their own executables)")
  set(${NAME}_LIBS ${libs} CACHE INTERNAL "The libraries the units of ${name} need")
  set(${NAME}_RESOURCES ${resources} CACHE INTERNAL "The form resources of the windows of ${name}")
  set(${NAME}_DIR ${CMAKE_CURRENT_SOURCE_DIR} CACHE INTERNAL "The folder of the units of ${name}")
endfunction()

# Compiles a plug-in's units, resources and libraries into a test executable, which can then look
# at the plug-in's globals in-process (the start-up unit is not among them: the test runs the
# start-up block itself).
function(quorm_use_plugin_units target plugin)
  string(TOUPPER ${plugin} NAME)
  target_sources(${target} PRIVATE ${${NAME}_UNITS})
  target_link_libraries(${target} PRIVATE ${${NAME}_LIBS})
  target_include_directories(${target} PRIVATE ${${NAME}_DIR})
  if(${NAME}_RESOURCES)
    quorm_add_resources(${target} ${${NAME}_RESOURCES})
  endif()
endfunction()

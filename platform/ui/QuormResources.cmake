# quorm_add_resources(<target> <file>...)
#
# Compiles form resources into a target. Each file becomes a byte array in a generated source
# that registers it under its file name when the binary starts. For a static library the source is
# added to its consumers (INTERFACE), so the resources reach every plug-in that links it even when
# no code refers to them.
set(QUORM_RESOURCE_EMBED_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/EmbedResource.cmake CACHE INTERNAL "")

function(quorm_add_resources target)
  set(outdir ${CMAKE_BINARY_DIR}/generated/resources/${target})
  set(sources "")
  foreach(f IN LISTS ARGN)
    get_filename_component(abs ${f} ABSOLUTE)
    get_filename_component(name ${f} NAME)
    # One extension for every resource (resources/README.md): a file of another kind is a mistake.
    if(NOT name MATCHES "^[A-Za-z_][A-Za-z0-9_]*\\.dfm$")
      message(FATAL_ERROR "quorm_add_resources(${target}): ${f} is not a form resource (<unit>.dfm)")
    endif()
    string(MAKE_C_IDENTIFIER "${name}" id)
    set(out ${outdir}/${id}.cpp)
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -DINPUT=${abs} -DOUTPUT=${out} -DNAME=${name} -DID=${id}_${target}
              -P ${QUORM_RESOURCE_EMBED_SCRIPT}
      DEPENDS ${abs} ${QUORM_RESOURCE_EMBED_SCRIPT}
      COMMENT "Embedding resource ${name}"
      VERBATIM)
    list(APPEND sources ${out})
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "STATIC_LIBRARY" OR type STREQUAL "INTERFACE_LIBRARY")
    # The generating rules are visible only in this directory, so the sources are compiled here,
    # into an object library, and its objects travel to the consumers.
    set(objects ${target}_resource_objects)
    add_library(${objects} OBJECT ${sources})
    target_link_libraries(${objects} PRIVATE quorm_ui)
    target_sources(${target} INTERFACE $<TARGET_OBJECTS:${objects}>)
  else()
    target_sources(${target} PRIVATE ${sources})
  endif()
endfunction()

# timer_embed_resources(target name=path ...): compiles files into `target`, found at run time
# by name through ProgramResource().
function(timer_embed_resources target)
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.cpp)
  set(paths "")
  foreach(entry IN LISTS ARGN)
    string(FIND "${entry}" "=" split)
    math(EXPR start "${split} + 1")
    string(SUBSTRING "${entry}" ${start} -1 path)
    list(APPEND paths ${path})
  endforeach()
  string(REPLACE ";" "\\;" resources "${ARGN}")
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${output} "-DRESOURCES=${resources}"
            -P ${PROJECT_SOURCE_DIR}/cmake/EmbedResources.cmake
    DEPENDS ${paths} ${PROJECT_SOURCE_DIR}/cmake/EmbedResources.cmake
    COMMENT "Embedding the resources of ${target}")
  target_sources(${target} PRIVATE ${output})
endfunction()

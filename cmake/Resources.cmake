# timer_embed_resources(target name=path ...): compiles files into `target`, found at run time
# by name through ProgramResource(). On Windows they are the program's resources (RCDATA,
# compiled by windres); elsewhere byte arrays in a generated source.
include(${CMAKE_CURRENT_LIST_DIR}/ResourceEntry.cmake)

function(timer_embed_resources target)
  if(WIN32)
    timer_windows_resources(${target} ${ARGN})
    return()
  endif()
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.cpp)
  set(paths "")
  foreach(entry IN LISTS ARGN)
    timer_resource_entry("${entry}" name path)
    list(APPEND paths ${path})
  endforeach()
  string(REPLACE ";" "\\;" resources "${ARGN}")
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${output} "-DRESOURCES=${resources}"
            -P ${PROJECT_SOURCE_DIR}/cmake/EmbedResources.cmake
    DEPENDS ${paths} ${PROJECT_SOURCE_DIR}/cmake/EmbedResources.cmake ${PROJECT_SOURCE_DIR}/cmake/ResourceEntry.cmake
    COMMENT "Embedding the resources of ${target}")
  target_sources(${target} PRIVATE ${output})
endfunction()

# The Windows way: a resource script with each file as RCDATA under a number, and a table of
# names and numbers that ProgramResources() looks up with FindResource, once.
function(timer_windows_resources target)
  set(script "// Made by Resources.cmake: the files of ${target}, as Windows resources.\n")
  set(table "")
  set(paths "")
  foreach(entry IN LISTS ARGN)
    timer_resource_entry("${entry}" name path)
    # A file under two names is held once.
    list(FIND paths "${path}" seen)
    if(seen EQUAL -1)
      list(LENGTH paths seen)
      list(APPEND paths "${path}")
      math(EXPR id "1000 + ${seen}")
      string(APPEND script "${id} RCDATA \"${path}\"\n")
    endif()
    math(EXPR id "1000 + ${seen}")
    string(APPEND table "    {\"${name}\", ${id}},\n")
  endforeach()
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.rc)
  set(cpp ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.cpp)
  file(CONFIGURE OUTPUT ${rc} CONTENT "${script}" @ONLY)
  if(table STREQUAL "")
    set(table "    {\"\", 0},\n")
  endif()
  file(CONFIGURE OUTPUT ${cpp} CONTENT [=[
// Made by Resources.cmake: the program's files among its Windows resources, by name.
#include "Resources.h"

#include <windows.h>

#include <vector>

namespace
{
struct Numbered {
    std::string_view Name;
    int Id;
};
const Numbered numbered[] = {
@table@};
} // namespace

std::span<const TResourceEntry> ProgramResources()
{
    static const std::vector<TResourceEntry> entries = [] {
        std::vector<TResourceEntry> found;
        for (const Numbered& r : numbered) {
            HRSRC info = r.Id ? FindResourceW(nullptr, MAKEINTRESOURCEW(r.Id), MAKEINTRESOURCEW(10)) : nullptr;
            HGLOBAL loaded = info ? LoadResource(nullptr, info) : nullptr;
            const void* data = loaded ? LockResource(loaded) : nullptr;
            if (data)
                found.push_back({r.Name, {static_cast<const std::uint8_t*>(data), SizeofResource(nullptr, info)}});
        }
        return found;
    }();
    return entries;
}
]=] @ONLY)
  target_sources(${target} PRIVATE ${cpp})
  if(paths)
    set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${paths}")
    target_sources(${target} PRIVATE ${rc})
  endif()
endfunction()

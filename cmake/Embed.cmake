# vorlane_embed(<target> <name> <file>...): has the assembler include the files in the target, and defines the function
# Quarnel::Resources::<name>, which lists them in byte order of their paths.
function(vorlane_embed target name)
  set(files ${ARGN})
  list(SORT files)
  list(LENGTH files count)

  if(WIN32)
    set(assembly ".section .rdata,\"dr\"\n")
  else()
    set(assembly ".section .note.GNU-stack,\"\",@progbits\n.section .rodata\n")
  endif()

  set(index 0)
  foreach(file IN LISTS files)
    cmake_path(GET file FILENAME file_name)
    math(EXPR index "${index} + 1")
    foreach(mark begin end)
      set(${mark} vorlane_${name}_${index}_${mark})
      string(APPEND declarations "extern \"C\" const char ${${mark}}[] asm(\"${${mark}}\");\n")
    endforeach()
    string(APPEND assembly ".globl ${begin}, ${end}\n${begin}: .incbin \"${file}\"\n${end}:\n")
    string(APPEND entries "        {\"${file_name}\", {${begin}, ${end}}},\n")
  endforeach()

  file(CONFIGURE OUTPUT ${name}Data.s CONTENT "${assembly}" @ONLY)
  file(CONFIGURE OUTPUT ${name}.cpp @ONLY CONTENT [[
#include "resources/Resources.h"

#include <array>

@declarations@
std::span<const Quarnel::Resource> Quarnel::Resources::@name@() {
    static const std::array<Resource, @count@> table{{
@entries@    }};
    return table;
}
]])
  set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${name}Data.s PROPERTIES
    OBJECT_DEPENDS "${files}" COMPILE_OPTIONS $<$<CXX_COMPILER_ID:Clang>:-Qunused-arguments>)
  target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${name}Data.s ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
endfunction()

# The product: Vorlane.so or Vorlane.dll, at the top of the build folder.

set(entry_points VSTPluginMain
  ACFCanUnloadNow ACFGetClassFactory ACFGetSDKVersion ACFRegisterComponent ACFRegisterPlugin ACFShutdown ACFStartup)

add_library(Vorlane MODULE)
set_target_properties(Vorlane PROPERTIES PREFIX "")
target_link_libraries(Vorlane PRIVATE vorlane_editor vorlane_vst vorlane_aax)
target_link_options(Vorlane PRIVATE $<$<CONFIG:Release>:-s>)

# It exports the entry points and nothing else, which on Linux is also what lets a host unload it.
set(exports ${CMAKE_CURRENT_BINARY_DIR}/Vorlane)
if(WIN32)
  list(JOIN entry_points "\n" lines)
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    string(APPEND lines "\nmain=VSTPluginMain")
  endif()
  file(CONFIGURE OUTPUT ${exports}.def CONTENT "EXPORTS\n${lines}\n")
  target_sources(Vorlane PRIVATE ${exports}.def)
else()
  file(CONFIGURE OUTPUT ${exports}.map CONTENT "{ global: ${entry_points}; local: *; };\n")
  list(TRANSFORM entry_points PREPEND LINKER:--undefined= OUTPUT_VARIABLE wanted)
  target_link_options(Vorlane PRIVATE ${wanted} LINKER:--version-script=${exports}.map LINKER:--no-undefined)
  set_target_properties(Vorlane PROPERTIES LINK_DEPENDS ${exports}.map)
endif()

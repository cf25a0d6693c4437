# JUCE, as installed and unedited, in two static libraries: juce_core, and juce for everything above it.

set(JUCE_MODULES_DIR /usr/share/juce/modules CACHE PATH "The folder that holds JUCE's modules")

set(juce_modules events data_structures graphics gui_basics gui_extra audio_basics audio_processors)

# vorlane_juce_library(<target> <module>...)
function(vorlane_juce_library target)
  add_library(${target} STATIC)
  foreach(module ${ARGN})
    if(module STREQUAL gui_basics AND MINGW AND CMAKE_SIZEOF_VOID_P EQUAL 4)
      target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/shim/JuceGuiBasicsMingw32.cpp)
    else()
      target_sources(${target} PRIVATE ${JUCE_MODULES_DIR}/juce_${module}/juce_${module}.cpp)
    endif()
    target_compile_definitions(${target} PUBLIC JUCE_MODULE_AVAILABLE_juce_${module}=1)
  endforeach()
  set_target_properties(${target} PROPERTIES COMPILE_WARNING_AS_ERROR OFF)
  # At -O0 juce_gui_basics has too many sections for a Windows object file; -O3 only makes it larger.
  target_compile_options(${target} PRIVATE -w $<$<CONFIG:Release>:-O2> "$<$<AND:$<CONFIG:Debug>,$<BOOL:${WIN32}>>:-O1;-g0>")
  # Following JUCE's string loops would take most of the fuzzer's time. The sanitizers still watch them.
  if(VORLANE_SANITIZE MATCHES fuzzer)
    target_compile_options(${target} PRIVATE -fno-sanitize=fuzzer-no-link)
  endif()
endfunction()

vorlane_juce_library(juce_core core)
target_include_directories(juce_core SYSTEM PUBLIC ${JUCE_MODULES_DIR})
target_compile_definitions(juce_core PUBLIC
  JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1
  JUCE_STANDALONE_APPLICATION=0
  JUCE_DISPLAY_SPLASH_SCREEN=0 # as the GPLv3 licence of JUCE allows
  JUCE_MODAL_LOOPS_PERMITTED=1
  JUCE_USE_CURL=0
  JUCE_WEB_BROWSER=0
  $<IF:$<CONFIG:Debug>,DEBUG=1,NDEBUG=1>)

vorlane_juce_library(juce ${juce_modules})
target_link_libraries(juce PUBLIC juce_core)

if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/Codecs.cmake)
  target_include_directories(juce BEFORE PRIVATE ${CMAKE_CURRENT_LIST_DIR}/shim)
  target_compile_definitions(juce PUBLIC JUCE_USE_DIRECTWRITE=0)
  target_link_libraries(juce_core PRIVATE z uuid wsock32 wininet version ole32 ws2_32 oleaut32 shlwapi rpcrt4 winmm)
  # Every Windows DLL carries the stand-in for dxgi.dll, not only the ones tested under Wine: one DLL serves Windows
  # and Wine alike and cannot tell at link time where it will be loaded, and a plug-in that crashes in some hosts'
  # machines is worse than one that repaints by timer everywhere. The editor loses nothing it uses: its meters and
  # displays change at most 20 times a second, and the message loop's 60 Hz timer paints what they invalidated
  # (plugin/wrapper/windows/Platform.cpp). It also spares the DLL an import of dxgi.dll.
  target_sources(juce PRIVATE ${CMAKE_CURRENT_LIST_DIR}/shim/NoVerticalBlank.cpp)
  target_link_libraries(juce PRIVATE png jpeg imm32 comdlg32)
  target_link_options(juce_core INTERFACE -static)
else()
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(graphics REQUIRED IMPORTED_TARGET freetype2 libpng libjpeg)
  target_link_libraries(juce_core PRIVATE z dl pthread rt)
  target_link_libraries(juce PRIVATE PkgConfig::graphics)
endif()

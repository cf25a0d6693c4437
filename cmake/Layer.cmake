# vorlane_sources(<target> [<folder>...]): adds the C++ files of the current folder and of the named subfolders to one
# of our own targets, with our warnings. Includes are written from the top of the repository.
function(vorlane_sources target)
  foreach(folder . ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
    target_sources(${target} PRIVATE ${sources})
  endforeach()
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-Wall -Wextra>)
  # GCC takes plain `new` to align to 16 bytes, as an object that holds a Pair needs. The 32-bit Windows heap gives 8.
  if(WIN32 AND CMAKE_SIZEOF_VOID_P EQUAL 4)
    target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-faligned-new=8>)
  endif()
endfunction()

# vorlane_precompile_juce(<target>): halves the compile time of a target whose files all see JUCE's GUI headers.
function(vorlane_precompile_juce target)
  target_precompile_headers(${target} PRIVATE <juce_audio_processors/juce_audio_processors.h> ${ARGN})
endfunction()

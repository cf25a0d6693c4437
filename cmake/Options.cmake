# Settings that apply to everything we compile, JUCE included.

set(VORLANE_SANITIZE "" CACHE STRING "The sanitizers to build with, as -fsanitize takes them")
set(VORLANE_DEPS_DIR "$ENV{HOME}/.cache/vorlane" CACHE PATH "Where scripts/setup unpacks what it does not install")

# Code for one operating system sits in a subfolder of this name.
if(WIN32)
  set(VORLANE_PLATFORM windows)
else()
  set(VORLANE_PLATFORM linux)
endif()

find_program(CCACHE ccache)
if(CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER ${CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE})
endif()

add_compile_options(-ffunction-sections -fdata-sections)
add_link_options(LINKER:--gc-sections)

if(VORLANE_SANITIZE)
  add_compile_options(-O1 -g1 -fno-omit-frame-pointer -fsanitize=${VORLANE_SANITIZE} -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${VORLANE_SANITIZE})
endif()

# Debian's JUCE has no bundled codecs, and Debian has no MinGW builds of libpng or libjpeg.
# scripts/setup unpacks their sources.
file(GLOB png_dir ${VORLANE_DEPS_DIR}/codecs/libpng1.6-*)
file(GLOB jpeg_dir ${VORLANE_DEPS_DIR}/codecs/libjpeg-turbo-*)

set(png_src png pngerror pngget pngmem pngpread pngread pngrio pngrtran pngrutil pngset pngtrans pngwio pngwrite pngwtran pngwutil)
list(TRANSFORM png_src REPLACE "(.+)" "${png_dir}/\\1.c")
configure_file(${png_dir}/scripts/pnglibconf.h.prebuilt png/pnglibconf.h COPYONLY)
add_library(png STATIC ${png_src})
target_include_directories(png SYSTEM PUBLIC ${png_dir} ${CMAKE_BINARY_DIR}/png)
target_link_libraries(png PUBLIC z)
set_target_properties(png PROPERTIES COMPILE_WARNING_AS_ERROR OFF)

# libjpeg-turbo's own CMakeLists does not support add_subdirectory().
include(ExternalProject)
set(jpeg_bin ${CMAKE_BINARY_DIR}/jpeg)
ExternalProject_Add(jpeg_build SOURCE_DIR ${jpeg_dir} BINARY_DIR ${jpeg_bin}
  CMAKE_ARGS --toolchain ${CMAKE_TOOLCHAIN_FILE} -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_COMPILER_LAUNCHER=${CMAKE_C_COMPILER_LAUNCHER}
             -DCMAKE_INSTALL_PREFIX=${jpeg_bin} -DENABLE_SHARED=OFF -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF
  BUILD_COMMAND ${CMAKE_COMMAND} --build . --target jpeg-static -j1
  INSTALL_COMMAND "" BUILD_BYPRODUCTS ${jpeg_bin}/libjpeg.a)
add_library(jpeg INTERFACE)
add_dependencies(jpeg jpeg_build)
target_include_directories(jpeg SYSTEM INTERFACE ${jpeg_dir} ${jpeg_bin})
target_link_libraries(jpeg INTERFACE ${jpeg_bin}/libjpeg.a)

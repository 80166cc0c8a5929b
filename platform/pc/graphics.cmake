# The framebuffer and the video BIOS fonts, made at build time from Debian's console-data.
set(NEREOLOG_CONSOLE_FONTS /usr/share/consolefonts CACHE PATH "Folder of the console fonts of console-data")
find_package(ZLIB REQUIRED)
add_executable(romfont_gen romfont_gen.cpp cp437.cpp)
target_include_directories(romfont_gen PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(romfont_gen PRIVATE ZLIB::ZLIB)
add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/romfont.cpp
  COMMAND romfont_gen ${NEREOLOG_CONSOLE_FONTS} ${CMAKE_CURRENT_BINARY_DIR}/romfont.cpp
  DEPENDS romfont_gen
  COMMENT "Making the 8x8 and 8x16 code page 437 fonts")

# The graphics side of the displays: the sdl backend (SDL2) and the headless PNG snapshots
# (libpng); each library reaches only its backend file.
find_package(SDL2 REQUIRED)
find_package(PNG REQUIRED)
target_sources(platform_pc PRIVATE
  framebuffer.cpp
  ${CMAKE_CURRENT_BINARY_DIR}/romfont.cpp
  display_graphics.cpp
  display_headless_graphics.cpp
  display_sdl.cpp
  snapshot_png.cpp)
# The compiler's own system folder stays out of the lists, so that its headers keep their order.
get_target_property(sdl_includes SDL2::SDL2 INTERFACE_INCLUDE_DIRECTORIES)
set(png_includes ${PNG_INCLUDE_DIRS})
list(FILTER sdl_includes EXCLUDE REGEX "^/usr/include/?$")
list(FILTER png_includes EXCLUDE REGEX "^/usr/include/?$")
set_source_files_properties(display_sdl.cpp PROPERTIES INCLUDE_DIRECTORIES "${sdl_includes}")
set_source_files_properties(snapshot_png.cpp PROPERTIES INCLUDE_DIRECTORIES "${png_includes}")
target_link_libraries(platform_pc PRIVATE SDL2::SDL2 PNG::PNG)

nereolog_test(platform_pc_framebuffer_test LABEL platform
  SOURCES framebuffer_test.cpp display_graphics_test.cpp
  LIBS platform_pc)

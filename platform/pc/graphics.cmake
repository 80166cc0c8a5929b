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
target_sources(platform_pc PRIVATE framebuffer.cpp ${CMAKE_CURRENT_BINARY_DIR}/romfont.cpp)

nereolog_test(platform_pc_framebuffer_test LABEL platform
  SOURCES framebuffer_test.cpp
  LIBS platform_pc)

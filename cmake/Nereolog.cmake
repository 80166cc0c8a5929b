# Helpers shared by every folder's CMakeLists.txt.

include(GNUInstallDirs)
set(NEREOLOG_DATA_DIR ${CMAKE_INSTALL_DATADIR}/nereolog)
find_program(NEREOLOG_PANDOC pandoc)
if(NOT NEREOLOG_PANDOC)
  message(STATUS "pandoc not found: the manual pages are not made (.ci/install-deps installs it)")
endif()

# "distribution": what an installation holds (the programs users run, their data files, the manual
# pages, the package's documents) without the tests: cmake --build build --target distribution.
add_custom_target(distribution)

# nereolog_test(<name> LABEL <label> SOURCES <files...> LIBS <targets...>)
# A GoogleTest executable whose tests CTest runs under the given label.
function(nereolog_test name)
  cmake_parse_arguments(T "" "LABEL" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
    PROPERTIES LABELS ${T_LABEL}
    DISCOVERY_TIMEOUT 60)
endfunction()

# nereolog_program(<target>): a program users run. It lands in build/dist and is installed in bin/.
function(nereolog_program target)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${NEREOLOG_DIST})
  install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  add_dependencies(distribution ${target})
endfunction()

# nereolog_devtool(<target>): a developer's tool. It lands in build/dist beside the data files it
# shows, and is neither installed nor copied by the installer.
function(nereolog_devtool target)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${NEREOLOG_DIST})
endfunction()

# nereolog_data(<target> <files...>): data files of the distribution, made in build/dist by the
# target, installed in share/nereolog, where the programs look for them after the working
# directory and their own.
function(nereolog_data target)
  install(FILES ${ARGN} DESTINATION ${NEREOLOG_DATA_DIR})
  add_dependencies(distribution ${target})
endfunction()

# nereolog_fuzzer(<name> SOURCES <files...> LIBS <targets...> CORPUS <dir>)
# A libFuzzer target, built only with NEREOLOG_FUZZ; CTest runs it briefly over its seed corpus.
function(nereolog_fuzzer name)
  cmake_parse_arguments(F "" "CORPUS" "SOURCES;LIBS" ${ARGN})
  if(NOT NEREOLOG_FUZZ)
    return()
  endif()
  add_executable(${name} ${F_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  set(work ${CMAKE_CURRENT_BINARY_DIR}/${name}_corpus)
  add_test(NAME ${name}
    COMMAND sh -c "mkdir -p '${work}' && exec '$<TARGET_FILE:${name}>' -max_total_time=20 -timeout=5 -rss_limit_mb=1024 '${work}' '${F_CORPUS}'")
  set_tests_properties(${name} PROPERTIES LABELS fuzz)
endfunction()

# nereolog_benchmark(<name> SOURCES <files...> LIBS <targets...>): built when Google Benchmark is found; not run by CTest.
function(nereolog_benchmark name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT benchmark_FOUND)
    return()
  endif()
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# nereolog_man_page(<source.md>): a manual page written in Markdown (a pandoc title line
# "% NAME(1) ..."), turned into roff at build time as build/man/<name>.<section> (for man -l and
# the tests) and build/man/<name>.<section>.gz, which is installed in share/man/man<section>. The
# page carries the release's date and version. Without pandoc the build goes on without pages.
function(nereolog_man_page source)
  if(NOT NEREOLOG_PANDOC)
    return()
  endif()
  get_filename_component(page ${source} NAME_WLE)  # qd.1.md -> qd.1
  string(REGEX REPLACE ".*\\." "" section ${page})
  set(out ${CMAKE_BINARY_DIR}/man/${page})
  add_custom_command(OUTPUT ${out} ${out}.gz
    COMMAND ${CMAKE_COMMAND} -DPANDOC=${NEREOLOG_PANDOC} -DSOURCE=${CMAKE_CURRENT_SOURCE_DIR}/${source}
            -DOUTPUT=${out} -DDATE=${NEREOLOG_RELEASE_DATE} "-DFOOTER=Nereolog ${PROJECT_VERSION}"
            -P ${PROJECT_SOURCE_DIR}/cmake/manpage.cmake
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${source} ${PROJECT_SOURCE_DIR}/cmake/manpage.cmake
    COMMENT "Writing the manual page ${page}")
  add_custom_target(man_${page} ALL DEPENDS ${out} ${out}.gz)
  add_dependencies(distribution man_${page})
  install(FILES ${out}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endfunction()

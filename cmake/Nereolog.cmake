# Helpers shared by every folder's CMakeLists.txt.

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

# nereolog_program(<target>): the program lands in build/dist.
function(nereolog_program target)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${NEREOLOG_DIST})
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

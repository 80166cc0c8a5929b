# Runs a build step's command without its report on standard output, which belongs to someone
# running the tool by hand ("5 new dives, ..."), not among the build's lines; warnings on
# standard error still show, and a failure shows both:
#   cmake -P quiet.cmake -- COMMAND ARGS...
set(command)
set(taking OFF)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE ${last})
  if(taking)
    list(APPEND command "${CMAKE_ARGV${i}}")
  elseif("${CMAKE_ARGV${i}}" STREQUAL "--")
    set(taking ON)
  endif()
endforeach()
execute_process(COMMAND ${command} OUTPUT_VARIABLE output RESULT_VARIABLE failed)
if(failed)
  string(JOIN " " shown ${command})
  message(FATAL_ERROR "${output}${shown} failed: ${failed}")
endif()

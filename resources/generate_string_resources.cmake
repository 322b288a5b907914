# Turns the plain string file into a C++ table.
#   cmake -DINPUT=strings.txt -DOUTPUT=string_resources.cpp -P generate_string_resources.cmake
# The text escapes are \n, \t and \\ (the same in C++), so checked texts go
# into the literals as they stand, with only '"' and '?' escaped.

include(${CMAKE_CURRENT_LIST_DIR}/resource_file_steps.cmake)
read_resource_lines(lines)

set(body "")
set(count 0)
set(previous -1)
set(number 0)
foreach(line IN LISTS lines)
  math(EXPR number "${number} + 1")
  if(line STREQUAL "" OR line MATCHES "^#")
    continue()
  endif()
  if(NOT line MATCHES "^([0-9]+)( (.*))?$")
    message(FATAL_ERROR "${INPUT}:${number}: expected \"<id> <text>\"")
  endif()
  set(id "${CMAKE_MATCH_1}")
  set(text "${CMAKE_MATCH_3}")
  if(id GREATER 65535)
    message(FATAL_ERROR "${INPUT}:${number}: id ${id} out of range")
  endif()
  if(NOT id GREATER previous)
    message(FATAL_ERROR "${INPUT}:${number}: id ${id} does not ascend")
  endif()
  set(previous ${id})

  string(REPLACE "\\\\" "<zolve-backslash>" checked "${text}")
  string(REGEX REPLACE "\\\\[nt]" "" checked "${checked}")
  if(checked MATCHES "\\\\")
    message(FATAL_ERROR "${INPUT}:${number}: unknown escape (use \\n, \\t or \\\\)")
  endif()

  string(REPLACE "\"" "\\\"" text "${text}")
  string(REPLACE "?" "\\?" text "${text}")
  unhide_resource_text("${text}" text)
  string(APPEND body "    {${id}, \"${text}\"},\n")
  math(EXPR count "${count} + 1")
endforeach()

if(count EQUAL 0)
  set(body "    {0, nullptr},\n")
endif()

set(out "// Generated from ${INPUT}; do not edit.\n#include \"resources/string_resources.h\"\n\nconst string_resource program_string_resources[] = {\n${body}};\nconst std::size_t program_string_resource_count = ${count};\n")

write_generated_source("${out}")

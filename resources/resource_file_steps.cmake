# Steps shared by the resource compilers (included by generate_*.cmake).

if(NOT DEFINED INPUT OR NOT DEFINED OUTPUT)
  message(FATAL_ERROR "INPUT and OUTPUT are required")
endif()

# The input's lines as a list. List separators and brackets would split or
# join lines: they are hidden as <zolve-semicolon>, <zolve-open>, <zolve-close>.
function(read_resource_lines out)
  file(READ "${INPUT}" content)
  string(REPLACE ";" "<zolve-semicolon>" content "${content}")
  string(REPLACE "[" "<zolve-open>" content "${content}")
  string(REPLACE "]" "<zolve-close>" content "${content}")
  string(REPLACE "\r\n" "\n" content "${content}")
  string(REPLACE "\n" ";" lines "${content}")
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# Puts back what read_resource_lines hid.
function(unhide_resource_text text out)
  string(REPLACE "<zolve-semicolon>" ";" text "${text}")
  string(REPLACE "<zolve-open>" "[" text "${text}")
  string(REPLACE "<zolve-close>" "]" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Rewrites the output only on change so that dependants are not rebuilt for nothing.
function(write_generated_source text)
  if(EXISTS "${OUTPUT}")
    file(READ "${OUTPUT}" old)
    if(old STREQUAL text)
      return()
    endif()
  endif()
  file(WRITE "${OUTPUT}" "${text}")
endfunction()

# Stops the build at the line being read (the caller's `number`).
function(fail message)
  message(FATAL_ERROR "${INPUT}:${number}: ${message}")
endfunction()

# Checks a quoted text's escapes (\t and \\) and makes it a C++ literal body in 'out'.
function(literal text out)
  string(REPLACE "\\\\" "<zolve-backslash>" checked "${text}")
  string(REGEX REPLACE "\\\\t" "" checked "${checked}")
  if(checked MATCHES "\\\\")
    fail("unknown escape (use \\t or \\\\)")
  endif()
  string(REPLACE "?" "\\?" text "${text}")
  unhide_resource_text("${text}" text)
  set(${out} "${text}" PARENT_SCOPE)
endfunction()


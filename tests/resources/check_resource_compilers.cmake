# Runs each resource compiler on broken files; each must fail and name the
# file's line and fault. The good files must compile.

file(MAKE_DIRECTORY "${WORK}")
set(failures 0)

function(expect_failure generator text expected)
  file(WRITE "${WORK}/bad.txt" "${text}")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DINPUT=${WORK}/bad.txt -DOUTPUT=${WORK}/bad.cpp -P ${RESOURCES}/${generator}
    RESULT_VARIABLE result ERROR_VARIABLE error OUTPUT_QUIET)
  string(REPLACE "\n" " " error "${error}")
  string(REGEX REPLACE " +" " " error "${error}")
  if(result EQUAL 0 OR NOT error MATCHES "bad.txt:${expected}")
    message(SEND_ERROR "${generator} on [${text}]: expected \"bad.txt:${expected}\", got: ${error}")
  endif()
endfunction()

function(expect_success generator input)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DINPUT=${RESOURCES}/${input} -DOUTPUT=${WORK}/good.cpp -P ${RESOURCES}/${generator}
    RESULT_VARIABLE result ERROR_VARIABLE error)
  if(NOT result EQUAL 0)
    message(SEND_ERROR "${input}: ${error}")
  endif()
endfunction()

set(m generate_menu_resources.cmake)
expect_success(${m} menus.txt)
expect_failure(${m} "  item 1 \"a\"\n" "1: item before the first")
expect_failure(${m} "menu 5\n  item 1 \"a\"\nmenu 4\n" "3: menu id 4 does not ascend")
expect_failure(${m} "menu 5\n  popup \"x\"\n  item 1 \"a\"\n" "2: pop-up without items")
expect_failure(${m} "menu 5\n  popup \"x\"\n" "2: pop-up without items")
expect_failure(${m} "menu 5\n  item 1 \"a\"\n    item 2 \"b\"\n" "3: only a pop-up holds deeper items")
expect_failure(${m} "menu 5\n   item 1 \"a\"\n" "2: indent by two spaces")
expect_failure(${m} "menu 5\n  item 1 \"a\" bold\n" "2: expected item")
expect_failure(${m} "menu 5\n  item 1 a\n" "2: expected item")
expect_failure(${m} "menu 5\n  item 1 \"a\\q\"\n" "2: unknown escape")
expect_failure(${m} "menu 5\n  item 70000 \"a\"\n" "2: command 70000 out of range")
expect_failure(${m} "menu 5\n  separator x\n" "2: a separator takes nothing more")
expect_failure(${m} "menu 5\n  entry 1\n" "2: expected")

set(a generate_accelerator_resources.cmake)
expect_success(${a} accelerators.txt)
expect_failure(${a} "Ctrl+N 1\n" "1: key before the first")
expect_failure(${a} "table 5\nN 1\ntable 4\n" "3: table id 4 does not ascend")
expect_failure(${a} "table 5\nCtrl+Ctrl+N 1\n" "2: a modifier given twice")
expect_failure(${a} "table 5\nCtrl+[ 1\n" "2: only Alt goes with a character key")
expect_failure(${a} "table 5\nHyper+N 1\n" "2: unknown key")
expect_failure(${a} "table 5\nF25 1\n" "2: unknown key")
expect_failure(${a} "table 5\n0x00 1\n" "2: virtual key 0")
expect_failure(${a} "table 5\nCtrl+N\n" "2: expected")
expect_failure(${a} "table 5\nCtrl+N 65536\n" "2: command 65536 out of range")

set(s generate_string_resources.cmake)
expect_success(${s} strings.txt)
expect_failure(${s} "5 a\n4 b\n" "2: id 4 does not ascend")
expect_failure(${s} "x\n" "1: expected")

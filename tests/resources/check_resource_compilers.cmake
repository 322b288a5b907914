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

set(p generate_picture_resources.cmake)
expect_success(${p} pictures.txt)
expect_failure(${p} "cursor 5 2 2 0 0\n.#" "1: cursor 5 has 1 of 2 rows")
expect_failure(${p} "cursor 5 2 2 0 0\n.#\n#\n" "3: a row of 1 pixels in a picture 2 wide")
expect_failure(${p} "cursor 5 2 1 0 0\n.x\n" "2: a pixel that is no colour")
expect_failure(${p} "cursor 5 40 1 0 0\n" "1: a cursor is at most 32 x 32")
expect_failure(${p} "cursor 5 2 1 2 0\n..\n" "1: a cursor is at most 32 x 32 with its hot spot inside")
expect_failure(${p} "bitmap 5 1 1 colours .=000000 .=ffffff\n.\n" "1: colour key . given twice")
expect_failure(${p} "bitmap 5 1 1 colours .=00000\n.\n" "1: expected")
expect_failure(${p} "bitmap 5 1 1 colours .=000000\n.\ncursor 6 1 1 0 0\n.\n" "3: cursor 6 does not ascend")
expect_failure(${p} "bitmap 6 1 1 colours .=000000\n.\nbitmap 5 1 1 colours .=000000\n.\n" "3: bitmap 5 does not ascend")
expect_failure(${p} "picture 5\n" "1: expected")

set(d generate_dialog_resources.cmake)
expect_success(${d} dialogs.txt)
set(ok "  defbutton 1 \"OK\" 5 5 50 14\n")
expect_failure(${d} "${ok}" "1: control before the first")
expect_failure(${d} "dialog 5 \"a\" 10 10\n${ok}dialog 4 \"b\" 10 10\n${ok}" "3: dialog id 4 does not ascend")
expect_failure(${d} "dialog 5 \"a\" 10 10\ndialog 6 \"b\" 10 10\n${ok}" "1: dialog without controls")
expect_failure(${d} "dialog 5 \"a\" 10 10\n\n" "1: dialog without controls")
expect_failure(${d} "dialog 5 \"a\" 10\n${ok}" "1: expected dialog")
expect_failure(${d} "dialog 70000 \"a\" 10 10\n${ok}" "1: dialog id 70000 out of range")
expect_failure(${d} "dialog 5 \"a\" 0 10\n${ok}" "1: size out of range")
expect_failure(${d} "dialog 5 \"a\" 10 10\n  knob 1 \"a\" 1 2 3 4\n" "2: unknown control kind")
expect_failure(${d} "dialog 5 \"a\" 10 10\n  edit 1 \"\" 1 2 3\n" "2: expected <kind>")
expect_failure(${d} "dialog 5 \"a\" 10 10\n  edit 1 \"\" 1 2 3 4 bold\n" "2: expected <kind>")
expect_failure(${d} "dialog 5 \"a\" 10 10\n  edit -2 \"\" 1 2 3 4\n" "2: expected <kind>")
expect_failure(${d} "dialog 5 \"a\" 10 10\n  edit 65536 \"\" 1 2 3 4\n" "2: control id 65536 out of range")
expect_failure(${d} "dialog 5 \"a\" 10 10\n  edit 1 \"\" 1 40000 3 4\n" "2: position or size out of range")
expect_failure(${d} "dialog 5 \"a\" 10 10\n  ltext 1 \"a\\q\" 1 2 3 4\n" "2: unknown escape")
expect_failure(${d} "dialog 5 \"a\" 10 10\n  edit 1 \"\" 1 2 3 4 0x123456789\n" "2: style 0x123456789 out of range")
expect_failure(${d} "dialog 5 \"a\" 10 10\n   edit 1 \"\" 1 2 3 4\n" "2: expected <kind>")
expect_failure(${d} "dialog 5 \"a\" 10 10\nedit 1 \"\" 1 2 3 4\n" "2: expected \"dialog")

# The id names: after the texts, widened by the pop-ups where texts agree.
function(expect_names table text)
  file(WRITE "${WORK}/names.txt" "${text}")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DINPUT=${WORK}/names.txt -DTABLE=${table} -DOUTPUT=${WORK}/names.h
            -P ${RESOURCES}/generate_id_names.cmake
    RESULT_VARIABLE result ERROR_VARIABLE error)
  file(READ "${WORK}/names.h" header)
  foreach(expected IN LISTS ARGN)
    if(NOT result EQUAL 0 OR NOT header MATCHES "${expected}")
      message(SEND_ERROR "names of ${table} [${text}]: expected \"${expected}\" in: ${header}${error}")
    endif()
  endforeach()
endfunction()

expect_names(menus
  "menu 5\n  popup \"&Tools\"\n    popup \"&Move\"\n      item 3 \"&Rotate\"\n    popup \"&Copy\"\n      item 4 \"&Rotate\"\n    item 6 \"R&ound Edge...\\tCtrl+E\"\n    popup \"&Repeat\"\n      item 7 \"1\"\nmenu 8\n  popup \"Re&peat\"\n    item 9 \"1\"\n  item 6 \"Other\"\n"
  "command_move_rotate = 3;" "command_copy_rotate = 4;" "command_round_edge = 6;" "command_tools_repeat_1 = 7;"
  " command_repeat_1 = 9;")
expect_names(strings "5 Could not open help file. Please ...\n6 Error\n7 Error\n"
  "string_could_not_open_help_file = 5;" "string_error_6 = 6;" "string_error_7 = 7;")
expect_names(dialogs "dialog 5 \"Name\" 10 10\n  rtext -1 \"&Name:\" 1 2 3 4\n  edit 8 \"\" 1 2 3 4\n  defbutton 1 \"OK\" 1 2 3 4\ndialog 6 \"\" 10 10\n  button 2 \"Cancel\" 1 2 3 4\n"
  "dialog_name = 5;" "dialog_6 = 6;" "namespace dialog_name_controls {\ninline constexpr int32_t edit_name = 8;\ninline constexpr int32_t defbutton_ok = 1;"
  "namespace dialog_6_controls {\ninline constexpr int32_t button_cancel = 2;")

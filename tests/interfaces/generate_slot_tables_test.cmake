# Writes one test per table under tests/data/slots/: each named operation of
# the class sits at its position, and each reserved position raises 940 with
# its location. A table is "position,name,reserved location", one row per
# operation the class declares, the file named after the class.
#   cmake -DTABLE_DIR=<dir> -DSOURCE_DIR=<project> -DOUTPUT=<file> -P generate_slot_tables_test.cmake

file(GLOB tables "${TABLE_DIR}/*.csv")
list(SORT tables)
set(includes "")
set(tests "")
foreach(table IN LISTS tables)
  get_filename_component(class "${table}" NAME_WE)
  # The script interface lives a layer above the host interfaces.
  if(EXISTS "${SOURCE_DIR}/source/script/${class}.h")
    string(APPEND includes "#include \"script/${class}.h\"\n")
  else()
    string(APPEND includes "#include \"interfaces/${class}.h\"\n")
  endif()
  file(STRINGS "${table}" rows)
  list(POP_FRONT rows)  # the heading
  set(named "")
  set(reserved "")
  foreach(row IN LISTS rows)
    if(row STREQUAL "")
      continue()
    endif()
    if(NOT row MATCHES "^([0-9]+),([A-Za-z_][A-Za-z_0-9]*),(.*)$")
      message(FATAL_ERROR "${table}: cannot read the row \"${row}\"")
    endif()
    set(position ${CMAKE_MATCH_1})
    set(name ${CMAKE_MATCH_2})
    set(location "${CMAKE_MATCH_3}")
    string(APPEND named "        {${position}, \"${name}\", virtual_slot(&${class}::${name})},\n")
    if(NOT location STREQUAL "")
      string(APPEND reserved
        "        {${position}, \"${location}\", [](${class}* object) { object->${name}(); }},\n")
    endif()
  endforeach()
  string(APPEND tests "TEST(slot_tables, ${class})\n{\n    const named_slot named[] = {\n${named}    };\n")
  string(APPEND tests "    check_named_slots(named, std::size(named));\n")
  if(NOT reserved STREQUAL "")
    string(APPEND tests "    auto object = slot_table_object<${class}>();\n")
    string(APPEND tests "    const reserved_slot<${class}> reserved[] = {\n${reserved}    };\n")
    string(APPEND tests "    check_reserved_slots(object.get(), reserved, std::size(reserved));\n")
  endif()
  string(APPEND tests "}\n\n")
endforeach()

set(text "// Generated from tests/data/slots by generate_slot_tables_test.cmake.\n\n")
string(APPEND text "#include <gtest/gtest.h>\n\n#include <iterator>\n\n${includes}")
string(APPEND text "#include \"interfaces/slot_table_checks.h\"\n#include \"interfaces/slot_table_objects.h\"\n\n")
string(APPEND text "namespace {\n\n${tests}}  // namespace\n")
# Rewritten only when it changes, so that a table edit rebuilds one file.
file(WRITE "${OUTPUT}.new" "${text}")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")

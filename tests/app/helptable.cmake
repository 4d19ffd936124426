# tools/gen_help.py refuses a help table whose lines disagree (two topics on one number, name or
# page, half a topic, half an index entry, a line short of cells), and from a sound table writes
# the header's constant and the project file's alias and number for it.
#   cmake -DPYTHON=... -DSOURCE_DIR=... -DWORK=... -P helptable.cmake
cmake_minimum_required(VERSION 3.25)
set(generator ${SOURCE_DIR}/tools/gen_help.py)
set(sound "-    | -               | index.htm | Contents        | -               | -
1001 | kHelpMainWindow | main.htm  | The main window | The main window | every control.
")
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/index.htm.in "<ul>\n@HELP_PAGES@\n</ul>\n")

set(cases "two topics on one number" "1001 | kHelpOther | other.htm | Other | - | -"
  "one name for two topics" "1002 | kHelpMainWindow | other.htm | Other | - | -"
  "one page for two topics" "1002 | kHelpOther | main.htm | Other | - | -"
  "a number without a name" "1002 | - | other.htm | Other | - | -"
  "a name without a number" "- | kHelpOther | other.htm | Other | - | -"
  "a number that is none" "10x2 | kHelpOther | other.htm | Other | - | -"
  "a name not made of words" "1002 | kHelp_other | other.htm | Other | - | -"
  "a link without a summary" "1002 | kHelpOther | other.htm | Other | Other | -"
  "a line short of a cell" "1002 | kHelpOther | other.htm | Other | Other")
set(bad "")
list(LENGTH cases count)
math(EXPR last "${count} - 1")
foreach(at RANGE 0 ${last} 2)
  math(EXPR line_at "${at} + 1")
  list(GET cases ${at} name)
  list(GET cases ${line_at} line)
  file(WRITE ${WORK}/topics.txt "${sound}${line}\n")
  foreach(mode header project)
    if(mode STREQUAL "header")
      set(arguments ${WORK}/helptopics.h)
    else()
      set(arguments ${WORK}/index.htm.in ${WORK})
    endif()
    execute_process(COMMAND ${PYTHON} ${generator} ${mode} ${WORK}/topics.txt ${arguments}
      RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE message)
    if(result EQUAL 0 OR NOT message MATCHES "topics.txt:3: ")
      list(APPEND bad "${mode} took ${name} (${result}: ${message})")
    endif()
  endforeach()
endforeach()

file(REMOVE ${WORK}/helptopics.h ${WORK}/Vantari.hhp ${WORK}/index.htm)
file(WRITE ${WORK}/topics.txt "${sound}")
execute_process(COMMAND ${PYTHON} ${generator} header ${WORK}/topics.txt ${WORK}/helptopics.h
  RESULT_VARIABLE result)
execute_process(COMMAND ${PYTHON} ${generator} project ${WORK}/topics.txt ${WORK}/index.htm.in
  ${WORK} RESULT_VARIABLE result2)
if(NOT result EQUAL 0 OR NOT result2 EQUAL 0)
  list(APPEND bad "a sound table was refused (${result}, ${result2})")
else()
  file(READ ${WORK}/helptopics.h header)
  file(READ ${WORK}/Vantari.hhp project)
  file(READ ${WORK}/index.htm index)
  if(NOT header MATCHES "\n  kHelpMainWindow = 1001,\n")
    list(APPEND bad "the header lacks kHelpMainWindow = 1001:\n${header}")
  endif()
  if(NOT project MATCHES "\nDefault topic=index.htm\n"
     OR NOT project MATCHES "\nIDH_MAIN_WINDOW=main.htm\n"
     OR NOT project MATCHES "\n#define IDH_MAIN_WINDOW 1001\n")
    list(APPEND bad "the project file does not map 1001 to main.htm:\n${project}")
  endif()
  if(NOT index STREQUAL "<ul>\n  <li><a href=\"main.htm\">The main window</a>: every control.</li>\n</ul>\n")
    list(APPEND bad "the index lists other than main.htm:\n${index}")
  endif()
endif()

if(bad)
  list(JOIN bad "\n" text)
  message(FATAL_ERROR "${text}")
endif()

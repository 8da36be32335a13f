# The floors of the program and what each may include: numerics <- procedures
# <- window kit <- windows <- application, with the command-line tool and the
# Python module beside the window kit on the procedures.  A file may include
# the headers of its own floor and of those below it, never of one above or
# beside it; the floors under the windows, the command-line tool and the
# Python module include no Qt.
#   cmake -DSOURCE_DIR=<project> -P check_layers.cmake

set(floors numerics procedures kit windows app cli python)
set(allowed_numerics numerics)
set(allowed_procedures numerics procedures)
set(allowed_kit numerics procedures kit)
set(allowed_windows numerics procedures kit windows)
set(allowed_app numerics procedures kit windows app)
set(allowed_cli numerics procedures cli)
set(allowed_python numerics procedures python)
set(without_qt numerics procedures cli python)

# Which floor each header lives on; a header name on two floors would make
# the check (and the include paths) ambiguous.
set(faults "")
foreach(floor ${floors})
  file(GLOB headers RELATIVE ${SOURCE_DIR}/${floor} ${SOURCE_DIR}/${floor}/*.h)
  foreach(header ${headers})
    if(DEFINED floor_of_${header})
      string(APPEND faults "  ${header} is on two floors: ${floor_of_${header}} and ${floor}\n")
    endif()
    set(floor_of_${header} ${floor})
  endforeach()
endforeach()

set(checked 0)
foreach(floor ${floors})
  file(GLOB sources ${SOURCE_DIR}/${floor}/*.h ${SOURCE_DIR}/${floor}/*.cpp)
  foreach(source ${sources})
    math(EXPR checked "${checked} + 1")
    file(RELATIVE_PATH name ${SOURCE_DIR} ${source})
    file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    foreach(line ${includes})
      if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
        set(target ${CMAKE_MATCH_1})
        get_filename_component(base ${target} NAME)
        if(NOT target STREQUAL base)
          string(APPEND faults "  ${name} includes \"${target}\" by a path: include by name, through the floors' include paths\n")
        elseif(DEFINED floor_of_${base})
          list(FIND allowed_${floor} ${floor_of_${base}} found)
          if(found EQUAL -1)
            string(APPEND faults "  ${name} (${floor}) includes ${base} (${floor_of_${base}})\n")
          endif()
        endif()
      elseif(line MATCHES "#[ \t]*include[ \t]*<(Q[A-Za-z]*)")
        list(FIND without_qt ${floor} found)
        if(NOT found EQUAL -1)
          string(APPEND faults "  ${name} (${floor}) includes Qt's <${CMAKE_MATCH_1}>\n")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

if(checked LESS 50)
  message(FATAL_ERROR "only ${checked} source files found under ${SOURCE_DIR}: is SOURCE_DIR right?")
endif()
if(faults)
  message(FATAL_ERROR "includes against the floors of the program:\n${faults}")
endif()
message(STATUS "${checked} source files include only their own floor and those below it")

cmake_minimum_required(VERSION 3.25)
# Fails when a file includes a folder its layer must not use. The build
# already refuses most of these (each library of src/ sees only its own folder
# and the folders below it); this check also covers what the compiler cannot
# see: relative paths, the emulator, the tape, the programs, and a build
# without symbolic links.
#
# A rule is "<folder>|<folders it may include>". A header named without a
# folder must lie beside the file that includes it (or, where noted, in tape/).
set(rules
    # Qt Core only: what a program without windows links.
    "src/core|core ecrwizard"
    "src/settings|core ecrwizard settings"
    # Qt Widgets from here up.
    "src/platform|core platform"
    "src/controls|core platform controls"
    "src/driver|core platform driver ecrwizard"
    "src/framework|core platform controls driver ecrwizard framework"
    "src/pages|core platform controls driver ecrwizard framework pages"
    "src/service|core platform controls driver ecrwizard framework service"
    "src/exchange|core platform controls driver ecrwizard framework settings exchange"
    "src/window|core platform controls driver ecrwizard framework pages service settings exchange window"
    # The emulator knows the public header and the tape's items, nothing of src/.
    "emulator|ecrwizard"
    "tape|"
    # The host program knows the wizard only through its public header.
    "apps/ecr-wizard|ecrwizard"
    "apps/ecr-tape|"
    # The exchange tool links the Qt Core layers only; its catalogue generator
    # (CatalogueGenerator.cpp, run at build time) makes the pages.
    "apps/ecr-xch|core ecrwizard settings"
    "apps/zem-gallery|core platform controls")
# Files that may include more than their folder's rule: "<file>|<folders>".
set(exceptions
    "apps/ecr-xch/CatalogueGenerator.cpp|window")
# Folders whose headers named without a folder may also come from tape/.
set(tape_users emulator apps/ecr-tape)

set(failures "")
set(covered "")
set(extra_allowed "")
foreach(exception ${exceptions})
    string(REPLACE "|" ";" exception_fields "${exception}")
    list(GET exception_fields 0 exception_file)
    list(GET exception_fields 1 exception_folders)
    separate_arguments(exception_folders UNIX_COMMAND "${exception_folders}")
    foreach(folder ${exception_folders})
        list(APPEND extra_allowed "${ROOT}/${exception_file}|${folder}")
    endforeach()
endforeach()
foreach(rule ${rules})
    string(REPLACE "|" ";" rule_fields "${rule}")
    list(GET rule_fields 0 dir)
    list(LENGTH rule_fields count)
    set(allowed "")
    if(count GREATER 1)
        list(GET rule_fields 1 allowed)
        separate_arguments(allowed UNIX_COMMAND "${allowed}")
    endif()
    list(APPEND covered "${ROOT}/${dir}")
    file(GLOB_RECURSE files "${ROOT}/${dir}/*.h" "${ROOT}/${dir}/*.cpp" "${ROOT}/${dir}/*.c")
    foreach(file ${files})
        get_filename_component(here "${file}" DIRECTORY)
        file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
        foreach(line ${includes})
            string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*$" "\\1" header "${line}")
            if(header MATCHES "^([^/]+)/")
                list(FIND allowed "${CMAKE_MATCH_1}" found)
                list(FIND extra_allowed "${file}|${CMAKE_MATCH_1}" excepted)
                if(found LESS 0 AND excepted LESS 0)
                    list(APPEND failures "${file}: ${line}")
                endif()
            elseif(NOT EXISTS "${here}/${header}")
                list(FIND tape_users "${dir}" uses_tape)
                if(uses_tape LESS 0 OR NOT EXISTS "${ROOT}/tape/${header}")
                    list(APPEND failures "${file}: ${line}")
                endif()
            endif()
        endforeach()
    endforeach()
endforeach()

# A new folder of the wizard or a new program needs its rule.
file(GLOB folders LIST_DIRECTORIES true "${ROOT}/src/*" "${ROOT}/apps/*")
foreach(folder ${folders})
    if(IS_DIRECTORY "${folder}")
        list(FIND covered "${folder}" found)
        if(found LESS 0)
            list(APPEND failures "${folder}: a folder without a layering rule")
        endif()
    endif()
endforeach()

# A page reaches the register only through its table or the access layer.
file(GLOB page_files "${ROOT}/src/pages/*.cpp" "${ROOT}/src/pages/*.h")
foreach(file ${page_files})
    file(STRINGS "${file}" uses REGEX "EcrDriver|->Driver\\b|\\.Driver\\b")
    foreach(line ${uses})
        list(APPEND failures "${file}: ${line}")
    endforeach()
endforeach()

if(failures)
    list(JOIN failures "\n" text)
    message(FATAL_ERROR "Includes across the layers:\n${text}")
endif()
message(STATUS "layers: 1 passed, 0 failed")

# Fails when a file of the wizard includes a layer it must not depend on:
# platform <- driver <- framework and controls <- pages, service, exchange <-
# the main window, which alone knows every page.
set(rules
    "platform|driver/|host/|controls/|pages/|service/|exchange/"
    "driver|host/|controls/|pages/|service/|exchange/"
    "controls|host/|pages/|service/|exchange/"
    "host/framework|host/[A-Za-z0-9_]+\\.h|pages/|service/|exchange/"
    "pages|driver/EcrDriver\\.h|host/[A-Za-z0-9_]+\\.h|service/|exchange/"
    "service|pages/|exchange/"
    "exchange|pages/|service/")
set(failures "")
foreach(rule ${rules})
    string(REPLACE "|" ";" parts "${rule}")
    list(POP_FRONT parts dir)
    file(GLOB_RECURSE files "${SRC}/${dir}/*.h" "${SRC}/${dir}/*.cpp")
    foreach(file ${files})
        if(dir STREQUAL "host" OR (dir STREQUAL "platform" AND file MATCHES "/host/"))
            continue()
        endif()
        file(STRINGS "${file}" includes REGEX "^#include \"")
        foreach(line ${includes})
            foreach(forbidden ${parts})
                if(line MATCHES "^#include \"${forbidden}")
                    list(APPEND failures "${file}: ${line}")
                endif()
            endforeach()
        endforeach()
    endforeach()
endforeach()
# A page reaches the register only through its table or the access layer.
file(GLOB page_files "${SRC}/pages/*.cpp" "${SRC}/pages/*.h")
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

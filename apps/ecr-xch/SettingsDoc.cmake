# Writes docs/settings.md from the settings catalogue (MODE=write), or checks
# that the committed file is what the catalogue gives now (MODE=check).
execute_process(COMMAND ${ECR_XCH} catalogue --model 57 --markdown
    RESULT_VARIABLE result OUTPUT_VARIABLE markdown ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "ecr-xch catalogue failed (${result}): ${errors}")
endif()
if(MODE STREQUAL "write")
    file(WRITE ${DOC} "${markdown}")
    return()
endif()
file(READ ${DOC} committed)
if(NOT committed STREQUAL markdown)
    message(FATAL_ERROR "docs/settings.md is out of date with the settings catalogue; "
        "write it again with: cmake --build <build folder> --target settings-doc")
endif()

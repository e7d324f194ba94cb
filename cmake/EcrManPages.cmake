# Manual pages of the programs, made by help2man from what each program's
# --help and --version print in this build, so they never drift from them.
find_program(ECR_HELP2MAN help2man)
if(NOT ECR_HELP2MAN)
    message(WARNING "help2man not found (scripts/install-deps.sh installs it): no manual pages")
    return()
endif()

set(ecr_man_pages)
function(ecr_man_page target summary)
    set(page ${CMAKE_CURRENT_BINARY_DIR}/man/${target}.1)
    # The summary goes in through an include file: help2man decodes those in
    # the locale, but takes --name as bytes and would encode a Cyrillic one twice.
    set(include ${CMAKE_CURRENT_BINARY_DIR}/man/${target}.h2m)
    file(WRITE ${include} "[NAME]\n${target} \\- ${summary}\n")
    # From the program's own folder, so that the page names it without a path;
    # with no display and a private home. help2man runs the program in the
    # locale of --locale (C by default, which turns every Cyrillic letter into
    # "?"): C.UTF-8 keeps the Russian help as it is.
    add_custom_command(OUTPUT ${page}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/man
        COMMAND ${CMAKE_COMMAND} -E env "PATH=$<TARGET_FILE_DIR:${target}>:$ENV{PATH}"
            QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 LANG=C.UTF-8
            HOME=${CMAKE_CURRENT_BINARY_DIR}/man/home ASAN_OPTIONS=detect_leaks=0
            ${ECR_HELP2MAN} --locale=C.UTF-8 --no-info --section=1 --include=${include}
                --output=${page} ${target}
        DEPENDS ${target} ${include}
        COMMENT "Manual page of ${target} from its --help"
        VERBATIM)
    set(ecr_man_pages ${ecr_man_pages} ${page} PARENT_SCOPE)
endfunction()

ecr_man_page(ecr-wizard "мастер «Параметры оборудования»: настройки ККТ через её драйвер")
ecr_man_page(ecr-xch "файлы настроек ККТ в командной строке: выгрузка, загрузка, сравнение")
ecr_man_page(ecr-tape "лента, напечатанная эмулятором ККТ: показ, PNG, текст")
add_custom_target(man-pages ALL DEPENDS ${ecr_man_pages})
install(FILES ${ecr_man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT programs)

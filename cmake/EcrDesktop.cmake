# The desktop's entry, icon and AppStream metainfo of ecr-wizard, and bash
# completion for ecr-xch.
set(ECR_APP_ID org.ecrwizard.EcrWizard)
set(packaging ${PROJECT_SOURCE_DIR}/packaging)
install(FILES ${packaging}/${ECR_APP_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT programs)
install(FILES ${packaging}/${ECR_APP_ID}.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT programs)
install(FILES ${packaging}/${ECR_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT programs)
install(FILES ${packaging}/ecr-xch.bash-completion
    DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME ecr-xch
    COMPONENT programs)

include(CMakePackageConfigHelpers)

install(TARGETS ecrwizard ecremu EXPORT ecrwizardTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS ecr-wizard RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES include/ecrwizard/ecr_dispatch.h
    DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/ecrwizard)
install(EXPORT ecrwizardTargets NAMESPACE ecrwizard::
    DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/ecrwizard)

configure_package_config_file(cmake/ecrwizardConfig.cmake.in
    ${CMAKE_CURRENT_BINARY_DIR}/ecrwizardConfig.cmake
    INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/ecrwizard)
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/ecrwizardConfigVersion.cmake
    COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/ecrwizardConfig.cmake
    ${CMAKE_CURRENT_BINARY_DIR}/ecrwizardConfigVersion.cmake
    DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/ecrwizard)

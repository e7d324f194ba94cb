include(CMakePackageConfigHelpers)

# Install components, one Debian package each (cmake/EcrPackaging.cmake):
# wizard (the library), emulator (the register emulator's library), programs
# (ecr-wizard, ecr-xch, ecr-tape with their desktop files, manual pages and
# completion) and dev (the header and the CMake package).
install(TARGETS ecrwizard EXPORT ecrwizardTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT wizard NAMELINK_COMPONENT dev
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT wizard)
install(TARGETS ecremu EXPORT ecrwizardTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT emulator NAMELINK_COMPONENT dev
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT emulator)
install(TARGETS ecr-wizard RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT programs)
install(FILES include/ecrwizard/ecr_dispatch.h
    DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/ecrwizard COMPONENT dev)
install(EXPORT ecrwizardTargets NAMESPACE ecrwizard::
    DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/ecrwizard COMPONENT dev)

configure_package_config_file(cmake/ecrwizardConfig.cmake.in
    ${CMAKE_CURRENT_BINARY_DIR}/ecrwizardConfig.cmake
    INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/ecrwizard)
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/ecrwizardConfigVersion.cmake
    COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/ecrwizardConfig.cmake
    ${CMAKE_CURRENT_BINARY_DIR}/ecrwizardConfigVersion.cmake
    DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/ecrwizard COMPONENT dev)

include(${CMAKE_CURRENT_LIST_DIR}/EcrDesktop.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/EcrManPages.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/EcrPackaging.cmake)

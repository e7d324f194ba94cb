# Debian packages: cpack -G DEB in the build folder makes
#   libecrwizard0   the wizard library (WizardShow)
#   libecremu0      the register emulator's library (ecr_driver_create)
#   ecr-wizard      the programs ecr-wizard, ecr-xch and ecr-tape, with the
#                   desktop entry, manual pages and bash completion
#   libecrwizard-dev  the header and the CMake package
# Each depends on the Debian packages of the libraries it links.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ecrwizard)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The ecrwizard developers")
set(CPACK_PACKAGE_CONTACT "The ecrwizard developers <ecrwizard@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Settings wizard of fiscal cash registers")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL wizard emulator programs dev)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
# Our own libraries, found in the staging folders rather than in a package.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS
    ${CMAKE_BINARY_DIR}/src ${CMAKE_BINARY_DIR}/emulator)

set(libraries "libecrwizard0 (= ${PROJECT_VERSION}), libecremu0 (= ${PROJECT_VERSION})")

set(CPACK_DEBIAN_WIZARD_PACKAGE_NAME libecrwizard0)
set(CPACK_DEBIAN_WIZARD_PACKAGE_SECTION libs)
set(CPACK_COMPONENT_WIZARD_DESCRIPTION "Settings wizard of fiscal cash registers: library\n"
    " The library shows the window \"Параметры оборудования\" on a register's driver\n"
    " through its one C function WizardShow, for a host program to embed.")

set(CPACK_DEBIAN_EMULATOR_PACKAGE_NAME libecremu0)
set(CPACK_DEBIAN_EMULATOR_PACKAGE_SECTION libs)
set(CPACK_COMPONENT_EMULATOR_DESCRIPTION "Fiscal cash register emulator: library\n"
    " A register's driver (ecr_driver_create) that emulates a fiscal register, for\n"
    " trying and testing the settings wizard and its hosts without a register.")

set(CPACK_DEBIAN_PROGRAMS_PACKAGE_NAME ecr-wizard)
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_DEPENDS "${libraries}")
# The window needs a platform plugin; the standard dialogs speak Russian with
# Qt's translations.
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_RECOMMENDS "qt6-qpa-plugins, qt6-translations-l10n")
set(CPACK_COMPONENT_PROGRAMS_DESCRIPTION "Settings wizard of fiscal cash registers: programs\n"
    " ecr-wizard opens the settings wizard on a register's driver or the emulator;\n"
    " ecr-xch exports, imports, shows and compares settings exchange files on the\n"
    " command line (also as JSON); ecr-tape shows the emulated register's tape.")

set(CPACK_DEBIAN_DEV_PACKAGE_NAME libecrwizard-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "${libraries}")
set(CPACK_COMPONENT_DEV_DESCRIPTION "Settings wizard of fiscal cash registers: development files\n"
    " The C header ecrwizard/ecr_dispatch.h and the CMake package ecrwizard, for\n"
    " host programs and drivers that embed the wizard or provide a driver.")

include(CPack)

# The Debian package of the program, made by CPack from the install rules.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vql27config)
set(CPACK_PACKAGE_VENDOR "VQL27-Config developers")
set(CPACK_PACKAGE_CONTACT "${VQL_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VQL_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "configuration tool for VQL27X door stations")
# CPack puts the summary above this as the synopsis line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "An installer connects a USB-RS485 adapter to the installation bus of an
apartment video intercom; the tool finds the VQL27X door station, reads and
writes its parameters, room table, installer tags and access cards, checks
which indoor monitors answer, records a trace of the bus traffic, and keeps
project files (.ddx) and card files (.acd).")
# The libraries come from dpkg-shlibdeps; the platform plugin and the toolkit's own texts
# in the menu's language are loaded at run time, so nothing links to them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/cpack-prebuild.cmake)
# What the package check (scripts/check-package.sh) expects in the package: one path a line,
# relative to /. The companion tool and its manual page are expected when their target is
# built here; the help document when the build made one (the check looks for it).
set(VQL_PACKAGE_FILES
  usr/bin/vql27config
  usr/share/applications/${VQL_APP_ID}.desktop
  usr/share/metainfo/${VQL_APP_ID}.metainfo.xml
  usr/share/icons/hicolor/scalable/apps/vql27config.svg
  usr/share/mime/packages/vql27config.xml
  usr/share/man/man1/vql27config.1.gz
  usr/share/doc/vql27config/copyright
  usr/share/doc/vql27config/changelog.Debian.gz)
file(GLOB VQL_LANGUAGE_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/lang/Language.*)
foreach(lang_file ${VQL_LANGUAGE_FILES})
  get_filename_component(lang_name ${lang_file} NAME)
  list(APPEND VQL_PACKAGE_FILES usr/share/vql27config/${lang_name})
endforeach()
if(EXISTS ${PROJECT_SOURCE_DIR}/packaging/Splash.bmp)
  list(APPEND VQL_PACKAGE_FILES usr/share/vql27config/Splash.bmp)
endif()
if(TARGET vql27ctl)
  list(APPEND VQL_PACKAGE_FILES usr/bin/vql27ctl usr/share/man/man1/vql27ctl.1.gz
       usr/share/doc/vql27config/vql27ctl.schema.json)
endif()
list(JOIN VQL_PACKAGE_FILES "\n" VQL_PACKAGE_FILE_LINES)
file(WRITE ${CMAKE_BINARY_DIR}/package-files.txt "${VQL_PACKAGE_FILE_LINES}\n")

include(CPack)

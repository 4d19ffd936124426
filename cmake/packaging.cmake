# The Debian package of the installed program (scripts/package): CPack's DEB generator, with
# the dependencies Debian's own packages give (dpkg-shlibdeps over the installed program).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vantari)
set(CPACK_PACKAGE_VENDOR Korvatek)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "task planner for glider pilots who fly with FLARM")
set(CPACK_PACKAGE_DESCRIPTION
  "Vantari reads a CUP turnpoint file, composes a glider task and its distance, and writes the\n\
task with the pilot and glider declaration as FLARMCFG.TXT onto the card for the FLARM device.")
set(CPACK_PACKAGE_CONTACT "Korvatek <vantari@korvatek.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so no library link names them: the X11 and Wayland window system
# plug-ins of the toolkit.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
include(CPack)

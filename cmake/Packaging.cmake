# cpack (in a build folder) makes pegulon_3.1.0.0_amd64.deb from the install rules; apt-get
# installs it with what it needs. Needs dpkg-shlibdeps (dpkg-dev) and file.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pegulon)
set(CPACK_PACKAGE_VENDOR Pegulon-Team)
set(CPACK_PACKAGE_CONTACT "Pegulon-Team <pegulon@example.org>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "blood alcohol estimate in per mille by Widmark's formula")
set(CPACK_PACKAGE_DESCRIPTION
    "Pegulon estimates a person's blood alcohol level in per mille after
drinking, by Widmark's formula. It takes the drinks (litres of six common
drinks, or millilitres and strength of six drinks of one's own), the
drinking period, stomach filling, sex, body weight and constitution, and
shows the maximum level, when it is reached, when one is sober again, the
effects to expect and a chart over 48 hours. The program speaks German.")

set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://example.org/pegulon)
# The libraries the program links are found by dpkg-shlibdeps; what it loads at run time by name
# is named here: its fonts and the German texts of Qt's own dialogs and menus.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wine, qt6-translations-l10n")
# Qt's Wayland platform plugin: on a Wayland desktop the program runs natively, sharp at every
# scale, instead of through XWayland. Recommended, as X11 alone still works.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")

include(CPack)

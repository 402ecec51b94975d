# SPDX-License-Identifier: GPL-3.0-or-later
# The .deb a school installs with apt.

# The install rules stand beside their targets; this packs what they install.
set(CPACK_GENERATOR DEB)
# The title may hold any character: pass every value as written.
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_PACKAGE_NAME ${VELK_PACKAGE})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "VELK")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "multiple-choice test for pupils, in Bulgarian")
set(CPACK_PACKAGE_DESCRIPTION
    "A closed, single-answer multiple-choice test in one fixed-size window.\n\
Every start orders the questions and their answers anew, and grading\n\
shows the score and the worked solutions.")
set(CPACK_PACKAGE_CONTACT "VELK maintainers <velk@example.org>")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://velk.example.org")
# The libraries the program links, and what it loads at run time
# (PackageNames.cmake).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${VELK_RUNTIME_DEPENDS}")
include(CPack)

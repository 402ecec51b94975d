# SPDX-License-Identifier: GPL-3.0-or-later
# The names the installed program goes by, and the package documents.
#
# A build installs the package "velk" with the program "velk". A test's own
# package "velk-<id>", where every name carries the id so that several tests
# install side by side, is made by the teacher's kit (maker/): it fills in
# the templates of package/ and maker/templates/ with the same names.

set(VELK_RELEASE_DATE 2026-12-11)
set(VELK_CHANGELOG_DATE "Fri, 11 Dec 2026 12:00:00 +0000")
# dpkg-shlibdeps finds the libraries the program links; what is loaded at
# run time must be named: libqt6gui6 carries the X11 display plugin and the
# JPEG reader, fonts-liberation2 the serif font that stands in for Times New
# Roman.
set(VELK_RUNTIME_DEPENDS "libqt6core6, libqt6gui6, libqt6widgets6, fonts-liberation2")

set(VELK_PACKAGE velk)
set(VELK_APP_ID org.example.velk)
set(VELK_TEST_TITLE "ВЕЛК - тест")
set(VELK_SIZE_TEXT "questions")
set(VELK_PROGRAM ${VELK_PACKAGE})
set(VELK_ICON ${VELK_PACKAGE})

# The title in each file's own quoting.
string(STRIP "${VELK_TEST_TITLE}" VELK_TITLE)
string(REPLACE "\\" "\\\\" VELK_DESKTOP_TITLE "${VELK_TITLE}")
string(REPLACE "&" "&amp;" VELK_XML_TITLE "${VELK_TITLE}")
string(REPLACE "<" "&lt;" VELK_XML_TITLE "${VELK_XML_TITLE}")
string(REPLACE ">" "&gt;" VELK_XML_TITLE "${VELK_XML_TITLE}")
string(REPLACE "\\" "\\e" VELK_ROFF_TITLE "${VELK_TITLE}")
string(REPLACE "-" "\\-" VELK_ROFF_TITLE "${VELK_ROFF_TITLE}")
set(VELK_MAN_NAME ${VELK_PROGRAM})

set(velk_pkg_dir "${PROJECT_BINARY_DIR}/package")
set(velk_templates "${PROJECT_SOURCE_DIR}/cmake/package")
# The build's menu entry and metainfo are the files in ui/desktop.
set(VELK_DESKTOP_DIR "${PROJECT_SOURCE_DIR}/ui/desktop")

configure_file("${velk_templates}/test.1.in" "${velk_pkg_dir}/${VELK_PROGRAM}.1" @ONLY)
configure_file("${velk_templates}/changelog.in" "${velk_pkg_dir}/changelog" @ONLY)
# Debian wants both compressed, without a time stamp in the gzip header.
foreach(f ${VELK_PROGRAM}.1 changelog)
  execute_process(COMMAND gzip -9nc "${velk_pkg_dir}/${f}" OUTPUT_FILE "${velk_pkg_dir}/${f}.gz"
                  RESULT_VARIABLE velk_gzip_result)
  if(NOT velk_gzip_result EQUAL 0)
    message(FATAL_ERROR "gzip ${f}: ${velk_gzip_result}")
  endif()
endforeach()
install(FILES "${velk_pkg_dir}/${VELK_PROGRAM}.1.gz" DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES "${velk_templates}/copyright" "${velk_pkg_dir}/changelog.gz"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${VELK_PACKAGE})

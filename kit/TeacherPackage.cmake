# SPDX-License-Identifier: GPL-3.0-or-later
# The teacher's kit as a Debian package of its own, velk-teacher
# (scripts/teacher-kit.sh): the program, the kit folder the build stages
# (target velk_kit) and the menu entry, manual page and documents. Its
# install rules belong to the component "teacher" and are left out of a
# plain install, so the pupil's package never carries the kit, which shows
# the answers.

set(velk_kit_pkg "${PROJECT_BINARY_DIR}/package-teacher")
configure_file(package/velk-teacher.1.in "${velk_kit_pkg}/velk-teacher.1" @ONLY)
configure_file(package/changelog.in "${velk_kit_pkg}/changelog" @ONLY)
foreach(f velk-teacher.1 changelog)
  execute_process(COMMAND gzip -9nc "${velk_kit_pkg}/${f}" OUTPUT_FILE "${velk_kit_pkg}/${f}.gz"
                  RESULT_VARIABLE velk_gzip_result)
  if(NOT velk_gzip_result EQUAL 0)
    message(FATAL_ERROR "gzip ${f}: ${velk_gzip_result}")
  endif()
endforeach()
# The project's copyright, and the Windows runtime the kit carries.
file(READ "${PROJECT_SOURCE_DIR}/cmake/package/copyright" velk_copyright)
file(READ package/copyright-kit velk_copyright_kit)
string(FIND "${velk_copyright}" "License: GPL-3+\n" velk_at)
string(SUBSTRING "${velk_copyright}" 0 ${velk_at} velk_head)
string(SUBSTRING "${velk_copyright}" ${velk_at} -1 velk_tail)
file(WRITE "${velk_kit_pkg}/copyright" "${velk_head}${velk_copyright_kit}${velk_tail}")

install(TARGETS velk_teacher RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT teacher EXCLUDE_FROM_ALL)
# The compiler's notes in .comment are no use in a package; strip leaves them.
if(CMAKE_STRIP)
  install(CODE "execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment
                                        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/velk-teacher\")"
          COMPONENT teacher EXCLUDE_FROM_ALL)
endif()
# The kit as the build staged it, where the program looks for it
# (<bin>/../lib/velk-teacher, whatever the libraries' folder). The Windows
# files are data here: not executable, as nothing runs them on this machine.
install(DIRECTORY "${PROJECT_BINARY_DIR}/kit/" DESTINATION lib/velk-teacher
        COMPONENT teacher EXCLUDE_FROM_ALL
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
        PATTERN "linux/velk" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                         WORLD_READ WORLD_EXECUTE)
install(FILES package/org.example.velk.teacher.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        COMPONENT teacher EXCLUDE_FROM_ALL)
install(FILES "${PROJECT_SOURCE_DIR}/ui/icons/velk-16.png" DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/16x16/apps
        RENAME velk-teacher.png COMPONENT teacher EXCLUDE_FROM_ALL)
install(FILES "${PROJECT_SOURCE_DIR}/ui/icons/velk-32.png" DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps
        RENAME velk-teacher.png COMPONENT teacher EXCLUDE_FROM_ALL)
install(FILES "${PROJECT_SOURCE_DIR}/ui/icons/velk.svg" DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME velk-teacher.svg COMPONENT teacher EXCLUDE_FROM_ALL)
install(FILES package/velk-teacher.lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME velk-teacher COMPONENT teacher EXCLUDE_FROM_ALL)
install(FILES "${velk_kit_pkg}/velk-teacher.1.gz" DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
        COMPONENT teacher EXCLUDE_FROM_ALL)
install(FILES "${velk_kit_pkg}/copyright" "${velk_kit_pkg}/changelog.gz"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/velk-teacher COMPONENT teacher EXCLUDE_FROM_ALL)

# cpack --config CPackTeacherConfig.cmake packs the component alone.
set(VELK_KIT_BUILD_DIR "${PROJECT_BINARY_DIR}")
configure_file(package/CPackTeacherConfig.cmake.in "${PROJECT_BINARY_DIR}/CPackTeacherConfig.cmake" @ONLY)

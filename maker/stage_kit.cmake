# SPDX-License-Identifier: GPL-3.0-or-later
# Stages a kit (layout in maker/maker.h), run by the build (KitStage.cmake):
#   cmake -DKIT=DIR -DPROGRAM=FILE -DSTRIP=TOOL -DTEMPLATES=DIR -DKIT_TEMPLATES=DIR
#         -DICONS=DIR
#         -DREADME=FILE -DRELEASE_DATE=... -DCHANGELOG_DATE=...
#         -DRUNTIME_DEPENDS=... [-DWINDOWS_PROGRAM_DIR=DIR] [-DTEMPLATE_MSI=FILE]
#         -P stage_kit.cmake

cmake_minimum_required(VERSION 3.22)

# Only the kit's own folders: in the build tree the kit shares its folder
# with the build of kit/ (velk-teacher).
file(REMOVE_RECURSE "${KIT}/linux" "${KIT}/templates" "${KIT}/windows")
file(MAKE_DIRECTORY "${KIT}/linux" "${KIT}/templates")

# The pupil's program, stripped as Debian's packages are.
if(STRIP)
  execute_process(COMMAND "${STRIP}" --strip-unneeded --remove-section=.comment --remove-section=.note
                          -o "${KIT}/linux/velk" "${PROGRAM}"
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "strip ${PROGRAM}: ${result}")
  endif()
else()
  message(WARNING "No strip tool: the kit's program keeps its symbols")
  file(COPY_FILE "${PROGRAM}" "${KIT}/linux/velk")
endif()
file(CHMOD "${KIT}/linux/velk" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
     GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# Its Depends line, once: the libraries it links, as dpkg-shlibdeps names
# them, then what it loads at run time.
string(REPLACE ", " ";" runtime "${RUNTIME_DEPENDS}")
find_program(SHLIBDEPS dpkg-shlibdeps)
set(depends "")
if(SHLIBDEPS)
  set(work "${KIT}/../kit-shlibdeps")
  file(REMOVE_RECURSE "${work}")
  file(MAKE_DIRECTORY "${work}/debian")
  file(WRITE "${work}/debian/control" "")
  execute_process(COMMAND "${SHLIBDEPS}" -O "-e${KIT}/linux/velk"
                  WORKING_DIRECTORY "${work}" OUTPUT_VARIABLE out ERROR_VARIABLE err
                  RESULT_VARIABLE result)
  file(REMOVE_RECURSE "${work}")
  if(NOT result EQUAL 0 OR NOT out MATCHES "shlibs:Depends=([^\n]*)")
    message(FATAL_ERROR "dpkg-shlibdeps ${KIT}/linux/velk: ${err}")
  endif()
  string(REPLACE ", " ";" depends "${CMAKE_MATCH_1}")
else()
  message(WARNING "dpkg-shlibdeps is not installed (Debian package dpkg-dev): the kit's "
                  "linux/depends names the libraries the program links without their versions")
  set(depends libc6 libgcc-s1 libstdc++6)
endif()
set(named "")
foreach(d IN LISTS depends)
  string(REGEX REPLACE "[ (].*" "" name "${d}")
  list(APPEND named "${name}")
endforeach()
foreach(d IN LISTS runtime)
  if(NOT d IN_LIST named)
    list(APPEND depends "${d}")
  endif()
endforeach()
list(JOIN depends ", " depends)
file(WRITE "${KIT}/linux/depends" "${depends}\n")

# The templates the maker fills in for each test, and the fixed dates every
# file it makes carries.
# Those the build also uses for its own package are in cmake/package/, the
# others in maker/templates/.
foreach(dir "${TEMPLATES}" "${KIT_TEMPLATES}")
  file(GLOB files "${dir}/*")
  file(COPY ${files} DESTINATION "${KIT}/templates")
endforeach()
foreach(f velk-16.png velk-32.png velk.svg velk.ico)
  file(COPY_FILE "${ICONS}/${f}" "${KIT}/templates/${f}")
endforeach()
file(COPY_FILE "${README}" "${KIT}/templates/README-windows.txt")
file(WRITE "${KIT}/templates/dates" "release-date: ${RELEASE_DATE}\nchangelog-date: ${CHANGELOG_DATE}\n")

if(WINDOWS_PROGRAM_DIR)
  if(NOT EXISTS "${WINDOWS_PROGRAM_DIR}/velk.exe")
    message(FATAL_ERROR "VELK_WINDOWS_PROGRAM_DIR: there is no velk.exe in ${WINDOWS_PROGRAM_DIR}")
  endif()
  file(MAKE_DIRECTORY "${KIT}/windows")
  file(COPY "${WINDOWS_PROGRAM_DIR}/" DESTINATION "${KIT}/windows/program")
  if(TEMPLATE_MSI)
    file(COPY_FILE "${TEMPLATE_MSI}" "${KIT}/windows/template.msi")
  endif()
endif()

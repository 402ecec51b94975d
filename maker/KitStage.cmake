# SPDX-License-Identifier: GPL-3.0-or-later
# velk_kit_target(NAME DIR [WINDOWS_PROGRAM_DIR DIR] [TEMPLATE_MSI FILE]
#                 [DEPENDS target...]): a target that stages a kit in DIR
# from the tree's pupil's program and templates (stage_kit.cmake).
function(velk_kit_target name dir)
  cmake_parse_arguments(arg "" "WINDOWS_PROGRAM_DIR;TEMPLATE_MSI" "DEPENDS" ${ARGN})
  set(source "${PROJECT_SOURCE_DIR}")
  set(inputs
      "${source}/maker/templates/test.desktop.in" "${source}/maker/templates/test.metainfo.xml.in"
      "${source}/maker/templates/control.in"
      "${source}/cmake/package/test.1.in" "${source}/cmake/package/changelog.in"
      "${source}/cmake/package/copyright"
      "${source}/ui/icons/velk-16.png" "${source}/ui/icons/velk-32.png" "${source}/ui/icons/velk.svg"
      "${source}/ui/icons/velk.ico" "${source}/scripts/windows/README.txt"
      "${source}/maker/stage_kit.cmake")
  if(arg_WINDOWS_PROGRAM_DIR)
    file(GLOB_RECURSE windows_files CONFIGURE_DEPENDS "${arg_WINDOWS_PROGRAM_DIR}/*")
    list(APPEND inputs ${windows_files})
  endif()
  if(arg_TEMPLATE_MSI)
    list(APPEND inputs "${arg_TEMPLATE_MSI}")
  endif()
  set(stamp "${CMAKE_CURRENT_BINARY_DIR}/${name}.stamp")
  add_custom_command(
    OUTPUT "${stamp}"
    COMMAND "${CMAKE_COMMAND}" "-DKIT=${dir}" "-DPROGRAM=$<TARGET_FILE:velk>" "-DSTRIP=${CMAKE_STRIP}"
            "-DTEMPLATES=${source}/cmake/package" "-DKIT_TEMPLATES=${source}/maker/templates" "-DICONS=${source}/ui/icons"
            "-DREADME=${source}/scripts/windows/README.txt"
            "-DRELEASE_DATE=${VELK_RELEASE_DATE}" "-DCHANGELOG_DATE=${VELK_CHANGELOG_DATE}"
            "-DRUNTIME_DEPENDS=${VELK_RUNTIME_DEPENDS}"
            "-DWINDOWS_PROGRAM_DIR=${arg_WINDOWS_PROGRAM_DIR}" "-DTEMPLATE_MSI=${arg_TEMPLATE_MSI}"
            -P "${source}/maker/stage_kit.cmake"
    COMMAND "${CMAKE_COMMAND}" -E touch "${stamp}"
    DEPENDS velk ${inputs} ${arg_DEPENDS}
    COMMENT "Staging the kit ${dir}"
    VERBATIM)
  add_custom_target(${name} ALL DEPENDS "${stamp}")
endfunction()

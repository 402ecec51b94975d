# SPDX-License-Identifier: GPL-3.0-or-later
# The pupil's program never carries the teacher's tools, which show the
# answers: configuring stops if `velk` links, directly or through another
# library, one of them.
set(VELK_TEACHER_LIBRARIES velk_engine_teacher velk_sheet_lib velk_preview_lib)

# Every target `target` links, through the libraries it links in turn.
function(velk_linked_targets target out)
  set(seen "")
  set(queue "${target}")
  while(queue)
    list(POP_FRONT queue current)
    if(NOT TARGET "${current}" OR current IN_LIST seen)
      continue()
    endif()
    list(APPEND seen "${current}")
    get_target_property(type "${current}" TYPE)
    set(links "")
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(direct "${current}" LINK_LIBRARIES)
      if(direct)
        list(APPEND links ${direct})
      endif()
    endif()
    get_target_property(usage "${current}" INTERFACE_LINK_LIBRARIES)
    if(usage)
      list(APPEND links ${usage})
    endif()
    foreach(link IN LISTS links)
      # $<LINK_ONLY:x> and the like name their target inside.
      string(REGEX REPLACE "^\\$<[A-Z_]+:(.*)>$" "\\1" link "${link}")
      list(APPEND queue "${link}")
    endforeach()
  endwhile()
  list(REMOVE_ITEM seen "${target}")
  set(${out} "${seen}" PARENT_SCOPE)
endfunction()

function(velk_check_pupil_links program)
  velk_linked_targets(${program} linked)
  foreach(teacher IN LISTS VELK_TEACHER_LIBRARIES)
    if(teacher IN_LIST linked)
      message(FATAL_ERROR "The pupil's program ${program} links ${teacher}, a teacher's library that "
                          "shows the answers. Link it only into the teacher's tools.")
    endif()
  endforeach()
endfunction()

# Run by cmake --install (see VlmInstall.cmake), when the prefix is known:
# the links in <prefix>/bin and the desktop entries with the programs' full
# paths, both listed in install_manifest.txt. Then the desktop's MIME and
# application caches are refreshed when the tools are there and nothing is
# staged (DESTDIR), and the list of the installation is written for
# uninstall.sh. The prefix and program directory are those
# VlmInstallBegin.cmake found.
set(_root "${VLM_INSTALL_ROOT}")
set(_progdir "${VLM_PROGRAM_DIR}")

file(MAKE_DIRECTORY "${_root}/${VLM_INSTALL_BINDIR}")
foreach(p ${VLM_PROGRAMS})
  set(_link "${_root}/${VLM_INSTALL_BINDIR}/${p}")
  file(REMOVE "${_link}")
  file(RELATIVE_PATH _target "${CMAKE_INSTALL_PREFIX}/${VLM_INSTALL_BINDIR}" "${_progdir}/${p}")
  file(CREATE_LINK "${_target}" "${_link}" SYMBOLIC)
  message(STATUS "Installing: ${_link} -> ${_target}")
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${_link}")
endforeach()

# Exec lines quote the path; inside quotes \, ", ` and $ take a backslash.
string(REPLACE "\\" "\\\\\\\\" VLM_EXEC_DIR "${_progdir}")
string(REPLACE "\"" "\\\\\"" VLM_EXEC_DIR "${VLM_EXEC_DIR}")
string(REPLACE "`" "\\\\`" VLM_EXEC_DIR "${VLM_EXEC_DIR}")
string(REPLACE "$" "\\\\$" VLM_EXEC_DIR "${VLM_EXEC_DIR}")
set(_apps "${_root}/${VLM_INSTALL_DATADIR}/applications")
file(MAKE_DIRECTORY "${_apps}")
foreach(entry vlm-client vlm-fbd vlm-lad)
  configure_file("${VLM_DESKTOP_SOURCE}/${entry}.desktop.in" "${_apps}/${entry}.desktop" @ONLY)
  message(STATUS "Installing: ${_apps}/${entry}.desktop")
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${_apps}/${entry}.desktop")
endforeach()

if("$ENV{DESTDIR}" STREQUAL "")
  find_program(_update_mime update-mime-database)
  if(_update_mime)
    execute_process(COMMAND "${_update_mime}" "${CMAKE_INSTALL_PREFIX}/${VLM_INSTALL_DATADIR}/mime"
      RESULT_VARIABLE _r OUTPUT_QUIET ERROR_QUIET)
  endif()
  find_program(_update_desktop update-desktop-database)
  if(_update_desktop)
    execute_process(COMMAND "${_update_desktop}" "${_apps}" RESULT_VARIABLE _r OUTPUT_QUIET ERROR_QUIET)
  endif()
endif()

# The list uninstall.sh reads, beside it in the program directory: the prefix,
# the data folder, every file put in place and the folders made (children
# before their parents). A new installation into the same program directory
# adds to the list of the one before. Paths are the installed ones (without
# DESTDIR).
set(_list "${VLM_STAGED_PROGRAM_DIR}/installed-files.txt")
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${_list}")
set(_files ${CMAKE_INSTALL_MANIFEST_FILES})
set(_folders ${VLM_MADE_FOLDERS})
if(EXISTS "${_list}")
  file(STRINGS "${_list}" _before)
  foreach(line IN LISTS _before)
    if(line MATCHES "^file (.*)$")
      list(APPEND _files "$ENV{DESTDIR}${CMAKE_MATCH_1}")
    elseif(line MATCHES "^folder (.*)$")
      list(APPEND _folders "$ENV{DESTDIR}${CMAKE_MATCH_1}")
    endif()
  endforeach()
endif()
list(REMOVE_DUPLICATES _files)
list(REMOVE_DUPLICATES _folders)
list(SORT _folders ORDER DESCENDING)
string(LENGTH "$ENV{DESTDIR}" _staged)
set(_text "# What this installation put in place; read by uninstall.sh beside it.\n")
string(APPEND _text "prefix ${CMAKE_INSTALL_PREFIX}\n" "data ${CMAKE_INSTALL_PREFIX}/${VLM_INSTALL_DATADIR}\n")
foreach(kind file folder)
  set(_paths ${_files})
  if(kind STREQUAL folder)
    set(_paths ${_folders})
  endif()
  foreach(p IN LISTS _paths)
    string(SUBSTRING "${p}" ${_staged} -1 p)
    string(APPEND _text "${kind} ${p}\n")
  endforeach()
endforeach()
file(WRITE "${_list}" "${_text}")
message(STATUS "Installing: ${_list}")

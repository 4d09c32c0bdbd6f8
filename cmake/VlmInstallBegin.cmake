# Run by cmake --install (see VlmInstall.cmake) before any file is put in
# place: notes which folders of the installation do not exist yet, so that
# uninstall.sh removes the folders the installation made and no other.
# Where the files go (VlmInstallDesktop.cmake uses these too): the staged
# prefix, and the program directory as installed and as staged (DESTDIR).
set(VLM_INSTALL_ROOT "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
if(IS_ABSOLUTE "${VLM_INSTALL_PROGRAM_DIR}")
  set(VLM_PROGRAM_DIR "${VLM_INSTALL_PROGRAM_DIR}")
else()
  set(VLM_PROGRAM_DIR "${CMAKE_INSTALL_PREFIX}/${VLM_INSTALL_PROGRAM_DIR}")
endif()
set(VLM_STAGED_PROGRAM_DIR "$ENV{DESTDIR}${VLM_PROGRAM_DIR}")
set(_root "${VLM_INSTALL_ROOT}")
set(_progdir "${VLM_STAGED_PROGRAM_DIR}")

# Every folder a file goes into: the program directory with the build's
# sub-folders (the help pages), the links' folder and the desktop's folders.
set(_dirs "${_progdir}" "${_root}/${VLM_INSTALL_BINDIR}"
  "${_root}/${VLM_INSTALL_DATADIR}/applications"
  "${_root}/${VLM_INSTALL_DATADIR}/mime/packages"
  "${_root}/${VLM_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
file(GLOB_RECURSE _subdirs LIST_DIRECTORIES true RELATIVE "${VLM_BUILD_PROGRAM_DIR}" "${VLM_BUILD_PROGRAM_DIR}/*")
foreach(d ${_subdirs})
  if(IS_DIRECTORY "${VLM_BUILD_PROGRAM_DIR}/${d}")
    list(APPEND _dirs "${_progdir}/${d}")
  endif()
endforeach()

# The missing ones and their missing parents, the prefix itself at most.
set(VLM_MADE_FOLDERS)
foreach(d ${_dirs})
  while(NOT EXISTS "${d}")
    list(APPEND VLM_MADE_FOLDERS "${d}")
    if(d STREQUAL _root OR d STREQUAL "/")
      break()
    endif()
    get_filename_component(d "${d}" DIRECTORY)
  endwhile()
endforeach()
list(REMOVE_DUPLICATES VLM_MADE_FOLDERS)

# cmake --install: the four programs, the link library and every data file the
# build puts beside them go into one program directory (<prefix>/lib/vlm by
# default), laid out as build/bin. Links in <prefix>/bin start the programs;
# desktop entries, icons and the MIME types of .vfb and .vor files let the
# desktop's menu and file manager start them. The program directory also gets
# the list of what the installation put in place and `uninstall.sh`, which
# removes it all again.
include(GNUInstallDirs)
set(VLM_INSTALL_PROGRAM_DIR "${CMAKE_INSTALL_LIBDIR}/vlm" CACHE STRING
  "The program directory under the installation prefix")

set(_vlm_programs VLMClient VLMFBD VLMLAD VLMV3_UpDate)

# Read by the two scripts below, which run when the prefix is known.
install(CODE "
  set(VLM_INSTALL_PROGRAM_DIR \"${VLM_INSTALL_PROGRAM_DIR}\")
  set(VLM_INSTALL_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
  set(VLM_INSTALL_DATADIR \"${CMAKE_INSTALL_DATADIR}\")
  set(VLM_BUILD_PROGRAM_DIR \"${VLM_BIN_DIR}\")
  set(VLM_DESKTOP_SOURCE \"${PROJECT_SOURCE_DIR}/resources/desktop\")
  set(VLM_PROGRAMS \"${_vlm_programs}\")
")
install(SCRIPT ${PROJECT_SOURCE_DIR}/cmake/VlmInstallBegin.cmake)

install(TARGETS ${_vlm_programs} RUNTIME DESTINATION ${VLM_INSTALL_PROGRAM_DIR})
install(TARGETS PortKit LIBRARY DESTINATION ${VLM_INSTALL_PROGRAM_DIR})

# Data files: whatever else lies in the program directory of the build
# (resource libraries, model catalogues, font and conversion tables, help).
set(_vlm_exclude)
foreach(p ${_vlm_programs} libPortKit.so)
  list(APPEND _vlm_exclude PATTERN ${p} EXCLUDE)
endforeach()
install(DIRECTORY ${VLM_BIN_DIR}/ DESTINATION ${VLM_INSTALL_PROGRAM_DIR} ${_vlm_exclude})
install(PROGRAMS ${PROJECT_SOURCE_DIR}/scripts/uninstall.sh DESTINATION ${VLM_INSTALL_PROGRAM_DIR})

install(FILES ${PROJECT_SOURCE_DIR}/resources/desktop/vlm.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
foreach(icon vlm-client vlm-fbd vlm-lad)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/desktop/${icon}.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endforeach()

install(SCRIPT ${PROJECT_SOURCE_DIR}/cmake/VlmInstallDesktop.cmake)

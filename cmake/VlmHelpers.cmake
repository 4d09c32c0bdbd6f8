# vlm_add_library(name DIR dir [QT] [LIBS ...])
#   A static library of every .cpp file in a folder. Its users include its
#   headers by their path from the top of the tree.
function(vlm_add_library name)
  cmake_parse_arguments(A "" "DIR" "LIBS" ${ARGN})
  if(NOT A_DIR)
    set(A_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  file(GLOB _src CONFIGURE_DEPENDS ${A_DIR}/*.cpp ${A_DIR}/*.h)
  add_library(${name} STATIC ${_src})
  if(A_LIBS)
    target_link_libraries(${name} PUBLIC ${A_LIBS})
  endif()
endfunction()

# vlm_add_test_dir(dir LIBS ... [PROPERTIES name value ...])
#   One GoogleTest program for a test folder; every test case is its own CTest test,
#   labelled with the folder's name, so each capability's tests run alone
#   (ctest -L <label>). The shared main gives every test process fresh HOME, XDG
#   folders and TMPDIR and runs widgets on the offscreen platform. PROPERTIES
#   are CTest properties of every test of the folder, over the defaults (a
#   TIMEOUT of 120 seconds).
function(vlm_add_test_dir dir)
  cmake_parse_arguments(A "" "" "LIBS;PROPERTIES" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT _src)
    return()
  endif()
  string(REPLACE "-" "_" _tname "test_${dir}")
  add_executable(${_tname} ${_src})
  # Compiled as unity builds like every target (cmake/VlmBuildSpeed.cmake): the
  # file-local helpers, constants and fixtures of a folder's files need names
  # of their own, as the other files of the folder see them.
  set_target_properties(${_tname} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests-bin)
  target_link_libraries(${_tname} PRIVATE vlm_test_main ${A_LIBS} GTest::gtest)
  gtest_discover_tests(${_tname}
    PROPERTIES LABELS ${dir} TIMEOUT 120 ${A_PROPERTIES}
    DISCOVERY_TIMEOUT 60)
endfunction()

# vlm_write_link_graph()
#   Writes <build>/link-graph.txt: each library and program of the tree with
#   the targets it names in its link list, one line each ("name: lib lib").
#   scripts/check_layers.py reads it to find a cycle among the libraries.
function(vlm_write_link_graph)
  _vlm_collect_targets(${PROJECT_SOURCE_DIR} _all)
  set(_lines "")
  foreach(t ${_all})
    get_target_property(_type ${t} TYPE)
    if(_type STREQUAL "UTILITY")
      continue()
    endif()
    get_target_property(_libs ${t} LINK_LIBRARIES)
    set(_deps "")
    foreach(l ${_libs})
      if(TARGET ${l} AND NOT l MATCHES "::")
        list(APPEND _deps ${l})
      endif()
    endforeach()
    list(JOIN _deps " " _deps)
    string(APPEND _lines "${t}: ${_deps}\n")
  endforeach()
  file(WRITE ${CMAKE_BINARY_DIR}/link-graph.txt "${_lines}")
endfunction()

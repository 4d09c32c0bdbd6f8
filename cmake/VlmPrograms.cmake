# vlm_programs: the four programs and everything they load at run time (the
# link library, resource libraries, model catalogues, font tables, help), with
# the generators that make them. ./run.sh builds only this; the test programs,
# benchmarks and fuzz targets come with the whole build (./test.sh).
set(VLM_NOT_PROGRAM_DIRS tests bench fuzz)

function(vlm_add_programs_target)
  add_custom_target(vlm_programs)
  _vlm_collect_targets(${PROJECT_SOURCE_DIR} _all)
  foreach(t ${_all})
    get_target_property(_type ${t} TYPE)
    get_target_property(_dir ${t} SOURCE_DIR)
    file(RELATIVE_PATH _rel ${PROJECT_SOURCE_DIR} ${_dir})
    string(REGEX REPLACE "/.*" "" _top "${_rel}")
    if(_top IN_LIST VLM_NOT_PROGRAM_DIRS OR NOT _type MATCHES "^(EXECUTABLE|SHARED_LIBRARY|MODULE_LIBRARY|UTILITY)$")
      continue()
    endif()
    if(NOT t STREQUAL "vlm_programs")
      add_dependencies(vlm_programs ${t})
    endif()
  endforeach()
endfunction()

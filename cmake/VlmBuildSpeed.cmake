# Build speed: precompiled headers, unity builds, the linker, debug information.
#
# Applied to every target at the end of the top-level CMakeLists.txt by
# vlm_speed_up_targets(), so targets added anywhere later get it without
# edits of their own.
#
#   VLM_UNITY  (ON)   unity builds: each target's sources compiled in batches.
#                     A target whose files clash when joined (two files with
#                     the same file-local name) opts out in VLM_NO_UNITY_TARGETS
#                     below, or in its own folder:
#                       set_target_properties(<target> PROPERTIES UNITY_BUILD OFF)
#                     or a single file: set_source_files_properties(<file>
#                       PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
#   VLM_PCH    (ON)   precompiled headers, one per layer, compiled once and
#                     reused by every target of that layer (cmake/pch/):
#                       core  std + platform without windows (platform core,
#                             the link library, the build-time tools)
#                       gui   core + the platform's windowing headers (the
#                             programs' libraries and executables)
#                       qt    gui + Qt (the platform's windowing half only)
#                     The test programs take none: their time goes into
#                     optimising their own code, a header saves them nothing
#                     measurable, and gcc 12 then warns falsely about string
#                     copies (-Warray-bounds) in some of them; the fuzz targets'
#                     seed builders likewise (VLM_NO_PCH_TARGETS below).
#                     A target opts out with the property VLM_NO_PCH ON, or
#                     picks a layer with VLM_PCH_LAYER core|gui.
#   VLM_DEBUG_INFO (full|lines|none)  debug information; the sanitizer trees
#                     take "lines": line tables for their reports, a third of
#                     the compile and link time of full information.
#   VLM_LINKER (auto) the linker: auto takes lld when the compiler can use it.
#   moc               run (AUTOMOC) only for the targets with a source or a
#                     header beside one that declares Q_OBJECT, Q_GADGET or
#                     Q_NAMESPACE; every other target skips its moc step.

option(VLM_UNITY "Unity builds of the libraries, programs and tests" ON)
option(VLM_PCH "Precompiled headers shared by the targets of each layer" ON)
set(VLM_UNITY_BATCH 12 CACHE STRING "Source files per unity batch")
# Targets (regular expressions) whose files name file-local helpers and
# constants alike (the transfer's slot tables of both relay generations):
# compiled file by file. The one list of opt-outs; a folder may also opt out
# itself (see above).
set(VLM_NO_UNITY_TARGETS "^vlm_fbd_transfer$")
# Targets (regular expressions) compiled without a precompiled header.
set(VLM_NO_PCH_TARGETS "^vlm_fuzz_" "^fuzz_")
set(VLM_DEBUG_INFO "full" CACHE STRING "Debug information: full, lines or none")
set_property(CACHE VLM_DEBUG_INFO PROPERTY STRINGS full lines none)
set(VLM_LINKER "auto" CACHE STRING "Linker: auto (lld when usable), lld, gold or default")

# One setting of position-independent code for every object, so that one
# precompiled header fits every target: Qt asks for it of its users, shared
# libraries need it, and the compiler refuses a header compiled with another.
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_CXX_COMPILE_OPTIONS_PIE ${CMAKE_CXX_COMPILE_OPTIONS_PIC})
set(CMAKE_C_COMPILE_OPTIONS_PIE ${CMAKE_C_COMPILE_OPTIONS_PIC})

if(VLM_UNITY)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE ${VLM_UNITY_BATCH})
endif()

if(VLM_DEBUG_INFO STREQUAL "lines")
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    set(_vlm_g "-gline-tables-only")
  else()
    set(_vlm_g "-g1")
  endif()
elseif(VLM_DEBUG_INFO STREQUAL "none")
  set(_vlm_g "-g0")
endif()
if(_vlm_g)
  foreach(cfg RELWITHDEBINFO DEBUG)
    string(REPLACE "-g" "${_vlm_g}" CMAKE_CXX_FLAGS_${cfg} "${CMAKE_CXX_FLAGS_${cfg}}")
    string(REPLACE "-g" "${_vlm_g}" CMAKE_C_FLAGS_${cfg} "${CMAKE_C_FLAGS_${cfg}}")
  endforeach()
endif()

include(CheckLinkerFlag)
if(VLM_LINKER STREQUAL "auto")
  check_linker_flag(CXX "-fuse-ld=lld" VLM_HAVE_LLD)
  if(VLM_HAVE_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
elseif(NOT VLM_LINKER STREQUAL "default")
  add_link_options(-fuse-ld=${VLM_LINKER})
endif()

set(VLM_PCH_DIR ${CMAKE_CURRENT_LIST_DIR}/pch)
# The definitions Qt gives its users, given to every user of the gui and
# qt layers whether it links Qt or not.
set(VLM_PCH_QT_DEFINES QT_CORE_LIB QT_GUI_LIB QT_NETWORK_LIB QT_PRINTSUPPORT_LIB QT_WIDGETS_LIB
    $<$<NOT:$<CONFIG:Debug>>:QT_NO_DEBUG>)

# The shared precompiled headers: one small library per layer whose only job is
# to compile its header; the other targets reuse that compiled header.
function(vlm_add_pch_targets)
  if(NOT VLM_PCH)
    return()
  endif()
  set(_stub ${CMAKE_BINARY_DIR}/vlm_pch_stub.cpp)
  file(CONFIGURE OUTPUT ${_stub} CONTENT "// The precompiled header's own translation unit.\n")
  foreach(layer core gui qt)
    add_library(vlm_pch_${layer} STATIC ${_stub})
    set_target_properties(vlm_pch_${layer} PROPERTIES UNITY_BUILD OFF AUTOMOC OFF VLM_NO_PCH ON)
    target_include_directories(vlm_pch_${layer} PRIVATE ${VLM_PCH_DIR})
    target_precompile_headers(vlm_pch_${layer} PRIVATE ${VLM_PCH_DIR}/${layer}.h)
  endforeach()
  # Their include paths: those of the layer's libraries. Their definitions: a
  # fixed set that every user of the layer gets as well (the compiler refuses
  # a header compiled with a definition its user lacks).
  target_include_directories(vlm_pch_core PRIVATE $<TARGET_PROPERTY:vlm_platform_core,INTERFACE_INCLUDE_DIRECTORIES>)
  foreach(layer gui qt)
    target_include_directories(vlm_pch_${layer} PRIVATE
      $<TARGET_PROPERTY:vlm_platform_core,INTERFACE_INCLUDE_DIRECTORIES>
      ${PROJECT_SOURCE_DIR}/platform/gui)
    target_compile_definitions(vlm_pch_${layer} PRIVATE ${VLM_PCH_QT_DEFINES})
  endforeach()
  foreach(qt Core Gui Widgets PrintSupport Network)
    target_include_directories(vlm_pch_qt SYSTEM PRIVATE $<TARGET_PROPERTY:Qt6::${qt},INTERFACE_INCLUDE_DIRECTORIES>)
  endforeach()
endfunction()

# Every build-system target of a folder and its sub-folders.
function(_vlm_collect_targets dir out)
  get_property(_t DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(_subs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(s ${_subs})
    _vlm_collect_targets(${s} _st)
    list(APPEND _t ${_st})
  endforeach()
  set(${out} ${_t} PARENT_SCOPE)
endfunction()

# The layer of a target's precompiled header; empty for none.
function(_vlm_pch_layer target out)
  get_target_property(_layer ${target} VLM_PCH_LAYER)
  if(_layer)
    set(${out} ${_layer} PARENT_SCOPE)
    return()
  endif()
  get_target_property(_dir ${target} SOURCE_DIR)
  file(RELATIVE_PATH _rel ${PROJECT_SOURCE_DIR} ${_dir})
  if(target STREQUAL "vlm_platform")
    set(_layer qt)
  elseif(target STREQUAL "vlm_platform_core" OR _rel MATCHES "^(portkit|tools)(/|$)")
    set(_layer core)
  else()
    # The test programs (those on the shared test main) take none.
    get_target_property(_libs ${target} LINK_LIBRARIES)
    if(_libs AND "vlm_test_main" IN_LIST _libs)
      set(_layer "")
    else()
      set(_layer gui)
    endif()
  endif()
  set(${out} ${_layer} PARENT_SCOPE)
endfunction()

# Whether a target has a class for moc: one of its sources, or a header of the
# same name beside a source, declares Q_OBJECT, Q_GADGET or Q_NAMESPACE.
function(_vlm_needs_moc target out)
  set(${out} OFF PARENT_SCOPE)
  get_target_property(_src ${target} SOURCES)
  get_target_property(_dir ${target} SOURCE_DIR)
  if(NOT _src)
    return()
  endif()
  foreach(f ${_src})
    if(f MATCHES "^\\$<" OR NOT f MATCHES "\\.(cpp|cc|cxx|h|hpp)$")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH f BASE_DIRECTORY ${_dir})
    set(_files ${f})
    if(f MATCHES "\\.(cpp|cc|cxx)$")
      string(REGEX REPLACE "\\.[a-z]+$" ".h" _h ${f})
      list(APPEND _files ${_h})
    endif()
    foreach(g ${_files})
      if(EXISTS ${g})
        file(STRINGS ${g} _hit REGEX "Q_(OBJECT|GADGET|NAMESPACE)" LIMIT_COUNT 1)
        if(_hit)
          set(${out} ON PARENT_SCOPE)
          return()
        endif()
      endif()
    endforeach()
  endforeach()
endfunction()

function(vlm_speed_up_targets)
  _vlm_collect_targets(${PROJECT_SOURCE_DIR} _all)
  foreach(t ${_all})
    get_target_property(_imported ${t} IMPORTED)
    get_target_property(_type ${t} TYPE)
    if(NOT _imported AND NOT _type STREQUAL "INTERFACE_LIBRARY" AND NOT _type STREQUAL "UTILITY")
      _vlm_needs_moc(${t} _moc)
      if(_moc)
        set_target_properties(${t} PROPERTIES AUTOMOC ON)
      endif()
    endif()
    foreach(re ${VLM_NO_UNITY_TARGETS})
      if(t MATCHES "${re}")
        set_target_properties(${t} PROPERTIES UNITY_BUILD OFF)
      endif()
    endforeach()
    # gcc takes the files a unity source includes for headers and warns of
    # their classes derived from a class of an anonymous namespace (a test's
    # fixture): a warning for headers shared by several translation units,
    # which these files are not.
    get_target_property(_unity ${t} UNITY_BUILD)
    if(_unity AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${t} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-Wno-subobject-linkage>)
    endif()
  endforeach()
  if(NOT VLM_PCH)
    return()
  endif()
  foreach(t ${_all})
    get_target_property(_type ${t} TYPE)
    get_target_property(_no ${t} VLM_NO_PCH)
    get_target_property(_imported ${t} IMPORTED)
    # Shared libraries (the link library and its stand-ins) are built with
    # their own visibility settings: they keep their own headers.
    if(_no OR _imported OR NOT _type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    get_target_property(_src ${t} SOURCES)
    list(FILTER _src INCLUDE REGEX "\\.(cpp|cc|cxx)$")
    if(NOT _src)
      continue()
    endif()
    foreach(re ${VLM_NO_PCH_TARGETS})
      if(t MATCHES "${re}")
        set(_no ON)
      endif()
    endforeach()
    if(_no)
      continue()
    endif()
    _vlm_pch_layer(${t} _layer)
    if(NOT _layer)
      continue()
    endif()
    target_precompile_headers(${t} REUSE_FROM vlm_pch_${_layer})
    if(NOT _layer STREQUAL "core")
      target_compile_definitions(${t} PRIVATE ${VLM_PCH_QT_DEFINES})
    endif()
  endforeach()
endfunction()

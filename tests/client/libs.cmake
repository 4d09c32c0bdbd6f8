set(TEST_LIBS vlm_client_app Qt6::Test)

# The editor stand-in the launcher starts in these tests (standin/standin.cpp).
add_executable(client_standin_editor ${CMAKE_CURRENT_LIST_DIR}/standin/standin.cpp)
target_link_libraries(client_standin_editor PRIVATE vlm_platform_core)
set_target_properties(client_standin_editor PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests-bin)

# Where the tests find it, the build tree (for an install into a scratch
# prefix) and cmake itself.
add_library(vlm_client_test_env INTERFACE)
add_dependencies(vlm_client_test_env client_standin_editor VLMClient VLMFBD VLMLAD VLMV3_UpDate)
target_compile_definitions(vlm_client_test_env INTERFACE
  VLM_CLIENT_STANDIN="$<TARGET_FILE:client_standin_editor>"
  VLM_BUILD_TREE="${CMAKE_BINARY_DIR}"
  VLM_CMAKE_COMMAND="${CMAKE_COMMAND}")
list(APPEND TEST_LIBS vlm_client_test_env)
# An install into a scratch prefix and its uninstall take half a minute on a
# machine busy with builds and other tests: the limit stays three times that
# and more.
set(TEST_PROPERTIES TIMEOUT 180)

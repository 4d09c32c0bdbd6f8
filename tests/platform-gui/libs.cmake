set(TEST_LIBS vlm_platform Qt6::Test)
# The demonstration program's resource library, beside the test programs.
vlm_pack_resources(res_gui_demo ${PROJECT_SOURCE_DIR}/tests/fixtures/platform-gui/GuiDemo.vrc
  ${CMAKE_BINARY_DIR}/tests-bin/GuiDemo.res)

set(TEST_LIBS vlm_controls Qt6::Test)

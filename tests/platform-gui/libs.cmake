set(TEST_LIBS vlm_platform Qt6::Test)

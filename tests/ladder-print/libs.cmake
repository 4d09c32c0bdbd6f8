set(TEST_LIBS vlm_lad_app Qt6::Test)

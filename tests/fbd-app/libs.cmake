set(TEST_LIBS vlm_fbd_app Qt6::Test)

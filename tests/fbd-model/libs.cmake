set(TEST_LIBS vlm_fbd_model vlm_platform)

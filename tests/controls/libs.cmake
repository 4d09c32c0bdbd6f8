set(TEST_LIBS vlm_controls)

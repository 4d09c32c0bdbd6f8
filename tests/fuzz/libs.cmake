set(TEST_LIBS vlm_fuzz_targets)

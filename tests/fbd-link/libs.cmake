set(TEST_LIBS vlm_platform vlm_fbd_link vlm_fake_relay)

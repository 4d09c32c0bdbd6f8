set(TEST_LIBS vlm_lad_link vlm_fake_relay)

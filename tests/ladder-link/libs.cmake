set(TEST_LIBS vlm_lad_link vlm_lad_app vlm_fake_relay Qt6::Test)

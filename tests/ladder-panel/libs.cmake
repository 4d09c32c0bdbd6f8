set(TEST_LIBS vlm_lad_app vlm_lad_transfer vlm_lad_link vlm_fake_relay Qt6::Test)

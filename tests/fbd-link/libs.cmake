set(TEST_LIBS vlm_fbd_app vlm_link vlm_fake_relay Qt6::Test)

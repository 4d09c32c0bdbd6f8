set(TEST_LIBS vlm_update vlm_fake_relay Qt6::Test)

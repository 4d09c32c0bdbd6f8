set(TEST_LIBS vlm_lad_app vlm_lad_editors Qt6::Test)

# The end-to-end tests drive the built programs as processes; they link only
# the fake relay and the ladder file writer that makes their input program.
set(TEST_LIBS vlm_lad_model vlm_fake_relay)

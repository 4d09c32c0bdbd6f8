# The end-to-end tests drive the built programs as processes; they link only
# the fake relay, the ladder file writer that makes their input program, the
# diagram file reader that tells what a saved diagram holds, and the X client
# library (their own window that tells the window manager is ready, the
# window manager's close, the clipboard).
set(TEST_LIBS vlm_lad_model vlm_fbd_model vlm_fake_relay xcb)
# A test takes up to two and a half minutes on a busy machine (each of its
# waits may take 30 seconds before it fails): the limit stays three times
# that, time enough to end at its own failing step, with the evidence of it,
# before ctest ends it.
set(TEST_PROPERTIES TIMEOUT 480)

set(TEST_LIBS vlm_lad_model)
# The killed saves kill a writer at each of its steps, half a minute on a
# machine busy with builds and other tests (more than a minute at the
# busiest): the limit stays three times that and more.
set(TEST_PROPERTIES TIMEOUT 180)

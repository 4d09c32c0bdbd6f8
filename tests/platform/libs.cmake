# The killed saves kill a writer at each of its steps, up to 40 seconds on a
# machine busy with builds and other tests: the limit stays three times that
# and more. The folder links the platform layer, as every folder without a
# list of its own does.
set(TEST_LIBS vlm_platform)
set(TEST_PROPERTIES TIMEOUT 180)

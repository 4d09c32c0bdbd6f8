set(TEST_LIBS vlm_lad_app Qt6::Test)
# Fitting every page on every paper both ways takes up to 40 seconds on a
# machine busy with builds and other tests: the limit stays three times that.
set(TEST_PROPERTIES TIMEOUT 180)

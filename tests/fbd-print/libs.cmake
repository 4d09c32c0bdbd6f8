set(TEST_LIBS vlm_fbd_app)
# Printing every text a page shows takes half a minute on a machine busy
# with builds and other tests (a minute and a half at the busiest): the limit
# stays three times that and more.
set(TEST_PROPERTIES TIMEOUT 180)

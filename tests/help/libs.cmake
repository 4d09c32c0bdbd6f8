set(TEST_LIBS vlm_fbd_app Qt6::Test)
# The screenshots of the help pages start the editor for each picture: about
# a minute on a machine busy with builds and other tests (nearly three at the
# busiest), so the limit stays three times that and more.
set(TEST_PROPERTIES TIMEOUT 300)

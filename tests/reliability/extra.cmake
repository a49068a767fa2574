# The reliability tests run the whole program on the data files the build
# generates.
if(TARGET test_reliability)
  target_compile_definitions(test_reliability
                             PRIVATE ARKENTA_DATA_DIR="${ARKENTA_RUN_DIR}")
endif()
if(TARGET test_reliability AND TARGET data_files)
  add_dependencies(test_reliability data_files)
endif()

# The complete edition's scenarios read the generated data files from the
# run folder.
target_compile_definitions(test_complete PRIVATE
                           ARKENTA_RUN_DIR="${ARKENTA_RUN_DIR}")
if(TARGET data_files)
  add_dependencies(test_complete data_files)
endif()

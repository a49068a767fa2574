# The data-file tests use the generator's library and read the files the
# build put into the run folder.
target_link_libraries(test_datagen PRIVATE datagen_lib)
add_dependencies(test_datagen data_files)
add_test(NAME datagen_check COMMAND datagen --check ${ARKENTA_RUN_DIR})
# The build's list of data files, for the test that holds it to the records.
list(JOIN ARKENTA_DATA_FILES " " data_file_names)
list(JOIN ARKENTA_EXTRA_DATA_FILES " " extra_data_file_names)
target_compile_definitions(
  test_datagen PRIVATE ARKENTA_DATA_FILE_NAMES="${data_file_names}"
                       ARKENTA_EXTRA_DATA_FILE_NAMES="${extra_data_file_names}")

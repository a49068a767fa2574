# The quiz tests read the generated data files from the run folder.
target_compile_definitions(test_quiz PRIVATE
                           ARKENTA_RUN_DIR="${ARKENTA_RUN_DIR}")

# The test support library: what every test program links for temporary
# folders, the six generated data files as a fixture, driving the program on
# the scripted host, the screen at a moment, whole files and PNG reading. The
# run folder reaches every test as ARKENTA_RUN_DIR, defined here only.
# Programs that tests start (png_tool, send_close_request, refuse_large_new)
# and the shell helpers of the real-window tests stay in tests/tools.
file(GLOB ARKENTA_TEST_SUPPORT_SOURCES CONFIGURE_DEPENDS
     ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
# The Windows build has no libpng (its tests compare PNG files whole), nor
# fork (run_at_once).
if(WIN32)
  list(FILTER ARKENTA_TEST_SUPPORT_SOURCES EXCLUDE REGEX
       "(png_reader|at_once)\\.cpp$")
endif()
add_library(arkenta_test_support STATIC ${ARKENTA_TEST_SUPPORT_SOURCES})
target_include_directories(arkenta_test_support
                           PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
target_link_libraries(arkenta_test_support PUBLIC arkenta_core GTest::gtest)
if(NOT WIN32)
  # PNG files are read back with libpng.
  find_package(PNG REQUIRED)
  target_link_libraries(arkenta_test_support PUBLIC PNG::PNG)
endif()
target_compile_definitions(arkenta_test_support
                           PUBLIC ARKENTA_RUN_DIR="${ARKENTA_RUN_DIR}")
# The file writer with its fault hook (save_fault_hook), which only the tests
# have: compiled again with the hook and linked into every test program as
# an object, so that the library's own writer (without the hook, as the
# program has it) is never taken from the archive.
if(WIN32)
  set(writer ${PROJECT_SOURCE_DIR}/src/files/file_writer_win32.cpp)
else()
  set(writer ${PROJECT_SOURCE_DIR}/src/files/file_writer.cpp)
endif()
add_library(arkenta_save_faults OBJECT ${writer}
            ${PROJECT_SOURCE_DIR}/src/files/save_fault_hook.cpp)
target_compile_definitions(arkenta_save_faults PRIVATE ARKENTA_SAVE_FAULTS=1)
target_link_libraries(arkenta_save_faults PRIVATE arkenta_files)
target_link_libraries(arkenta_test_support
                      INTERFACE $<TARGET_OBJECTS:arkenta_save_faults>)
# The data files are generated before any test program is built.
add_dependencies(arkenta_test_support data_files)

# The tests of the Windows build (mingw-w64), run under wine by ctest: the
# portable ones (everything but real windows and POSIX-only faults) and the
# Windows conventions' own. GoogleTest is built here from Debian's sources
# with the same toolchain.
set(ARKENTA_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH
    "GoogleTest's sources (Debian's googletest package)")
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
add_subdirectory(${ARKENTA_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest
                 EXCLUDE_FROM_ALL)
foreach(target gtest gtest_main gmock gmock_main)
  # Its own code is not held to this project's warnings.
  target_compile_options(${target} PRIVATE -w)
  if(NOT TARGET GTest::${target})
    add_library(GTest::${target} ALIAS ${target})
  endif()
endforeach()
include(GoogleTest)

include(${CMAKE_CURRENT_SOURCE_DIR}/support/support.cmake)

# Each test program carries the exe's manifest: file names in UTF-8 through
# the C library, as in the program.
set(ARKENTA_TEST_MANIFEST_RC ${CMAKE_CURRENT_BINARY_DIR}/test_manifest.rc)
file(CONFIGURE OUTPUT ${ARKENTA_TEST_MANIFEST_RC} CONTENT
  "1 24 \"${PROJECT_SOURCE_DIR}/packaging/windows/arkenta.manifest\"\n")

# Each program: its name and its test files (comma-separated patterns),
# those of the native folders that run unchanged on Windows.
set(ARKENTA_WINDOWS_TESTS
  "display|display/*.cpp"
  "geometry|geometry/*.cpp"
  "solids|solids/*.cpp"
  "shapes|shapes/*.cpp"
  "quiz|quiz/*.cpp,-quiz/quiz_preview_test.cpp"
  "shell|shell/*.cpp"
  "record|record/results_record_test.cpp,record/utf8_text_test.cpp"
  "pc|pc/bios_keys_test.cpp,pc/font_test.cpp,pc/pc_keyboard_test.cpp"
  "presentation|presentation/frame_presenter_test.cpp,presentation/frame_scaler_test.cpp"
  "hosts|hosts/scripted_host_test.cpp"
  "windows|windows/*.cpp,-windows/failure_box_test.cpp")
foreach(entry ${ARKENTA_WINDOWS_TESTS})
  string(REPLACE "|" ";" fields "${entry}")
  string(REPLACE "," ";" fields "${fields}")
  list(GET fields 0 name)
  list(SUBLIST fields 1 -1 patterns)
  set(sources)
  # A pattern after "-" takes files out again (those that read PNG files
  # with libpng, which this build has not).
  foreach(pattern ${patterns})
    if(pattern MATCHES "^-(.*)")
      list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${CMAKE_MATCH_1})
      continue()
    endif()
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${pattern})
    list(APPEND sources ${found})
  endforeach()
  add_executable(test_${name} ${sources} ${ARKENTA_TEST_MANIFEST_RC})
  target_link_libraries(test_${name} PRIVATE arkenta_test_support
                                             GTest::gtest_main GTest::gmock)
  target_include_directories(test_${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  # Listed at build time by running the program under wine.
  gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 120
                       WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
                       DISCOVERY_MODE PRE_TEST)
endforeach()
# The Windows conventions' tests link the window host's helpers too.
target_link_libraries(test_windows PRIVATE arkenta_window)

add_executable(test_demonstration_frames
               ${CMAKE_CURRENT_SOURCE_DIR}/demonstration/demonstration_frames_test.cpp
               ${ARKENTA_TEST_MANIFEST_RC})
target_link_libraries(test_demonstration_frames PRIVATE arkenta_test_support)
gtest_discover_tests(test_demonstration_frames DISCOVERY_TIMEOUT 120
                     WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
                     DISCOVERY_MODE PRE_TEST)

# The exe itself under wine on Xvfb, beside the Linux edition of the native
# build: the window, the keys, the screenshots byte for byte.
add_test(NAME windows.exe_under_wine_matches_the_linux_edition
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/windows/wine_window_test.sh
                 ${ARKENTA_RUN_DIR} ${ARKENTA_NATIVE_BUILD}/run)
set_tests_properties(windows.exe_under_wine_matches_the_linux_edition
                     PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 180
                                PASS_REGULAR_EXPRESSION "PASSED: "
                                RESOURCE_LOCK wine_window_prefix)

add_test(NAME windows.exe_is_a_window_program_with_its_resources
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/windows/exe_resources_test.sh
                 $<TARGET_FILE:arkenta> ${CMAKE_OBJDUMP} ${PROJECT_VERSION}
                 ${PROJECT_SOURCE_DIR}/LICENSE ${zip})
set_tests_properties(windows.exe_is_a_window_program_with_its_resources
                     PROPERTIES PASS_REGULAR_EXPRESSION "PASSED: ")

# A second build of the release in a folder of its own: the same bytes.
file(RELATIVE_PATH zip_file ${CMAKE_BINARY_DIR} ${zip})
file(RELATIVE_PATH installer_file ${CMAKE_BINARY_DIR} ${installer})
add_test(NAME windows.two_builds_give_the_same_exe_zip_and_installer
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/windows/reproducible_build_test.sh
                 ${PROJECT_SOURCE_DIR} ${ARKENTA_NATIVE_BUILD} ${CMAKE_BINARY_DIR}
                 ${CMAKE_BUILD_TYPE} ${ARKENTA_SOURCE_DATE_EPOCH}
                 run/arkenta.exe ${zip_file} ${installer_file})
set_tests_properties(windows.two_builds_give_the_same_exe_zip_and_installer
                     PROPERTIES PASS_REGULAR_EXPRESSION "PASSED: ")

# The installer and the uninstaller under wine, in a Windows of their own.
add_test(NAME windows.installer_installs_for_the_user_and_uninstalls_clean
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/windows/installer_test.sh
                 ${installer} ${PROJECT_SOURCE_DIR}/LICENSE)
set_tests_properties(windows.installer_installs_for_the_user_and_uninstalls_clean
                     PROPERTIES SKIP_RETURN_CODE 77 PASS_REGULAR_EXPRESSION "PASSED: ")

# The exe's failure box: the exe itself started by a test program of its
# own, under wine on Xvfb (a message box needs a display).
add_executable(test_failure_box
               ${CMAKE_CURRENT_SOURCE_DIR}/windows/failure_box_test.cpp
               ${ARKENTA_TEST_MANIFEST_RC})
target_link_libraries(test_failure_box PRIVATE arkenta_test_support
                                               arkenta_window GTest::gtest_main)
target_include_directories(test_failure_box PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
add_dependencies(test_failure_box arkenta)
add_test(NAME windows.a_failed_start_shows_its_text_in_a_message_box
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/windows/failure_box_test.sh
                 $<TARGET_FILE:test_failure_box>)
set_tests_properties(windows.a_failed_start_shows_its_text_in_a_message_box
                     PROPERTIES SKIP_RETURN_CODE 77 PASS_REGULAR_EXPRESSION "PASSED: "
                                RESOURCE_LOCK wine_window_prefix)

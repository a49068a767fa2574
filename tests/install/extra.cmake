# The installation: cmake --install into a temporary prefix, the prefix
# moved, the programs run from a folder of no data files (the game's first
# frame under Xvfb; skipped, exit 77, where Xvfb cannot start).
add_test(NAME install.installed_program
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/installed_program_test.sh
                 ${CMAKE_CURRENT_LIST_DIR}/../tools ${CMAKE_BINARY_DIR}
                 $<TARGET_FILE:png_tool> ${PROJECT_VERSION})
set_tests_properties(install.installed_program PROPERTIES
                     SKIP_RETURN_CODE 77 TIMEOUT 120)
if(ARKENTA_SANITIZE)
  # As for the other real-window tests: the display libraries' allocations.
  set_tests_properties(install.installed_program PROPERTIES
                       ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
endif()

# The American spelling of every text a user sees: the sources and files it
# reads, and the programs' --help.
if(TARGET test_install)
  target_compile_definitions(
    test_install PRIVATE ARKENTA_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                         ARKENTA_EXE="$<TARGET_FILE:arkenta>"
                         ARKENTA_SHEETS_EXE="$<TARGET_FILE:arkenta-sheets>")
  add_dependencies(test_install arkenta arkenta-sheets)
endif()

# The menu entry: installed into two other prefixes, started as a desktop
# starts it, its window tied to it (class and icon), its screenshots.
add_test(NAME install.menu_entry
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/menu_entry_test.sh
                 ${CMAKE_CURRENT_LIST_DIR}/../tools ${CMAKE_BINARY_DIR}
                 $<TARGET_FILE:send_close_request>)
set_tests_properties(install.menu_entry PROPERTIES SKIP_RETURN_CODE 77
                     TIMEOUT 120)
if(ARKENTA_SANITIZE)
  set_tests_properties(install.menu_entry PROPERTIES
                       ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
endif()

# The installation: cmake --install into a temporary prefix, the prefix
# moved, the programs run from a folder of no data files (the game's first
# frame under Xvfb; skipped, exit 77, where Xvfb cannot start).
arkenta_real_window_test(install.installed_program
  ${CMAKE_CURRENT_LIST_DIR}/installed_program_test.sh
  ARGS ${CMAKE_BINARY_DIR} $<TARGET_FILE:png_tool> ${PROJECT_VERSION}
  DISPLAY_LEAKS)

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
arkenta_real_window_test(install.menu_entry
  ${CMAKE_CURRENT_LIST_DIR}/menu_entry_test.sh
  ARGS ${CMAKE_BINARY_DIR} $<TARGET_FILE:send_close_request> DISPLAY_LEAKS)

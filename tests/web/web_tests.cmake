# The browser edition's tests. The key map is plain C++ and is checked
# against the window host's here; the page itself runs in headless Chromium
# (tests/web/browser_test.mjs), its canvas compared with the frames the
# scripted host presents for the same session and seed.

add_executable(test_web_keys ${CMAKE_CURRENT_LIST_DIR}/dom_key_map_test.cpp)
target_link_libraries(test_web_keys PRIVATE arkenta_dom_keys arkenta_window
                                            GTest::gtest_main)
gtest_discover_tests(test_web_keys DISCOVERY_TIMEOUT 60)

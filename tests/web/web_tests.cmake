# The browser edition's tests. The key map is plain C++ and is checked
# against the window host's here; the page itself runs in headless Chromium
# (tests/web/*_test.mjs), its canvas compared with the frames the
# scripted host presents for the same session and seed.

add_executable(test_web_keys ${CMAKE_CURRENT_LIST_DIR}/dom_key_map_test.cpp)
target_link_libraries(test_web_keys PRIVATE arkenta_dom_keys arkenta_window
                                            GTest::gtest_main)
gtest_discover_tests(test_web_keys DISCOVERY_TIMEOUT 60)

add_executable(web_reference_frames ${CMAKE_CURRENT_LIST_DIR}/reference_frames.cpp)
target_link_libraries(web_reference_frames PRIVATE arkenta_dom_keys
                                                   arkenta_test_support)

# The page (make web builds it into ${CMAKE_BINARY_DIR}/web) in headless
# Chromium, driven by puppeteer-core from tests/web/node_modules: its frames
# and start paths (web_browser), keys and taps (web_input), the record of
# results (web_record) and the record's storage steps (web_record_storage).
find_program(ARKENTA_NODE node REQUIRED)
foreach(file browser input record record_storage page_texts)
  add_test(NAME web_${file}
           COMMAND ${ARKENTA_NODE} --test ${CMAKE_CURRENT_LIST_DIR}/${file}_test.mjs)
  set_tests_properties(web_${file} PROPERTIES TIMEOUT 1800 ENVIRONMENT
    "ARKENTA_WEB_DIR=${CMAKE_BINARY_DIR}/web;ARKENTA_REFERENCE_FRAMES=$<TARGET_FILE:web_reference_frames>;ARKENTA_DATA_DIR=${ARKENTA_RUN_DIR}")
endforeach()

# The page played with a finger (web_touch, web_touch_practice), installed
# and offline (web_offline); screenshots stay in <build>/touch_screens.
foreach(file touch touch_practice offline)
  add_test(NAME web_${file}
           COMMAND ${ARKENTA_NODE} --test ${CMAKE_CURRENT_LIST_DIR}/${file}_test.mjs)
  set_tests_properties(web_${file} PROPERTIES TIMEOUT 1800 ENVIRONMENT
    "ARKENTA_WEB_DIR=${CMAKE_BINARY_DIR}/web;ARKENTA_TOUCH_SHOTS=${CMAKE_BINARY_DIR}/touch_screens;ARKENTA_DATA_DIR=${ARKENTA_RUN_DIR}")
endforeach()

# The page server alone: bad names and links out of its folder.
add_test(NAME web_serve
         COMMAND ${ARKENTA_NODE} --test ${CMAKE_CURRENT_LIST_DIR}/serve_test.mjs)
set_tests_properties(web_serve PROPERTIES TIMEOUT 60)

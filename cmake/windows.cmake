# The Windows edition's run folder and zip: the exe beside the six data files
# of the native build, and arkenta-VERSION-windows-x64.zip holding them with
# the licence and a short README.txt.
include(${ARKENTA_NATIVE_BUILD}/web_inputs.cmake)
set(ARKENTA_DATA_FILES akshapes.dat akobj04.dat akobj06.dat akobj08.dat
                       akobj12.dat akobj20.dat)
set(ARKENTA_WINDOWS_OUT ${CMAKE_BINARY_DIR} CACHE PATH "Where the zip goes")
set(data_copies)
foreach(name ${ARKENTA_DATA_FILES})
  add_custom_command(
    OUTPUT ${ARKENTA_RUN_DIR}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${ARKENTA_DATA_DIR}/${name} ${ARKENTA_RUN_DIR}/${name}
    DEPENDS ${ARKENTA_DATA_DIR}/${name} VERBATIM)
  list(APPEND data_copies ${ARKENTA_RUN_DIR}/${name})
endforeach()
add_custom_target(data_files ALL DEPENDS ${data_copies})

set(zip_name arkenta-${PROJECT_VERSION}-windows-x64)
set(stage ${CMAKE_BINARY_DIR}/zip/${zip_name})
set(zip ${ARKENTA_WINDOWS_OUT}/${zip_name}.zip)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/README.txt.in
               ${CMAKE_BINARY_DIR}/README.txt @ONLY NEWLINE_STYLE CRLF)
add_custom_command(
  OUTPUT ${zip}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_BINARY_DIR}/zip
  COMMAND ${CMAKE_COMMAND} -E make_directory ${stage}
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:arkenta> ${data_copies}
          ${CMAKE_BINARY_DIR}/README.txt ${stage}
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/LICENSE ${stage}/LICENSE.txt
  COMMAND ${CMAKE_COMMAND} -E rm -f ${zip}
  COMMAND ${CMAKE_COMMAND} -E chdir ${CMAKE_BINARY_DIR}/zip
          ${CMAKE_COMMAND} -E tar cf ${zip} --format=zip ${zip_name}
  DEPENDS arkenta ${data_copies} ${CMAKE_BINARY_DIR}/README.txt
          ${PROJECT_SOURCE_DIR}/LICENSE
  COMMENT "Packing ${zip_name}.zip"
  VERBATIM)
add_custom_target(windows_zip ALL DEPENDS ${zip})

if(ARKENTA_TESTS)
  add_subdirectory(tests)
endif()

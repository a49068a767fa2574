# The Windows edition's run folder and zip: the exe beside the data files
# of the native build, and arkenta-VERSION-windows-x64.zip holding them with
# the licence and a short README.txt.
include(${ARKENTA_NATIVE_BUILD}/web_inputs.cmake)
set(ARKENTA_WINDOWS_OUT ${CMAKE_BINARY_DIR} CACHE PATH "Where the zip goes")
set(data_copies)
foreach(name ${ARKENTA_DATA_FILES} ${ARKENTA_EXTRA_DATA_FILES})
  add_custom_command(
    OUTPUT ${ARKENTA_RUN_DIR}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${ARKENTA_DATA_DIR}/${name} ${ARKENTA_RUN_DIR}/${name}
    DEPENDS ${ARKENTA_DATA_DIR}/${name} VERBATIM)
  list(APPEND data_copies ${ARKENTA_RUN_DIR}/${name})
endforeach()
add_custom_target(data_files ALL DEPENDS ${data_copies})

include(${PROJECT_SOURCE_DIR}/packaging/windows/release_facts.cmake)

# What the zip and the installer hold, staged in one folder: the exe, the
# data files, README.txt and LICENSE.txt, both with Windows' line ends.
set(zip_name arkenta-${PROJECT_VERSION}-windows-x64)
set(stage ${CMAKE_BINARY_DIR}/zip/${zip_name})
set(zip ${ARKENTA_WINDOWS_OUT}/${zip_name}.zip)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/README.txt.in
               ${CMAKE_BINARY_DIR}/README.txt @ONLY NEWLINE_STYLE CRLF)
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/LICENSE.txt CONTENT "${license}"
     @ONLY NEWLINE_STYLE CRLF)
set(pack_zip ${PROJECT_SOURCE_DIR}/packaging/windows/pack_zip.sh)
add_custom_command(
  OUTPUT ${zip}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_BINARY_DIR}/zip
  COMMAND ${CMAKE_COMMAND} -E make_directory ${stage}
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:arkenta> ${data_copies}
          ${CMAKE_BINARY_DIR}/README.txt ${CMAKE_BINARY_DIR}/LICENSE.txt
          ${stage}
  COMMAND ${pack_zip} ${zip} ${CMAKE_BINARY_DIR}/zip ${zip_name}
          ${ARKENTA_SOURCE_DATE_EPOCH}
  DEPENDS arkenta ${data_copies} ${CMAKE_BINARY_DIR}/README.txt
          ${CMAKE_BINARY_DIR}/LICENSE.txt ${pack_zip}
  COMMENT "Packing ${zip_name}.zip"
  VERBATIM)
add_custom_target(windows_zip ALL DEPENDS ${zip})

# The installer, made with NSIS from the same folder as the zip.
find_program(ARKENTA_MAKENSIS makensis)
if(NOT ARKENTA_MAKENSIS)
  message(FATAL_ERROR "makensis is missing (Debian's nsis package; "
                      "make windows installs it)")
endif()
set(installer ${ARKENTA_WINDOWS_OUT}/${zip_name}-setup.exe)
set(nsi ${PROJECT_SOURCE_DIR}/packaging/windows/arkenta.nsi)
add_custom_command(
  OUTPUT ${installer}
  COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${ARKENTA_SOURCE_DATE_EPOCH}
          ${ARKENTA_MAKENSIS} -V2 -DVERSION=${PROJECT_VERSION}
          "-DPUBLISHER=${ARKENTA_PUBLISHER}" "-DCOPYRIGHT=${ARKENTA_COPYRIGHT}"
          -DSTAGE=${stage} -DICON=${CMAKE_BINARY_DIR}/src/entries/arkenta.ico
          -DOUTFILE=${installer}.part ${nsi}
  COMMAND ${CMAKE_COMMAND} -E rename ${installer}.part ${installer}
  DEPENDS ${zip} ${nsi} ${CMAKE_BINARY_DIR}/src/entries/arkenta.ico
  COMMENT "Making ${zip_name}-setup.exe"
  VERBATIM)
add_custom_target(windows_installer ALL DEPENDS ${installer})

if(ARKENTA_TESTS)
  add_subdirectory(tests)
endif()

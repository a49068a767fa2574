# Fails when a file of a layer's folder includes a header of a folder the
# layer may not use. Run as
#   cmake -DSOURCE_DIR=<src> -DTABLE=<layer table> -P check_layers.cmake
# where the table sets ARKENTA_LAYERS and ARKENTA_USES_<layer>. Subfolders
# (platform/window) belong to their layer; no file is exempt.
cmake_minimum_required(VERSION 3.25)
include(${TABLE})
set(wrong "")
foreach(layer ${ARKENTA_LAYERS})
  set(allowed ${layer} ${ARKENTA_USES_${layer}})
  file(GLOB_RECURSE files ${SOURCE_DIR}/${layer}/*.h ${SOURCE_DIR}/${layer}/*.cpp)
  foreach(file ${files})
    file(RELATIVE_PATH name ${SOURCE_DIR} ${file})
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${includes})
      if(line MATCHES "\"([^/\"]+)/[^\"]*\"")
        if(NOT CMAKE_MATCH_1 IN_LIST allowed)
          string(STRIP "${line}" line)
          string(REPLACE ";" ", " may "${allowed}")
          string(APPEND wrong "  ${name}: ${line} (${layer} may use ${may})\n")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()
if(wrong)
  message(FATAL_ERROR "Includes that reach past their layer:\n${wrong}")
endif()

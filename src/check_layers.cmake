# Fails when a file of a layer's folder includes a header of a folder the
# layer may not use, or when two parts of src/ include each other, directly
# or through others (a part is a file pair: name.h, name.cpp and its
# name_win32.cpp twin). Run as
#   cmake -DSOURCE_DIR=<src> -DTABLE=<layer table> -P check_layers.cmake
# where the table sets ARKENTA_LAYERS, ARKENTA_USES_<layer> and
# ARKENTA_NOT_CODE. Subfolders (hosts/window) belong to their layer; those a
# layer names in ARKENTA_APART_<layer> (the hosts) include none of each
# other's files. No file is exempt. Every folder of src/ is a layer or one of
# ARKENTA_NOT_CODE (the page), which holds no C++.
cmake_minimum_required(VERSION 3.25)
include(${TABLE})
set(wrong "")

file(GLOB folders LIST_DIRECTORIES true RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*)
foreach(folder ${folders})
  if(NOT IS_DIRECTORY ${SOURCE_DIR}/${folder} OR folder IN_LIST ARKENTA_LAYERS)
    continue()
  endif()
  if(NOT folder IN_LIST ARKENTA_NOT_CODE)
    string(APPEND wrong "  ${folder}/ is in no layer (src/CMakeLists.txt: "
                        "ARKENTA_LAYERS, or ARKENTA_NOT_CODE)\n")
    continue()
  endif()
  file(GLOB_RECURSE code RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${folder}/*.h
       ${SOURCE_DIR}/${folder}/*.cpp)
  foreach(name ${code})
    string(APPEND wrong "  ${name}: C++ in a folder that holds none\n")
  endforeach()
endforeach()
foreach(layer ${ARKENTA_LAYERS})
  set(allowed ${layer} ${ARKENTA_USES_${layer}})
  file(GLOB_RECURSE files ${SOURCE_DIR}/${layer}/*.h ${SOURCE_DIR}/${layer}/*.cpp)
  foreach(file ${files})
    file(RELATIVE_PATH name ${SOURCE_DIR} ${file})
    # The folder of the layer's own the file is in, when the layer keeps
    # its folders apart.
    set(own "")
    if(name MATCHES "^${layer}/([^/]+)/" AND
       CMAKE_MATCH_1 IN_LIST ARKENTA_APART_${layer})
      set(own ${CMAKE_MATCH_1})
    endif()
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${includes})
      if(NOT line MATCHES "\"([^/\"]+)/(([^/\"]+)/)?[^\"]*\"")
        continue()
      endif()
      set(used ${CMAKE_MATCH_1})
      set(used_folder "${CMAKE_MATCH_3}")
      string(STRIP "${line}" line)
      if(NOT used IN_LIST allowed)
        string(REPLACE ";" ", " may "${allowed}")
        string(APPEND wrong "  ${name}: ${line} (${layer} may use ${may})\n")
      elseif(own AND used STREQUAL layer AND NOT used_folder STREQUAL own AND
             used_folder IN_LIST ARKENTA_APART_${layer})
        string(APPEND wrong
               "  ${name}: ${line} (${layer}/${own} may not use "
               "${layer}/${used_folder})\n")
      endif()
    endforeach()
  endforeach()
endforeach()

# The parts and what each includes.
file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h
     ${SOURCE_DIR}/*.cpp)
set(parts "")
foreach(name ${files})
  string(REGEX REPLACE "(_win32)?\\.(h|cpp)$" "" part "${name}")
  string(MAKE_C_IDENTIFIER "${part}" id)
  list(APPEND parts ${part})
  get_filename_component(folder ${name} DIRECTORY)
  file(STRINGS ${SOURCE_DIR}/${name} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${includes})
    if(NOT line MATCHES "\"([^\"]+)\\.h\"")
      continue()
    endif()
    set(used ${CMAKE_MATCH_1})
    if(NOT used MATCHES "/")
      set(used ${folder}/${used})  # beside the file
    endif()
    if(NOT used STREQUAL part)
      list(APPEND uses_${id} ${used})
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES parts)
# A part that includes no part still in the list, or that no part still in
# it includes, is on no cycle: take it out, until none is left to take.
# What stays are the cycles.
set(left ${parts})
set(changed TRUE)
while(changed)
  set(changed FALSE)
  set(used_by_left "")
  foreach(part ${left})
    string(MAKE_C_IDENTIFIER "${part}" id)
    list(APPEND used_by_left ${uses_${id}})
  endforeach()
  foreach(part ${left})
    string(MAKE_C_IDENTIFIER "${part}" id)
    set(on_cycle FALSE)
    if(part IN_LIST used_by_left)
      foreach(used ${uses_${id}})
        if(used IN_LIST left)
          set(on_cycle TRUE)
          break()
        endif()
      endforeach()
    endif()
    if(NOT on_cycle)
      list(REMOVE_ITEM left ${part})
      set(changed TRUE)
    endif()
  endforeach()
endwhile()
set(cycles "")
foreach(part ${left})
  string(MAKE_C_IDENTIFIER "${part}" id)
  set(within "")
  foreach(used ${uses_${id}})
    if(used IN_LIST left)
      list(APPEND within ${used})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES within)
  string(REPLACE ";" ", " within "${within}")
  string(APPEND cycles "  ${part} includes ${within}\n")
endforeach()

if(wrong OR cycles)
  set(said "")
  if(wrong)
    string(APPEND said "Includes that reach past their layer (or C++ "
                       "outside the layers):\n${wrong}")
  endif()
  if(cycles)
    string(APPEND said
           "Parts that include each other (directly or through others):\n"
           "${cycles}")
  endif()
  message(FATAL_ERROR "${said}")
endif()

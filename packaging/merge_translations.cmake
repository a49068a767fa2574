# Run by the build (packaging/translations.cmake): merges the catalogues of
# LANGUAGES (a comma list) from PO_DIR into the menu entry DESKTOP, written
# to DESKTOP_OUT, and into the metainfo METAINFO, written to METAINFO_OUT.
# msgfmt takes every language at once from a folder of the catalogues and
# their LINGUAS list, made here; it knows the metainfo's rules by its
# file's name (*.metainfo.xml).
string(REPLACE "," ";" languages "${LANGUAGES}")
get_filename_component(work ${METAINFO_OUT} DIRECTORY)
set(work ${work}/merging)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})
string(REPLACE ";" "\n" linguas "${languages}")
file(WRITE ${work}/LINGUAS "${linguas}\n")
foreach(language ${languages})
  configure_file(${PO_DIR}/${language}.po ${work}/${language}.po COPYONLY)
endforeach()
configure_file(${METAINFO} ${work}/entry.metainfo.xml COPYONLY)
foreach(kind desktop xml)
  if(kind STREQUAL "desktop")
    set(template ${DESKTOP})
    set(output ${DESKTOP_OUT})
  else()
    set(template ${work}/entry.metainfo.xml)
    set(output ${METAINFO_OUT})
  endif()
  execute_process(
    COMMAND ${MSGFMT} --${kind} --template=${template} -d ${work}
            -o ${output}.new
    RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "msgfmt --${kind} failed on ${template}")
  endif()
  file(RENAME ${output}.new ${output})
endforeach()
file(REMOVE_RECURSE ${work})

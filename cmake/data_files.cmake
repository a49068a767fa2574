# The data files every edition carries: the shapes file and one object file
# per solid offered, named as the solids' records name them
# (src/solids/solid_records.h; a test holds this list to the records).
set(ARKENTA_SHAPES_FILE akshapes.dat)
set(ARKENTA_OBJECT_FILES akobj04.dat akobj06.dat akobj08.dat akobj12.dat
                         akobj20.dat)
set(ARKENTA_DATA_FILES ${ARKENTA_SHAPES_FILE} ${ARKENTA_OBJECT_FILES})
# The solids beyond the five: an object file and a bank file each, made and
# checked with the six and carried beside them by every edition (the complete
# edition reads their banks; its menus offer none of them yet).
set(ARKENTA_EXTRA_DATA_FILES akobj05.dat akbnk05.dat akobjcu.dat akbnkcu.dat
                             akobj07.dat akbnk07.dat)

# The languages the program is built with besides English (its source
# language): one po/<code>.po file each. Adding a language is its file and
# its code here.
set(ARKENTA_LANGUAGES de es fr)

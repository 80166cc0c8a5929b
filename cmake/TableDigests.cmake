# Writes the source file of the shipped table files' digests (profile/shippedtables.h), from the
# table files the build made:
#   cmake -DTABLES=<folder of the tables> -DOUT=<source file> -P TableDigests.cmake
set(names QdREAL.TAB QdFIKT.TAB QdEPS.TAB QdASC.TAB QdDoTox.TAB)  # the order of TableLayouts
set(text "// Made by the build from the table files it makes (cmake/TableDigests.cmake).\n")
string(APPEND text "#include \"profile/shippedtables.h\"\n\nconst TShippedTable ShippedTables[5] = {\n")
foreach(name ${names})
  file(SHA256 ${TABLES}/${name} digest)
  string(APPEND text "    {\"${name}\", \"${digest}\"},\n")
endforeach()
string(APPEND text "};\n")
file(WRITE ${OUT} "${text}")

# Writes a manual page from its Markdown: cmake -DPANDOC=... -DSOURCE=page.1.md -DOUTPUT=page.1
# -DDATE=YYYY-MM-DD -DFOOTER=... -P manpage.cmake. Makes OUTPUT (for man -l and the tests) and
# OUTPUT.gz (installed, compressed as Debian wants it). Pandoc's roff is made clean for mandoc
# -Tlint: no paragraph macro right after a heading, and code in roman (the constant-width font
# \f[C] is not one that every formatter knows).
get_filename_component(dir ${OUTPUT} DIRECTORY)
file(MAKE_DIRECTORY ${dir})
execute_process(
  COMMAND ${PANDOC} --standalone --from markdown-smart --to man
          --metadata date=${DATE} --variable footer=${FOOTER} ${SOURCE}
  OUTPUT_VARIABLE roff RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "pandoc could not write the manual page of ${SOURCE}")
endif()
string(REGEX REPLACE "(\n\\.S[HS] [^\n]*)\n\\.PP\n" "\\1\n" roff "${roff}")
string(REPLACE "\\f[C]" "\\f[R]" roff "${roff}")
file(WRITE ${OUTPUT} "${roff}")
# -n: no name or time stamp in the archive, so the same page gives the same bytes.
execute_process(COMMAND gzip -9n -c ${OUTPUT} OUTPUT_FILE ${OUTPUT}.gz RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "gzip could not compress ${OUTPUT}")
endif()

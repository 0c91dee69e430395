# Formats one groff -ms source into a PDF: cmake -DGROFF=... -DSOURCE=... -DOUTPUT=... -P groff_pdf.cmake
# groff writes to its standard output; a failure (or a warning) fails the build.
execute_process(COMMAND ${GROFF} -ms -Tpdf -ww -z ${SOURCE}
                RESULT_VARIABLE check ERROR_VARIABLE warnings)
if(NOT check EQUAL 0 OR warnings)
  message(FATAL_ERROR "groff cannot format ${SOURCE}:\n${warnings}")
endif()
execute_process(COMMAND ${GROFF} -ms -Tpdf ${SOURCE}
                OUTPUT_FILE ${OUTPUT}.part RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  file(REMOVE ${OUTPUT}.part)
  message(FATAL_ERROR "groff -Tpdf failed for ${SOURCE} (is Debian's groff package installed?):\n${errors}")
endif()
file(RENAME ${OUTPUT}.part ${OUTPUT})

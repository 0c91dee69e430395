# Stages the two bundles in the build folder, laid out as the program expects them.

set(QUIRVEL_CORES ${QUIRVEL_BUNDLE}/cores_macosx)
set(wrapper_source ${CMAKE_SOURCE_DIR}/platform/java/CommandConvStderr.java)
set(wrapper_class ${QUIRVEL_CORES}/CommandConvStderr.class)
add_custom_command(
  OUTPUT ${wrapper_class}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${QUIRVEL_CORES}
  COMMAND ${Java_JAVAC_EXECUTABLE} --release 17 -encoding UTF-8 -d ${QUIRVEL_CORES} ${wrapper_source}
  DEPENDS ${wrapper_source}
  COMMENT "Compiling the command wrapper")

# The English catalogs, one per program: the window captions are keys ("dlgErrors",
# "frmMain", ...) and read as words through them. wx finds <lang>/LC_MESSAGES/<name>.mo
# below the folder it is told and falls back from en_US, en_GB, ... to en.
find_program(MSGFMT msgfmt REQUIRED)
set(catalogs)
foreach(domain Quirvel Trackdrop)
  set(catalog_source ${CMAKE_SOURCE_DIR}/resources/${domain}-en.po)
  set(catalog ${CMAKE_BINARY_DIR}/locale/en/LC_MESSAGES/${domain}.mo)
  add_custom_command(
    OUTPUT ${catalog}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/locale/en/LC_MESSAGES
    COMMAND ${MSGFMT} --check-format -o ${catalog} ${catalog_source}
    DEPENDS ${catalog_source}
    COMMENT "Compiling the English catalog of ${domain}")
  list(APPEND catalogs ${catalog})
endforeach()

# The user manual, opened by Help > Manual.
find_program(GROFF groff REQUIRED)
set(manual_source ${CMAKE_SOURCE_DIR}/resources/manual-ipad-mac.ms)
set(manual ${CMAKE_BINARY_DIR}/manual-ipad-mac.pdf)
add_custom_command(
  OUTPUT ${manual}
  COMMAND ${CMAKE_COMMAND} -DGROFF=${GROFF} -DSOURCE=${manual_source} -DOUTPUT=${manual}
          -P ${CMAKE_SOURCE_DIR}/cmake/groff_pdf.cmake
  DEPENDS ${manual_source} ${CMAKE_SOURCE_DIR}/cmake/groff_pdf.cmake
  COMMENT "Formatting the manual")

add_custom_target(stage ALL
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR} -DBUNDLE=${QUIRVEL_BUNDLE}
          -DTRACKDROP=${TRACKDROP_BUNDLE} -DBINARY=${CMAKE_BINARY_DIR}
          -DUPDATE_KEY=${QUIRVEL_UPDATE_PUBLIC_KEY}
          -P ${CMAKE_SOURCE_DIR}/cmake/stage_files.cmake
  DEPENDS ${wrapper_class} ${catalogs} ${manual}
  COMMENT "Staging the bundles")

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

add_custom_target(stage ALL
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR} -DBUNDLE=${QUIRVEL_BUNDLE}
          -DTRACKDROP=${TRACKDROP_BUNDLE} -DBINARY=${CMAKE_BINARY_DIR}
          -DUPDATE_KEY=${QUIRVEL_UPDATE_PUBLIC_KEY}
          -P ${CMAKE_SOURCE_DIR}/cmake/stage_files.cmake
  DEPENDS ${wrapper_class}
  COMMENT "Staging the bundles")

# Lays out dist/ as users receive it: every executable of the edition list, the example
# application ready to ship (dist/example) and the release package dist/launcher-<version>.zip.
#
# Run by the build with cmake -P and these variables: DIST_DIR, STAGE_ROOT, VERSION,
# EXECUTABLES (the executables' paths, separated by "|"), EXAMPLE_LAUNCHER (the executable the
# example ships, branded with TOOL, launcher-tool.exe, run under WINE in WINE_PREFIX), SOURCE_DIR,
# EXAMPLE_JAR (empty when no JDK was found).
foreach(var DIST_DIR STAGE_ROOT VERSION EXECUTABLES EXAMPLE_LAUNCHER TOOL WINE WINE_PREFIX SOURCE_DIR)
  if(NOT DEFINED ${var} OR "${${var}}" STREQUAL "")
    message(FATAL_ERROR "Package.cmake: ${var} is not set")
  endif()
endforeach()

# A text file with Windows line ends; the launcher reads both, older Windows editors only these.
function(copy_with_crlf from to)
  file(READ ${from} content)
  string(REPLACE "\r\n" "\n" content "${content}")
  string(REPLACE "\n" "\r\n" content "${content}")
  file(WRITE ${to} "${content}")
endfunction()

# The Windows form of a path as Wine's Z: drive shows it.
function(wine_path path out)
  string(REPLACE "/" "\\" windows "${path}")
  set(${out} "Z:${windows}" PARENT_SCOPE)
endfunction()

# The example's executable as a user makes it: a copy of the launcher branded with its own icon,
# name and version by launcher-tool.
set(branded ${STAGE_ROOT}/Example.exe)
file(MAKE_DIRECTORY ${STAGE_ROOT})
configure_file(${EXAMPLE_LAUNCHER} ${branded} COPYONLY)
execute_process(COMMAND sh ${SOURCE_DIR}/scripts/wine-prefix.sh start ${WINE_PREFIX} win64 RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "could not prepare the Wine prefix ${WINE_PREFIX} for branding the example")
endif()
wine_path(${branded} branded_win)
wine_path(${SOURCE_DIR}/example/Example.ico icon_win)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env WINEPREFIX=${WINE_PREFIX} WINEDEBUG=-all
          ${WINE} ${TOOL} brand ${branded_win} --icon ${icon_win} --name "Example"
          --version ${VERSION}.0 --description "Example application shipped with the Java launcher"
          --company "Example Company" --copyright "Copyright (C) Example Company"
  RESULT_VARIABLE rc OUTPUT_QUIET)
execute_process(COMMAND sh ${SOURCE_DIR}/scripts/wine-prefix.sh stop ${WINE_PREFIX})
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "launcher-tool could not brand the example (status ${rc})")
endif()

# The example, laid out as a user ships an application: the renamed, branded launcher, its
# configuration file beside it, the jars in lib.
function(lay_out_example dir)
  file(REMOVE_RECURSE ${dir})
  file(MAKE_DIRECTORY ${dir}/lib)
  configure_file(${branded} ${dir}/Example.exe COPYONLY)
  copy_with_crlf(${SOURCE_DIR}/example/Example.lap ${dir}/Example.lap)
  if(EXAMPLE_JAR)
    configure_file(${EXAMPLE_JAR} ${dir}/lib/example.jar COPYONLY)
  endif()
endfunction()

string(REPLACE "|" ";" executables "${EXECUTABLES}")
file(MAKE_DIRECTORY ${DIST_DIR})
file(COPY ${executables} DESTINATION ${DIST_DIR})
lay_out_example(${DIST_DIR}/example)

set(name launcher-${VERSION})
set(stage ${STAGE_ROOT}/${name})
file(REMOVE_RECURSE ${stage})
file(MAKE_DIRECTORY ${stage})
file(COPY ${executables} DESTINATION ${stage})
file(COPY ${SOURCE_DIR}/docs DESTINATION ${stage})
lay_out_example(${stage}/example)
file(COPY ${SOURCE_DIR}/example/src/ DESTINATION ${stage}/example-src)
# The icon the example was branded with, for the quick start's branding step.
file(COPY ${SOURCE_DIR}/example/Example.ico DESTINATION ${stage}/example-src)

set(zip ${DIST_DIR}/${name}.zip)
# Only this version's package stays in dist/.
file(GLOB old_zips ${DIST_DIR}/launcher-*.zip)
if(old_zips)
  file(REMOVE ${old_zips})
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -E tar cf ${zip} --format=zip ${name}
  WORKING_DIRECTORY ${STAGE_ROOT}
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "could not write ${zip}")
endif()
message(STATUS "Package: ${zip}")

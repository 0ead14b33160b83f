# The data directory: every file of resources/ (the template and its images, the settings
# defaults, the help pages) goes to <prefix>/share/quillard, and is copied into the build
# tree's share/quillard as well, so that the programs find their data the same way when
# run from the build tree (their folder's ../share/quillard).
file(GLOB_RECURSE QUILLARD_DATA_FILES CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/resources
     ${PROJECT_SOURCE_DIR}/resources/*)
# Resource lists and the files they name are compiled into the programs, not shipped.
file(GLOB qrcFiles ${PROJECT_SOURCE_DIR}/resources/*.qrc)
foreach(qrc IN LISTS qrcFiles)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${qrc})
  file(STRINGS ${qrc} entries REGEX "<file[^>]*>[^<]+</file>")
  foreach(entry IN LISTS entries)
    string(REGEX REPLACE ".*<file[^>]*>([^<]+)</file>.*" "\\1" compiled "${entry}")
    list(REMOVE_ITEM QUILLARD_DATA_FILES ${compiled})
  endforeach()
endforeach()
list(FILTER QUILLARD_DATA_FILES EXCLUDE REGEX "\\.qrc$")

set(QUILLARD_BUILD_DATADIR ${PROJECT_BINARY_DIR}/share/quillard)
set(staged)
foreach(file IN LISTS QUILLARD_DATA_FILES)
  set(source ${PROJECT_SOURCE_DIR}/resources/${file})
  set(copy ${QUILLARD_BUILD_DATADIR}/${file})
  add_custom_command(OUTPUT ${copy}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy}
    DEPENDS ${source} VERBATIM)
  list(APPEND staged ${copy})
  get_filename_component(folder ${file} DIRECTORY)
  install(FILES ${source} DESTINATION ${CMAKE_INSTALL_DATADIR}/quillard/${folder})
endforeach()
add_custom_target(quillard-data ALL DEPENDS ${staged})

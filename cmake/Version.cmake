# The build stamp: the project's version and the source revision, compiled into the game. It is
# rewritten on every build (a commit changes the revision without a new configure), but only
# touched when it changes.
set(QUILLMERE_REVISION "" CACHE STRING "Source revision to stamp in (default: asked from git)")
set(quillmere_stamp "${CMAKE_BINARY_DIR}/generated/BuildStamp.cpp")
add_custom_target(quillmere_stamp
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DVERSION=${PROJECT_VERSION}
          -DREVISION=${QUILLMERE_REVISION} -DTEMPLATE=${PROJECT_SOURCE_DIR}/cmake/BuildStamp.cpp.in
          -DOUT=${quillmere_stamp} -P ${PROJECT_SOURCE_DIR}/cmake/Revision.cmake
  BYPRODUCTS ${quillmere_stamp}
  COMMENT "Stamping the version and source revision"
  VERBATIM)
target_sources(quillmere_app PRIVATE ${quillmere_stamp})
# A unity build compiles it alone: a new commit then recompiles this one file, not a batch.
set_source_files_properties(${quillmere_stamp} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
add_dependencies(quillmere_app quillmere_stamp)

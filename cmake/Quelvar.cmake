# Helpers shared by every folder's CMakeLists.txt.

set(QUELVAR_WARNINGS -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)

# quelvar_library(NAME SOURCES ... DEPENDS ... [NO_QT])
# One static library per folder. NO_QT makes linking any Qt target a configure error.
function(quelvar_library name)
  cmake_parse_arguments(ARG "NO_QT" "" "SOURCES;DEPENDS;PRIVATE_DEPENDS;PCH" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${QUELVAR_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} PRIVATE ${ARG_PRIVATE_DEPENDS})
  if(QUELVAR_UNITY)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
  endif()
  if(QUELVAR_PCH AND ARG_PCH)
    target_precompile_headers(${name} PRIVATE ${ARG_PCH})
  endif()
  if(ARG_NO_QT)
    foreach(dep IN LISTS ARG_DEPENDS ARG_PRIVATE_DEPENDS)
      if(dep MATCHES "^Qt")
        message(FATAL_ERROR "${name} must not link Qt (${dep})")
      endif()
    endforeach()
    set_property(TARGET ${name} PROPERTY QUELVAR_NO_QT ON)
  endif()
endfunction()

# quelvar_test(NAME SOURCES ... DEPENDS ...)
# One test executable per folder, its cases registered with CTest one by one (in the sanitizer
# build, in four parts). Nothing when the folder is added with QUELVAR_NO_TESTS set (the sanitizer
# build leaves out the Qt folders' tests).
function(quelvar_test name)
  if(QUELVAR_NO_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS;PROPERTIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${QUELVAR_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    QUELVAR_TEST_OUTPUT="${QUELVAR_TEST_OUTPUT}"
    QUELVAR_SHARED_DIR="${QUELVAR_SHARED_DIR}"
    QUELVAR_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  if(QUELVAR_UNITY)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
  endif()
  # Cases are named "<folder>.<suite>.<case>" so that `ctest -R '^db\.'` picks one folder's tests.
  string(REGEX REPLACE "^quelvar_(.*)_tests$" "\\1" prefix ${name})
  if(QUELVAR_SANITIZE)
    # An instrumented process takes long to start and to check its heap at the end: the cases run
    # in a few processes per folder ("<folder>.part<N>", gtest's shards) instead of one each.
    foreach(shard RANGE 3)
      add_test(NAME ${prefix}.part${shard} COMMAND ${name})
      if(ARG_PROPERTIES)
        set_tests_properties(${prefix}.part${shard} PROPERTIES ${ARG_PROPERTIES})
      endif()
      set_property(TEST ${prefix}.part${shard} APPEND PROPERTY ENVIRONMENT_MODIFICATION
        GTEST_TOTAL_SHARDS=set:4 GTEST_SHARD_INDEX=set:${shard})
    endforeach()
    return()
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_PREFIX "${prefix}." PROPERTIES ${ARG_PROPERTIES})
endfunction()

# quelvar_embed(TARGET SYMBOL FILES ...)
# Compiles the files into TARGET as an array SYMBOL of (file name, contents), in the order given.
function(quelvar_embed target symbol)
  set(files ${ARGN})
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${symbol}.cpp)
  # The list travels in a file of its own: a ";" on a command line does not survive the generators.
  set(listFile ${CMAKE_CURRENT_BINARY_DIR}/${symbol}.files)
  list(JOIN files "\n" lines)
  file(CONFIGURE OUTPUT ${listFile} CONTENT "${lines}\n")
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${out} -DSYMBOL=${symbol} -DLIST_FILE=${listFile}
            -P ${PROJECT_SOURCE_DIR}/cmake/EmbedFiles.cmake
    DEPENDS ${files} ${listFile} ${PROJECT_SOURCE_DIR}/cmake/EmbedFiles.cmake
    COMMENT "Embedding ${symbol}"
    VERBATIM)
  target_sources(${target} PRIVATE ${out})
endfunction()

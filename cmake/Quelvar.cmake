# Helpers shared by every folder's CMakeLists.txt.

include(Layers)

set(QUELVAR_WARNINGS -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)

# quelvar_unity(TARGET)
# Compiles the target's sources in the groups cmake/unity-groups.txt gives (tools/unity-groups.py
# makes it: sources whose file-scope names never meet); a source not listed compiles alone.
function(quelvar_unity name)
  if(NOT QUELVAR_UNITY)
    return()
  endif()
  get_property(lines GLOBAL PROPERTY QUELVAR_UNITY_LINES)
  if(NOT lines)
    # A new grouping configures the build again.
    set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                 ${PROJECT_SOURCE_DIR}/cmake/unity-groups.txt)
    file(STRINGS ${PROJECT_SOURCE_DIR}/cmake/unity-groups.txt lines REGEX "^[^#]")
    set_property(GLOBAL PROPERTY QUELVAR_UNITY_LINES "${lines}")
  endif()
  list(FILTER lines INCLUDE REGEX "^${name} ")
  set(grouped OFF)
  foreach(line IN LISTS lines)
    string(REPLACE " " ";" fields "${line}")
    list(GET fields 1 group)
    list(GET fields 2 source)
    set_source_files_properties(${PROJECT_SOURCE_DIR}/${source} PROPERTIES UNITY_GROUP ${group})
    set(grouped ON)
  endforeach()
  if(grouped)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
    # In a group the unnamed namespaces of its sources look like a header's to the compiler.
    target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# Precompiled headers: the system headers nearly every source reads (the standard library, Qt's
# widgets for the targets that link Qt, GoogleTest for the tests) are parsed once for each kind of
# target rather than once per translation unit. A small host target of each kind, with the flags of
# that kind, builds the header; the others reuse it. Only angle-bracket headers go in it, so the
# generated header holds no path of this clone and the compiler cache serves one clone's objects to
# another.
set(QUELVAR_PCH_STD <algorithm> <array> <chrono> <cstdint> <filesystem> <fstream> <functional> <map>
    <memory> <optional> <set> <sstream> <string> <string_view> <utility> <vector>)
set(QUELVAR_PCH_QT <QApplication> <QComboBox> <QHBoxLayout> <QKeyEvent> <QLabel> <QLineEdit>
    <QPushButton> <QString> <QTimer> <QVBoxLayout> <QWidget>)

# Whether a target linking `ARGN` reads Qt: it links a Qt library, directly or through the
# libraries it links.
function(quelvar_uses_qt out)
  set(pending ${ARGN})
  set(seen)
  while(pending)
    list(POP_FRONT pending dep)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" dep "${dep}")
    if(dep MATCHES "^Qt")
      set(${out} ON PARENT_SCOPE)
      return()
    endif()
    if(NOT TARGET ${dep} OR dep IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${dep})
    get_target_property(type ${dep} TYPE)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(links ${dep} LINK_LIBRARIES)
      if(links)
        list(APPEND pending ${links})
      endif()
    endif()
    get_target_property(links ${dep} INTERFACE_LINK_LIBRARIES)
    if(links)
      list(APPEND pending ${links})
    endif()
  endwhile()
  set(${out} OFF PARENT_SCOPE)
endfunction()

# quelvar_pch(TARGET KIND LINKS...): KIND is lib or test; the header of the kind with Qt's widgets
# ("lib_qt", "test_qt") when the libraries the target links read Qt.
function(quelvar_pch name kind)
  if(NOT QUELVAR_PCH)
    return()
  endif()
  quelvar_uses_qt(qt ${ARGN})
  if(qt)
    set(kind ${kind}_qt)
  endif()
  set(host quelvar_pch_${kind})
  if(NOT TARGET ${host})
    add_library(${host} STATIC ${PROJECT_SOURCE_DIR}/cmake/pch/host.cpp)
    target_compile_options(${host} PRIVATE ${QUELVAR_WARNINGS})
    set(headers ${QUELVAR_PCH_STD})
    if(kind MATCHES "_qt$")
      target_link_libraries(${host} PRIVATE Qt6::Widgets)
      list(APPEND headers ${QUELVAR_PCH_QT})
    endif()
    if(kind MATCHES "^test")
      target_link_libraries(${host} PRIVATE GTest::gtest)
      list(APPEND headers <gtest/gtest.h>)
      quelvar_test_flags(${host})
    endif()
    target_precompile_headers(${host} PRIVATE ${headers})
  endif()
  target_precompile_headers(${name} REUSE_FROM ${host})
  if(kind MATCHES "^lib")
    # Optimised, GCC 12 finds out-of-bounds copies inside std::string's own inlined code (a moved
    # string's short buffer); it keeps those to itself for a system header read from source, not
    # for one read from a precompiled header.
    target_compile_options(${name} PRIVATE -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
  endif()
endfunction()

# The compile flags every test target has (and the host of the tests' precompiled header).
function(quelvar_test_flags name)
  target_compile_options(${name} PRIVATE ${QUELVAR_WARNINGS})
  if(NOT QUELVAR_SANITIZE AND CMAKE_BUILD_TYPE STREQUAL "RelWithDebInfo")
    # The tests' own code: what they exercise is in the libraries, built optimised; their own
    # sources (mostly GoogleTest's expanded macros) compile a sixth faster unoptimised than at -O1,
    # and run about as fast.
    target_compile_options(${name} PRIVATE -O0)
  endif()
endfunction()

# quelvar_library(NAME SOURCES ... DEPENDS ... [NO_QT])
# One static library per folder. NO_QT makes linking any Qt target a configure error.
function(quelvar_library name)
  cmake_parse_arguments(ARG "NO_QT" "" "SOURCES;DEPENDS;PRIVATE_DEPENDS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  # One include root, the top of the repository: every include names its file by its full path.
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${QUELVAR_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} PRIVATE ${ARG_PRIVATE_DEPENDS})
  quelvar_layer_register(${name})
  quelvar_unity(${name})
  quelvar_pch(${name} lib ${ARG_DEPENDS} ${ARG_PRIVATE_DEPENDS})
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
# Every library the tests link goes in DEPENDS (not in a later target_link_libraries): whether the
# target reads Qt, and so which precompiled header it shares, is known from them.
# One test executable per folder, its cases registered with CTest in parts of about thirty (with
# QUELVAR_TEST_CASES, one by one). Nothing when the folder is added with QUELVAR_NO_TESTS set (the
# sanitizer build leaves out the Qt folders' tests).
function(quelvar_test name)
  if(QUELVAR_NO_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS;PROPERTIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  quelvar_test_flags(${name})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    QUELVAR_TEST_OUTPUT="${QUELVAR_TEST_OUTPUT}"
    QUELVAR_SHARED_DIR="${QUELVAR_SHARED_DIR}"
    QUELVAR_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  quelvar_unity(${name})
  quelvar_pch(${name} test ${ARG_DEPENDS})
  # Tests are named after the folder ("db.part0", "db.Suite.Case"), so that `ctest -R '^db\.'`
  # picks one folder's tests.
  string(REGEX REPLACE "^quelvar_(.*)_tests$" "\\1" prefix ${name})
  if(QUELVAR_TEST_CASES AND NOT QUELVAR_SANITIZE)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_PREFIX "${prefix}." PROPERTIES ${ARG_PROPERTIES})
    return()
  endif()
  # The cases run in a few processes per folder ("<folder>.part<N>", gtest's shards) instead of one
  # each: a process that opens a database, shows a form or checks an instrumented heap pays for it
  # once for many cases.
  set(cases 0)
  foreach(src IN LISTS ARG_SOURCES)
    get_filename_component(abs ${src} ABSOLUTE)
    if(EXISTS ${abs})
      file(STRINGS ${abs} found REGEX "^[ \t]*(TEST|TEST_F|TEST_P|TYPED_TEST)[ \t]*\\(")
      list(LENGTH found n)
      math(EXPR cases "${cases} + ${n}")
    endif()
  endforeach()
  if(QUELVAR_SANITIZE)
    math(EXPR shards "(${cases} + 19) / 20")
  else()
    math(EXPR shards "(${cases} + 29) / 30")
  endif()
  if(shards LESS 1)
    set(shards 1)
  endif()
  math(EXPR last "${shards} - 1")
  foreach(shard RANGE ${last})
    add_test(NAME ${prefix}.part${shard} COMMAND ${name})
    if(ARG_PROPERTIES)
      set_tests_properties(${prefix}.part${shard} PROPERTIES ${ARG_PROPERTIES})
    endif()
    set_property(TEST ${prefix}.part${shard} APPEND PROPERTY ENVIRONMENT_MODIFICATION
      GTEST_TOTAL_SHARDS=set:${shards} GTEST_SHARD_INDEX=set:${shard})
  endforeach()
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

# Writes a C++ source that holds text files as string constants, in the order given.
# Run in script mode: cmake -DOUTPUT=... -DSYMBOL=... -DLIST_FILE=... -P EmbedFiles.cmake, where
# LIST_FILE names the files one per line.
file(STRINGS "${LIST_FILE}" FILES)
set(body "// Generated at build time from the files listed below; do not edit.\n#include <string_view>\n#include <utility>\n\n")
string(APPEND body "extern const std::pair<std::string_view, std::string_view> ${SYMBOL}[];\nextern const int ${SYMBOL}Count;\n\n")
string(APPEND body "const std::pair<std::string_view, std::string_view> ${SYMBOL}[] = {\n")
set(count 0)
foreach(f IN LISTS FILES)
  file(READ "${f}" content HEX)
  get_filename_component(name "${f}" NAME)
  # Hex escapes keep every byte as it is, whatever the file holds.
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" escaped "${content}")
  string(LENGTH "${content}" hexlen)
  math(EXPR len "${hexlen} / 2")
  string(APPEND body "  {\"${name}\", std::string_view(\"${escaped}\", ${len})},\n")
  math(EXPR count "${count} + 1")
endforeach()
string(APPEND body "};\nconst int ${SYMBOL}Count = ${count};\n")
file(WRITE "${OUTPUT}.tmp" "${body}")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")

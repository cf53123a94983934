# The layers of the code base, checked at every configuration (and again by the test run, so that an
# include added after the last configuration is seen too):
# - each library target links only targets of its own level or below (the levels below);
# - a library without Qt links, directly or through others, no Qt and no target that reads Qt, so
#   the fiscal, payment and device libraries never reach the core, the registers or a form;
# - the libraries of fiscal/ are of that kind, but for the program's fiscal folders (fiscal/edocs
#   and the issuing/, forms/ and counter/ subfolders of the later document folders);
# - a source includes only headers of its own target or of the targets it links, and a library
#   without Qt includes no Qt header;
# - every include names its file by the full path from the top of the repository.

# Levels, lowest first. A folder's level is that of its longest prefix here.
set(QUELVAR_LAYERS
  "platform/rtl 0"
  "platform/db 1"
  "platform/xml 1"
  "platform/crypto 2"
  "platform/net 3"
  "platform/ui 4"
  "platform/report 5"
  "platform/testing 6"
  "fiscal 10"
  "payments 11"
  "devices 11"
  "fiscal/nfe/testing 12"
  "core/lookups 12"
  "core 20"
  "stock 21"
  "registers 22"
  "stock/screens 23"
  "fiscal/edocs 23"
  "fiscal/cte/issuing 23"
  "fiscal/mdfe/issuing 23"
  "fiscal/nfse/issuing 23"
  "fiscal/sped/forms 23"
  "fiscal/paf/counter 23"
  "sales 24"
  "invoices 25"
  "sales/counter 25"
  "finance 26"
  "verticals 27"
  "sync 27"
  "menu 30"
  "app 40")

# The program's fiscal folders: they read tables and show forms.
set(QUELVAR_FISCAL_PROGRAM_FOLDERS fiscal/edocs fiscal/cte/issuing fiscal/mdfe/issuing fiscal/nfse/issuing
    fiscal/sped/forms fiscal/paf/counter)

# quelvar_layer_register(TARGET): called for every library target.
function(quelvar_layer_register name)
  set_property(GLOBAL APPEND PROPERTY QUELVAR_LAYER_TARGETS ${name})
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set_property(TARGET ${name} PROPERTY QUELVAR_FOLDER ${folder})
endfunction()

# The level of a repository-relative path (-1 when no prefix matches).
function(quelvar_layer_level path out)
  set(best -1)
  set(best_len -1)
  foreach(entry IN LISTS QUELVAR_LAYERS)
    string(REPLACE " " ";" fields "${entry}")
    list(GET fields 0 prefix)
    list(GET fields 1 level)
    string(LENGTH "${prefix}" len)
    if((path STREQUAL prefix OR path MATCHES "^${prefix}/") AND len GREATER best_len)
      set(best ${level})
      set(best_len ${len})
    endif()
  endforeach()
  set(${out} ${best} PARENT_SCOPE)
endfunction()

# The targets `name` links, directly or through others (imported ones included), into `out`.
function(quelvar_layer_closure name out)
  set(seen)
  set(todo ${name})
  while(todo)
    list(POP_FRONT todo t)
    if(NOT TARGET ${t})
      continue()
    endif()
    get_target_property(aliased ${t} ALIASED_TARGET)
    if(aliased)
      set(t ${aliased})
    endif()
    get_target_property(type ${t} TYPE)
    set(links)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(direct ${t} LINK_LIBRARIES)
      if(direct)
        list(APPEND links ${direct})
      endif()
    endif()
    get_target_property(iface ${t} INTERFACE_LINK_LIBRARIES)
    if(iface)
      list(APPEND links ${iface})
    endif()
    foreach(l IN LISTS links)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" l "${l}")
      string(REGEX REPLACE "^\\$<LINK_LIBRARY:[A-Z_]+,(.*)>$" "\\1" l "${l}")
      if(TARGET ${l} AND NOT l IN_LIST seen)
        list(APPEND seen ${l})
        list(APPEND todo ${l})
      endif()
    endforeach()
  endwhile()
  list(REMOVE_ITEM seen ${name})
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# Writes what the include check needs (each library's folder, files, level and the targets it may
# include from) to `manifest`, checks the links, and runs the include check.
function(quelvar_check_layers manifest)
  get_property(targets GLOBAL PROPERTY QUELVAR_LAYER_TARGETS)
  set(problems)
  set(interfaces)
  set(content "# Written by the configuration: the libraries and what each may include.\n")
  foreach(t IN LISTS targets)
    get_target_property(folder ${t} QUELVAR_FOLDER)
    quelvar_layer_level(${folder} level)
    if(level LESS 0)
      list(APPEND problems "${t} (${folder}): the folder has no level in cmake/Layers.cmake")
      continue()
    endif()
    get_target_property(no_qt ${t} QUELVAR_NO_QT)
    set(program_fiscal OFF)
    foreach(p IN LISTS QUELVAR_FISCAL_PROGRAM_FOLDERS)
      if(folder STREQUAL p OR folder MATCHES "^${p}/")
        set(program_fiscal ON)
      endif()
    endforeach()
    if(folder MATCHES "^fiscal/" AND NOT program_fiscal AND NOT no_qt)
      list(APPEND problems "${t} (${folder}): a fiscal library must be declared NO_QT; program code goes in fiscal/edocs or an issuing/, forms/ or counter/ subfolder")
    endif()
    quelvar_layer_closure(${t} closure)
    set(allowed ${t})
    foreach(d IN LISTS closure)
      get_target_property(imported ${d} IMPORTED)
      if(imported)
        if(no_qt AND d MATCHES "^Qt")
          list(APPEND problems "${t} (${folder}) has no Qt but links ${d}")
        endif()
        continue()
      endif()
      get_target_property(dfolder ${d} QUELVAR_FOLDER)
      if(NOT dfolder)
        # An interface of a few headers (the print interface of the report engine).
        get_target_property(headers ${d} QUELVAR_HEADERS)
        if(headers)
          list(APPEND allowed ${d})
          list(APPEND interfaces ${d})
          set(interface_headers_${d} ${headers})
        endif()
        continue()
      endif()
      list(APPEND allowed ${d})
      quelvar_layer_level(${dfolder} dlevel)
      if(dlevel GREATER level)
        list(APPEND problems "${t} (${folder}, level ${level}) links ${d} (${dfolder}, level ${dlevel}) above it")
      endif()
      get_target_property(d_no_qt ${d} QUELVAR_NO_QT)
      if(no_qt AND NOT d_no_qt)
        list(APPEND problems "${t} (${folder}) has no Qt but links ${d} (${dfolder}), which reads Qt")
      endif()
    endforeach()
    get_target_property(sources ${t} SOURCES)
    set(files)
    foreach(s IN LISTS sources)
      if(NOT IS_ABSOLUTE ${s})
        set(s ${PROJECT_SOURCE_DIR}/${folder}/${s})
      endif()
      file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${s})
      if(NOT rel MATCHES "^\\.\\.")
        list(APPEND files ${rel})
      endif()
    endforeach()
    string(APPEND content "quelvar_layer_target(${t} \"${folder}\" \"${no_qt}\" \"${allowed}\" \"${files}\")\n")
  endforeach()
  if(problems)
    list(JOIN problems "\n  " text)
    message(FATAL_ERROR "Layers (cmake/Layers.cmake):\n  ${text}")
  endif()
  list(REMOVE_DUPLICATES interfaces)
  foreach(i IN LISTS interfaces)
    string(APPEND content "quelvar_layer_headers(${i} \"${interface_headers_${i}}\")\n")
  endforeach()
  file(WRITE ${manifest} "${content}")
  execute_process(COMMAND ${CMAKE_COMMAND} -DMANIFEST=${manifest} -DTOP=${PROJECT_SOURCE_DIR}
                          -P ${PROJECT_SOURCE_DIR}/cmake/LayerIncludes.cmake
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "Layers: includes that cross the layers (above)")
  endif()
endfunction()

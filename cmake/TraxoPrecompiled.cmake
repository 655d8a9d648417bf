# Precompiled headers. The Qt and GoogleTest headers are most of what a source file of this project
# parses, so each family of targets parses them once: a host target precompiles a header of
# cmake/pch/, and the targets of its family reuse that result (REUSE_FROM). A precompiled header is
# only valid where every macro it was made with is defined alike, so each host has the fewest
# libraries (and so the fewest QT_*_LIB definitions) of its family; -Winvalid-pch names any
# target that falls back to parsing the headers again.
option(TRAXO_PRECOMPILED_HEADERS "Precompile the common Qt and GoogleTest headers" ON)
set(TRAXO_PCH_DIR ${CMAKE_CURRENT_LIST_DIR}/pch)
if(TRAXO_PRECOMPILED_HEADERS)
  add_compile_options(-Winvalid-pch)
endif()

# traxo_precompile(<target> <header in cmake/pch>): <target> hosts that header for its family.
function(traxo_precompile target header)
  if(TRAXO_PRECOMPILED_HEADERS)
    target_precompile_headers(${target} PRIVATE ${TRAXO_PCH_DIR}/${header})
  endif()
endfunction()

# traxo_precompiled_from(<target> <host>): <target> reuses the header <host> precompiled.
function(traxo_precompiled_from target host)
  if(TRAXO_PRECOMPILED_HEADERS)
    target_precompile_headers(${target} REUSE_FROM ${host})
  endif()
endfunction()

# The layers: base hosts Qt Core for the layers without a database, db Qt SQL for the layers on
# it, ui the widgets.
function(traxo_precompile_layer name depends)
  if(name STREQUAL "base")
    traxo_precompile(traxo_base CorePch.h)
  elseif(name STREQUAL "db")
    traxo_precompile(traxo_db SqlPch.h)
  elseif(name STREQUAL "ui")
    traxo_precompile(traxo_ui WidgetsPch.h)
  elseif("traxo_db" IN_LIST depends)
    traxo_precompiled_from(traxo_${name} traxo_db)
  else()
    traxo_precompiled_from(traxo_${name} traxo_base)
  endif()
endfunction()

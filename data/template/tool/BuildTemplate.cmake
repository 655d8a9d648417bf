# Creates a Firebird database and runs SQL files into it with isql-fb in
# embedded mode. Called by data/template/CMakeLists.txt:
#   cmake -DISQL=... -DOUTPUT=<file.fdb> -DWORK_DIR=<dir> -DSOURCES=<a.sql;b.sql> -P BuildTemplate.cmake
# The database is built under a temporary name and moved into place only when
# every statement succeeded, so a failed build never leaves a usable-looking file.

foreach(var ISQL OUTPUT WORK_DIR SOURCES)
  if(NOT DEFINED ${var} OR "${${var}}" STREQUAL "")
    message(FATAL_ERROR "BuildTemplate.cmake: ${var} is not set")
  endif()
endforeach()

# The embedded engine keeps its lock files here instead of /tmp/firebird,
# which may belong to another user.
set(lock_dir ${WORK_DIR}/firebird-lock)
file(MAKE_DIRECTORY ${lock_dir})
set(ENV{FIREBIRD_LOCK} ${lock_dir})
set(ENV{FIREBIRD_TMP} ${WORK_DIR})

# The embedded engine does not check the password; isql only needs one to be given.
set(user SYSDBA)
set(password masterkey)

get_filename_component(out_dir ${OUTPUT} DIRECTORY)
file(MAKE_DIRECTORY ${out_dir})
set(building ${WORK_DIR}/VadosDB.building.fdb)
file(REMOVE ${building} ${OUTPUT})

# Runs isql on one input file and stops the build on any failure: the exit
# code alone is not enough, because isql reports some errors and goes on.
function(run_isql input database label)
  if(database STREQUAL "")
    set(db_args)
  else()
    set(db_args -user ${user} -password ${password} ${database})
  endif()
  execute_process(
    COMMAND ${ISQL} -q -bail -i ${input} ${db_args}
    RESULT_VARIABLE rc
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err)
  set(all "${out}${err}")
  if(NOT rc EQUAL 0 OR all MATCHES "Statement failed|SQLSTATE|Use CONNECT or CREATE DATABASE|unsuccessful")
    file(REMOVE ${building})
    message(FATAL_ERROR "Template database: ${label} failed (exit code ${rc}):\n${all}")
  endif()
endfunction()

set(create_sql ${WORK_DIR}/create_database.sql)
file(WRITE ${create_sql}
  "CREATE DATABASE '${building}' USER '${user}' PASSWORD '${password}' PAGE_SIZE 16384 DEFAULT CHARACTER SET UTF8;\n")
run_isql(${create_sql} "" "creating the database")

foreach(source IN LISTS SOURCES)
  get_filename_component(name ${source} NAME)
  message(STATUS "Template database: ${name}")
  run_isql(${source} ${building} ${name})
endforeach()

# The engine creates files for its own group only; every user copies new databases from this one.
file(CHMOD ${building} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
file(RENAME ${building} ${OUTPUT})

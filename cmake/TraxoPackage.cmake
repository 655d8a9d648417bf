# The installation under /usr and its Debian package (scripts/package.sh):
#   bin/                            traxovados, traxovados-cli
#   lib/traxovados/                 the kernel, the export shell, the substance library with its
#                                   standard files, a link to the engine's client library
#   lib/traxovados/XYVados/         the graph program and its colour set
#   share/traxovados/DatabaseTemplate/VadosDB.fdb
#   share/applications, icons, mime, man
# The programs find each part in the staging tree's place first, then here (src/base/ProgramParts.h).
include(GNUInstallDirs)
set(TRAXO_INSTALL_PARTS lib/traxovados)

install(TARGETS traxovados traxovados-cli RUNTIME DESTINATION bin)
foreach(part vadosmodel sdwin32)
  if(TARGET ${part})
    install(TARGETS ${part} RUNTIME DESTINATION ${TRAXO_INSTALL_PARTS})
  endif()
endforeach()
# The library is loaded by path at run time, never linked: no version in its name.
install(TARGETS kemo LIBRARY DESTINATION ${TRAXO_INSTALL_PARTS})
install(FILES ${PROJECT_SOURCE_DIR}/data/substances/TRAXOVADOS_STANDARD_SUBST.csv
              ${PROJECT_SOURCE_DIR}/data/substances/TRAXOVADOS_STANDARD_METAB.csv
        DESTINATION ${TRAXO_INSTALL_PARTS})
if(TARGET xyvados)
  install(TARGETS xyvados RUNTIME DESTINATION ${TRAXO_INSTALL_PARTS}/XYVados)
  install(FILES ${PROJECT_SOURCE_DIR}/apps/xyvados/XYCOLOR.SET DESTINATION ${TRAXO_INSTALL_PARTS}/XYVados)
endif()
# Every user's new database is a copy of it: readable by all, written by none.
install(FILES ${TRAXO_TEMPLATE_DB} DESTINATION share/traxovados/DatabaseTemplate
        PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

# The connect checks for the engine's client library in the client folder; installed, that folder
# holds a relative link to the system's library (the package depends on it), never a copy.
get_filename_component(fbclient_dir ${TRAXO_FBCLIENT} DIRECTORY)
file(RELATIVE_PATH fbclient_link_target ${CMAKE_INSTALL_PREFIX}/${TRAXO_INSTALL_PARTS}
     ${fbclient_dir}/libfbclient.so.2)
set(fbclient_link ${CMAKE_BINARY_DIR}/package/libfbclient.so.2)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
file(CREATE_LINK ${fbclient_link_target} ${fbclient_link} SYMBOLIC)
install(FILES ${fbclient_link} DESTINATION ${TRAXO_INSTALL_PARTS})

# Desktop entry, icon and the database files' type, so a double-click opens a database.
install(FILES ${PROJECT_SOURCE_DIR}/apps/traxovados/traxovados.desktop DESTINATION share/applications)
install(FILES ${PROJECT_SOURCE_DIR}/apps/traxovados/traxovados.svg DESTINATION share/icons/hicolor/scalable/apps)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/traxovados.xml DESTINATION share/mime/packages)

# The package's copyright and change log where Debian keeps them.
set(changelog ${CMAKE_BINARY_DIR}/package/changelog.gz)
add_custom_command(OUTPUT ${changelog}
  COMMAND sh -c "gzip -9nc '${PROJECT_SOURCE_DIR}/packaging/changelog' > '${changelog}'"
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog
  VERBATIM)
add_custom_target(traxo_changelog DEPENDS ${changelog})
add_dependencies(traxo_programs traxo_changelog)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${changelog} DESTINATION share/doc/traxovados)

# The desktop program's page is written by hand: it has no --help.
set(desktop_manpage ${CMAKE_BINARY_DIR}/package/traxovados.1.gz)
add_custom_command(OUTPUT ${desktop_manpage}
  COMMAND sh -c "gzip -9nc '${PROJECT_SOURCE_DIR}/packaging/traxovados.1' > '${desktop_manpage}'"
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/traxovados.1
  VERBATIM)
add_custom_target(traxo_desktop_manpage DEPENDS ${desktop_manpage})
add_dependencies(traxo_programs traxo_desktop_manpage)
install(FILES ${desktop_manpage} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The command-line program's man page, made from its --help by help2man.
find_program(TRAXO_HELP2MAN help2man)
if(TRAXO_HELP2MAN)
  set(manpage ${CMAKE_BINARY_DIR}/package/traxovados-cli.1)
  add_custom_command(OUTPUT ${manpage}.gz
    COMMAND ${TRAXO_HELP2MAN} --no-info --section 1
            --name "batch work on TRAXOVADOS databases without a display"
            --output ${manpage} $<TARGET_FILE:traxovados-cli>
    COMMAND gzip -9nf ${manpage}
    DEPENDS traxovados-cli
    COMMENT "Writing the man page of traxovados-cli"
    VERBATIM)
  add_custom_target(traxo_manpage DEPENDS ${manpage}.gz)
  add_dependencies(traxo_programs traxo_manpage)
  install(FILES ${manpage}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
  message(STATUS "help2man missing: no man page for traxovados-cli (scripts/install-deps.sh --package)")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME traxovados)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "TRAXOVADOS developers <traxovados@terrasim.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "scenario manager for the VADOS pesticide leaching model")
set(CPACK_PACKAGE_DESCRIPTION
    "TRAXOVADOS keeps projects and runs of VADOS, a one-dimensional model of\n\
pesticide leaching through soil, in an embedded Firebird database file. It\n\
edits the scenario data, generates standard runs, runs the kernel in\n\
parallel and shows reports and graphs. The package holds the desktop\n\
program, the command-line program traxovados-cli, the model kernel, the\n\
substance library and the graph program.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The build's debug information stays out of the package.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, which dpkg-shlibdeps cannot see: the embedded engine behind the client
# library, the SQL drivers of Qt (Firebird for databases, SQLite for the substance library).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "firebird3.0-server-core, libfbclient2, libqt6sql6-ibase, libqt6sql6-sqlite")
include(CPack)

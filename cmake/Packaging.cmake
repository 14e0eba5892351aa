# The Debian package (scripts/package): the library and its programs in
# lib/<arch>/desossa (the host finds the library next to itself), the data in
# share/desossa, the commands in bin.
include(GNUInstallDirs)
# Private to the module: /usr/lib/desossa, whatever the architecture.
set(DESOSSA_LIBDIR lib/desossa)
set(DESOSSA_DATADIR ${CMAKE_INSTALL_DATADIR}/desossa)

install(TARGETS desossa LIBRARY DESTINATION ${DESOSSA_LIBDIR})
install(TARGETS desossa-host desossa-scale desossa-label desossa-upgrade RUNTIME DESTINATION ${DESOSSA_LIBDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/sounds ${PROJECT_SOURCE_DIR}/data/scale
        DESTINATION ${DESOSSA_DATADIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/db/ DESTINATION ${DESOSSA_DATADIR}/db
        PATTERN README.md EXCLUDE)
# The loader finds db/ two folders up from itself.
install(PROGRAMS ${PROJECT_SOURCE_DIR}/apps/desossa-db/desossa-db
        DESTINATION ${DESOSSA_DATADIR}/apps/desossa-db)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${PROJECT_SOURCE_DIR}/db/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR}
        RENAME banco-de-dados.md)
install(FILES ${PROJECT_BINARY_DIR}/packaging/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The station's sounds next to the library, and the commands on the path.
file(RELATIVE_PATH sons_rel /${DESOSSA_LIBDIR} /${DESOSSA_DATADIR}/sounds)
file(RELATIVE_PATH bin_lib /${CMAKE_INSTALL_BINDIR} /${DESOSSA_LIBDIR})
file(RELATIVE_PATH bin_data /${CMAKE_INSTALL_BINDIR} /${DESOSSA_DATADIR})
install(CODE "
    set(raiz \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
    file(MAKE_DIRECTORY \"\${raiz}/${CMAKE_INSTALL_BINDIR}\")
    file(CREATE_LINK ${sons_rel} \"\${raiz}/${DESOSSA_LIBDIR}/sounds\" SYMBOLIC)
    foreach(p desossa-host desossa-scale desossa-label)
        file(CREATE_LINK ${bin_lib}/\${p} \"\${raiz}/${CMAKE_INSTALL_BINDIR}/\${p}\" SYMBOLIC)
    endforeach()
    file(CREATE_LINK ${bin_data}/apps/desossa-db/desossa-db
         \"\${raiz}/${CMAKE_INSTALL_BINDIR}/desossa-db\" SYMBOLIC)
")

# Debian wants the changelog compressed, reproducibly.
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/packaging)
add_custom_command(
    OUTPUT ${PROJECT_BINARY_DIR}/packaging/changelog.gz
    COMMAND gzip -9 -n -c ${PROJECT_SOURCE_DIR}/packaging/changelog
            > ${PROJECT_BINARY_DIR}/packaging/changelog.gz
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog)
add_custom_target(desossa_changelog ALL
                  DEPENDS ${PROJECT_BINARY_DIR}/packaging/changelog.gz)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME desossa)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Kaldo Sistemas Corporativos <suporte@kaldo.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "deboning production entry for meat plant weighing stations")
set(CPACK_PACKAGE_DESCRIPTION
    "The deboning production-entry module of the plant's business system: the\n"
    "production-entry list and the weighing station (scales, barcode readers,\n"
    "label printers), its host program, scale and label tools, and the database\n"
    "loader and audit.")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "postgresql-client, libqt6sql6-psql, qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};ALL;/")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)

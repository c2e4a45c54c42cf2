# Desktop integration: a launcher that opens jobs ("*.cmb") from the file
# manager with the program, the job's MIME type and the program's icon.
# The launcher names the installed program by its full path, so it is
# written at install time, when the prefix is known (`--prefix` included).
# After an install into a live prefix (no DESTDIR) the MIME and launcher
# caches of that prefix are refreshed when their tools exist.

install(FILES ${CMAKE_SOURCE_DIR}/resources/desktop/fulcra-mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME fulcra.xml)
install(FILES ${CMAKE_SOURCE_DIR}/resources/desktop/fulcra.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

install(CODE "
  set(FULCRA_ESEGUIBILE \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/fulcra\")
  configure_file(\"${CMAKE_SOURCE_DIR}/resources/desktop/fulcra.desktop.in\"
                 \"${CMAKE_BINARY_DIR}/generated/installa/fulcra.desktop\" @ONLY)
  file(INSTALL \"${CMAKE_BINARY_DIR}/generated/installa/fulcra.desktop\"
       DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\")
  if(\"\$ENV{DESTDIR}\" STREQUAL \"\")
    set(_share \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}\")
    find_program(_mime update-mime-database)
    if(_mime)
      execute_process(COMMAND \${_mime} \"\${_share}/mime\" RESULT_VARIABLE _rc)
      if(NOT _rc EQUAL 0)
        message(WARNING \"update-mime-database failed on \${_share}/mime\")
      endif()
    endif()
    find_program(_desktop update-desktop-database)
    if(_desktop)
      execute_process(COMMAND \${_desktop} -q \"\${_share}/applications\")
    endif()
  endif()
")

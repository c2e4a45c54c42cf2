# Installs the build into a temporary prefix and checks the desktop
# integration: the launcher names the installed program and takes the job
# path, the job's MIME type maps "*.cmb", the icon is in place; and the
# share folder holds the help with its generated page, the manual and the
# commands' icons.
# Run by CTest with -DBUILD=<build dir> -DPREFIX=<temporary prefix>.

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${PREFIX}"
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()

function(deve_esistere f)
  if(NOT EXISTS "${PREFIX}/${f}")
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endfunction()
deve_esistere(bin/fulcra)
deve_esistere(share/applications/fulcra.desktop)
deve_esistere(share/mime/packages/fulcra.xml)
deve_esistere(share/icons/hicolor/scalable/apps/fulcra.svg)
deve_esistere(share/fulcra/help/index.html)
deve_esistere(share/fulcra/help/tabelle-normativa.html)
deve_esistere(share/fulcra/manual_fulcra.pdf)
deve_esistere(share/fulcra/icons/document-new.svg)
deve_esistere(share/fulcra/icons/fulcra-combinazioni.svg)

file(READ "${PREFIX}/share/applications/fulcra.desktop" desktop)
foreach(riga
    "Exec=\"${PREFIX}/bin/fulcra\" %f"
    "TryExec=${PREFIX}/bin/fulcra"
    "MimeType=application/x-fulcra-job;"
    "Icon=fulcra"
    "Type=Application")
  string(FIND "${desktop}" "${riga}\n" at)
  if(at LESS 0)
    message(FATAL_ERROR "fulcra.desktop lacks: ${riga}")
  endif()
endforeach()

file(READ "${PREFIX}/share/mime/packages/fulcra.xml" mime)
foreach(parte "type=\"application/x-fulcra-job\"" "pattern=\"*.cmb\"")
  string(FIND "${mime}" "${parte}" at)
  if(at LESS 0)
    message(FATAL_ERROR "fulcra.xml lacks: ${parte}")
  endif()
endforeach()

# The MIME cache of the prefix was refreshed by the install.
find_program(mime_tool update-mime-database)
if(mime_tool)
  file(READ "${PREFIX}/share/mime/globs2" globs)
  string(FIND "${globs}" "application/x-fulcra-job:*.cmb" at)
  if(at LESS 0)
    message(FATAL_ERROR "the MIME cache does not map *.cmb")
  endif()
endif()

find_program(validate desktop-file-validate)
if(validate)
  execute_process(COMMAND ${validate} "${PREFIX}/share/applications/fulcra.desktop" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "desktop-file-validate refused fulcra.desktop")
  endif()
endif()
file(REMOVE_RECURSE "${PREFIX}")

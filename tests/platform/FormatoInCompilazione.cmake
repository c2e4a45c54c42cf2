# Checks that a call of formatta, msgErrore or FileRtf::scriviRiga whose
# format does not fit its arguments does not build, and that one that fits
# does.
# Run by CTest with -DCXX=<compiler> -DSRC=<the src folder> -DCASI=<file>.
set(ultimo 9)
foreach(caso RANGE 0 ${ultimo})
  execute_process(COMMAND ${CXX} -std=c++20 -fsyntax-only -I${SRC} -DCASO=${caso} ${CASI}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE uscita ERROR_VARIABLE uscita)
  if(caso EQUAL 0)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "a call that fits does not build:\n${uscita}")
    endif()
  elseif(rc EQUAL 0)
    message(FATAL_ERROR "case ${caso}: a format that does not fit its arguments builds")
  elseif(NOT uscita MATCHES "formatoNonAdattoAgliArgomenti")
    message(FATAL_ERROR "case ${caso}: refused for another reason:\n${uscita}")
  endif()
endforeach()

# Checks that every include of the program's sources points down the stack
# of folders, and that the GUI-free library stays free of Qt:
#   platform -> base -> model -> editors -> report -> jobs -> shell
# A folder's gui/ part may include the GUI-free part of its own folder and
# of the folders below, and the gui/ parts of the folders below; a GUI-free
# file includes no gui/ header and no Qt header.
# Run by CTest with -DSRC=<the src folder>.

set(livelli platform base model editors report jobs shell)

file(GLOB_RECURSE sorgenti RELATIVE "${SRC}" "${SRC}/*.h" "${SRC}/*.cpp" "${SRC}/*.in")
set(errori "")
foreach(f IN LISTS sorgenti)
  if(f STREQUAL "main.cpp")
    continue()
  endif()
  string(REGEX MATCH "^[^/]+" cartella "${f}")
  list(FIND livelli "${cartella}" livello)
  if(livello EQUAL -1)
    string(APPEND errori "${f}: folder '${cartella}' is not a layer\n")
    continue()
  endif()
  string(FIND "${f}" "/gui/" pos)
  set(gui OFF)
  if(NOT pos EQUAL -1)
    set(gui ON)
  endif()
  file(STRINGS "${SRC}/${f}" righe REGEX "^[ \t]*#[ \t]*include")
  foreach(riga IN LISTS righe)
    if(riga MATCHES "#[ \t]*include[ \t]*\"([^/\"]+)/([^\"]*)\"")
      set(verso "${CMAKE_MATCH_1}")
      set(resto "${CMAKE_MATCH_2}")
      list(FIND livelli "${verso}" livelloVerso)
      if(livelloVerso GREATER livello)
        string(APPEND errori "${f}: includes ${verso}/${resto}, a folder above its own\n")
      endif()
      if(NOT gui AND resto MATCHES "^gui/")
        string(APPEND errori "${f}: GUI-free file includes ${verso}/${resto}\n")
      endif()
    elseif(NOT gui AND riga MATCHES "#[ \t]*include[ \t]*<(Q[A-Za-z]*)")
      string(APPEND errori "${f}: GUI-free file includes <${CMAKE_MATCH_1}>\n")
    endif()
  endforeach()
endforeach()

if(errori)
  message(FATAL_ERROR "Includes that break the layers:\n${errori}")
endif()

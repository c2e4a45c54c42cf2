# Compiles the string table into the program and lays out the share folder
# of the build tree (resources the program reads at run time).

set(FULCRA_STRINGS_FILE ${CMAKE_SOURCE_DIR}/resources/strings/testi.txt)
set(FULCRA_GENERATED_STRINGS ${CMAKE_BINARY_DIR}/generated/TestiIncorporati.cpp)
add_custom_command(
  OUTPUT ${FULCRA_GENERATED_STRINGS}
  COMMAND ${CMAKE_COMMAND} -DINPUT=${FULCRA_STRINGS_FILE} -DOUTPUT=${FULCRA_GENERATED_STRINGS}
          -P ${CMAKE_SOURCE_DIR}/cmake/EmbedStrings.cmake
  DEPENDS ${FULCRA_STRINGS_FILE} ${CMAKE_SOURCE_DIR}/cmake/EmbedStrings.cmake
  COMMENT "Embedding the string table")

# Everything under resources/share is copied as is; generated resources
# (such as the default load-type library) add their own rules to fulcra_share.
file(GLOB_RECURSE FULCRA_SHARE_FILES CONFIGURE_DEPENDS
  RELATIVE ${CMAKE_SOURCE_DIR}/resources/share ${CMAKE_SOURCE_DIR}/resources/share/*)
set(FULCRA_SHARE_OUTPUTS)
foreach(f IN LISTS FULCRA_SHARE_FILES)
  add_custom_command(
    OUTPUT ${FULCRA_SHARE_DIR}/${f}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/resources/share/${f} ${FULCRA_SHARE_DIR}/${f}
    DEPENDS ${CMAKE_SOURCE_DIR}/resources/share/${f})
  list(APPEND FULCRA_SHARE_OUTPUTS ${FULCRA_SHARE_DIR}/${f})
endforeach()
add_custom_target(fulcra_share ALL DEPENDS ${FULCRA_SHARE_OUTPUTS})

# The default load-type library, written from its readable table by a small
# generator that links only the sources it needs; the same run writes the
# help page "Tabelle normative" from the same table, so that the page shows
# what the library holds.
add_executable(GeneraLibDefault
  ${CMAKE_SOURCE_DIR}/tools/GeneraLibDefault.cpp
  ${CMAKE_SOURCE_DIR}/src/model/TabellaLibDefault.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/RecordCodec.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/Cp1252.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/Utf8.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/Numeri.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/Formato.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/SaveFile.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/FileSistema.cpp)
target_include_directories(GeneraLibDefault PRIVATE ${CMAKE_SOURCE_DIR}/src)
set_target_properties(GeneraLibDefault PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
set(FULCRA_LIBDEFAULT ${FULCRA_SHARE_DIR}/Library/LibDefault.tcd)
set(FULCRA_TABELLE_NORMATIVA ${FULCRA_SHARE_DIR}/help/tabelle-normativa.html)
add_custom_command(
  OUTPUT ${FULCRA_LIBDEFAULT} ${FULCRA_TABELLE_NORMATIVA}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${FULCRA_SHARE_DIR}/Library ${FULCRA_SHARE_DIR}/help
  COMMAND GeneraLibDefault ${CMAKE_SOURCE_DIR}/resources/library/LibDefault.txt ${FULCRA_LIBDEFAULT}
          ${CMAKE_SOURCE_DIR}/resources/library/tabelle-normativa.html.in ${FULCRA_TABELLE_NORMATIVA}
  DEPENDS GeneraLibDefault ${CMAKE_SOURCE_DIR}/resources/library/LibDefault.txt
          ${CMAKE_SOURCE_DIR}/resources/library/tabelle-normativa.html.in
  COMMENT "Writing the default load-type library and its help page")
add_custom_target(fulcra_libdefault DEPENDS ${FULCRA_LIBDEFAULT} ${FULCRA_TABELLE_NORMATIVA})
add_dependencies(fulcra_share fulcra_libdefault)

# The printable manual, built from the help pages as the share folder holds
# them (the generated page included) with Qt's rich text and PDF writer on
# the offscreen platform. The tool's own leaks do not matter at build time.
add_executable(GeneraManuale
  ${CMAKE_SOURCE_DIR}/tools/GeneraManuale.cpp
  ${CMAKE_SOURCE_DIR}/src/base/SommarioGuida.cpp)
target_include_directories(GeneraManuale PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(GeneraManuale PRIVATE Qt6::Gui)
set_target_properties(GeneraManuale PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
set(FULCRA_MANUALE ${FULCRA_SHARE_DIR}/manual_fulcra.pdf)
set(FULCRA_PAGINE_GUIDA ${FULCRA_TABELLE_NORMATIVA})
foreach(f IN LISTS FULCRA_SHARE_FILES)
  if(f MATCHES "^help/")
    list(APPEND FULCRA_PAGINE_GUIDA ${FULCRA_SHARE_DIR}/${f})
  endif()
endforeach()
add_custom_command(
  OUTPUT ${FULCRA_MANUALE}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:GeneraManuale> ${FULCRA_SHARE_DIR}/help ${FULCRA_MANUALE} ${PROJECT_VERSION}
  DEPENDS GeneraManuale ${FULCRA_PAGINE_GUIDA}
  COMMENT "Writing the printable manual from the help pages")
add_custom_target(fulcra_manuale DEPENDS ${FULCRA_MANUALE})
add_dependencies(fulcra_manuale fulcra_libdefault)
add_dependencies(fulcra_share fulcra_manuale)

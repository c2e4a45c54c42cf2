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

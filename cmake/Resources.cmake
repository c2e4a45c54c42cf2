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
# generator that links only the platform sources it needs.
add_executable(GeneraLibDefault
  ${CMAKE_SOURCE_DIR}/tools/GeneraLibDefault.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/RecordCodec.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/Cp1252.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/Utf8.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/Numeri.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/SaveFile.cpp)
target_include_directories(GeneraLibDefault PRIVATE ${CMAKE_SOURCE_DIR}/src)
set_target_properties(GeneraLibDefault PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
set(FULCRA_LIBDEFAULT ${FULCRA_SHARE_DIR}/Library/LibDefault.tcd)
add_custom_command(
  OUTPUT ${FULCRA_LIBDEFAULT}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${FULCRA_SHARE_DIR}/Library
  COMMAND GeneraLibDefault ${CMAKE_SOURCE_DIR}/resources/library/LibDefault.txt ${FULCRA_LIBDEFAULT}
  DEPENDS GeneraLibDefault ${CMAKE_SOURCE_DIR}/resources/library/LibDefault.txt
  COMMENT "Writing the default load-type library")
add_custom_target(fulcra_libdefault DEPENDS ${FULCRA_LIBDEFAULT})
add_dependencies(fulcra_share fulcra_libdefault)

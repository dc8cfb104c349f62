# The Windows resources of the two programs: the editor's icon, drawn from the same PNGs
# as the desktop's, and the version information Explorer shows for each.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
# Seen from the programs' folders too.
set(VARNEL_WINDOWS_ICON ${PROJECT_BINARY_DIR}/packaging/windows/varnel-comet-editor.ico
  CACHE INTERNAL "The editor's icon for Windows")
set(ico_pngs "")
foreach(size 16 32 48 256)
  list(APPEND ico_pngs ${PROJECT_BINARY_DIR}/packaging/icons/${size}/${VARNEL_APP_ID}.png)
endforeach()
add_custom_command(OUTPUT ${VARNEL_WINDOWS_ICON}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/packaging/windows
  COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/packaging/windows/make-ico
          ${VARNEL_WINDOWS_ICON} ${ico_pngs}
  DEPENDS ${ico_pngs} ${PROJECT_SOURCE_DIR}/packaging/windows/make-ico
  COMMENT "Packing the editor's icon for Windows"
  VERBATIM)
add_custom_target(varnel_windows_icon DEPENDS ${VARNEL_WINDOWS_ICON})
add_dependencies(varnel_windows_icon varnel_icons)

# varnel_windows_resources(TARGET DESCRIPTION [ICON]): the version information, and with
# ICON the editor's icon, compiled into TARGET.
function(varnel_windows_resources target description)
  set(VARNEL_RC_NAME ${target})
  set(VARNEL_RC_FILE ${target}.exe)
  set(VARNEL_RC_DESCRIPTION ${description})
  set(VARNEL_RC_ICON "")
  if(ARGN STREQUAL "ICON")
    set(VARNEL_RC_ICON "1 ICON \"${VARNEL_WINDOWS_ICON}\"")
    add_dependencies(${target} varnel_windows_icon)
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}.rc
      PROPERTIES OBJECT_DEPENDS ${VARNEL_WINDOWS_ICON})
  endif()
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/varnel-program.rc.in
    ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc @ONLY)
  target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
endfunction()

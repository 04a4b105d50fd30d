# What `cmake --install` and the Debian package lay out.
#
# The default component, Application, writes under the prefix (or DESTDIR) alone:
#   <prefix>/lib/zelvix/Quorvane.app/Contents/   the bundle folder the application finds its
#                                                resources and the helper's files through (the
#                                                application's own installer copies the helper
#                                                from there)
#   <prefix>/bin/zelvix                          a symbolic link to the bundle's executable (the
#                                                helper checks the real executable, so no script)
#   <prefix>/share/applications, icons, metainfo the desktop's menu entry, icon and catalogue
#
# The helper's files live at fixed places of the system, whatever the prefix, because the
# programs that read them look only there; they come with the package, or from an explicit
# `cmake --install DIR --component SystemHelper`, never from a plain install:
#   /usr/libexec/zelvix/com.zelvix.helper        the daemon, where its service unit runs it
#   /usr/lib/systemd/system                      its socket and service units: the socket unit
#                                                there is what makes the helper count as installed
#   /usr/share/polkit-1/actions                  its authorisation policy (polkit reads actions
#                                                only there)
#   /etc/zelvix/trusted-application              the record naming the application's executable
#                                                under the prefix given to the install
# Nothing is written under /Library: on this system the socket unit stands for the launchd
# property list the bundle still carries.
#
# The application's executable is root-owned and readable by nobody else (0711): a process that
# cannot read the program cannot have its memory written by a tracer before main() runs.
include(GNUInstallDirs)

set(ZELVIX_INSTALL_BUNDLE "lib/zelvix/Quorvane.app")
set(ZELVIX_DESKTOP_ID "com.zelvix.Zelvix")
set(ZELVIX_ICON_SIZES 16 22 24 32 48 64 128 256 512)

install(TARGETS Quorvane
  RUNTIME DESTINATION "${ZELVIX_INSTALL_BUNDLE}/Contents/MacOS"
  PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_EXECUTE WORLD_EXECUTE COMPONENT Application)
install(FILES "${ZELVIX_BUNDLE_DIR}/Info.plist" DESTINATION "${ZELVIX_INSTALL_BUNDLE}/Contents" COMPONENT Application)
install(FILES
    "${PROJECT_SOURCE_DIR}/Helper/com.zelvix.helper.plist"
    "${PROJECT_SOURCE_DIR}/Helper/com.zelvix.helper.service"
    "${PROJECT_SOURCE_DIR}/Helper/com.zelvix.helper.socket"
    ${ZELVIX_HELPER_POLICIES}
  DESTINATION "${ZELVIX_INSTALL_BUNDLE}/Contents/Resources/Helper" COMPONENT Application)
# The bundle's copy is already stripped (the application's installer checks it by its digest).
install(PROGRAMS "${ZELVIX_BUNDLED_HELPER}"
  DESTINATION "${ZELVIX_INSTALL_BUNDLE}/Contents/Resources/Helper" COMPONENT Application)
install(CODE "
  file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
  file(CREATE_LINK \"../${ZELVIX_INSTALL_BUNDLE}/Contents/MacOS/Quorvane\"
       \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/zelvix\" SYMBOLIC)
  message(STATUS \"Installing: \$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/zelvix\")" COMPONENT Application)

# The desktop's menu entry, icon and catalogue record.
# Written at install time: the entry names the program under the prefix given to the install.
install(CODE "
  set(ZELVIX_EXECUTABLE \"\${CMAKE_INSTALL_PREFIX}/bin/zelvix\")
  set(ZELVIX_VERSION \"${PROJECT_VERSION}\")
  configure_file(\"${PROJECT_SOURCE_DIR}/Resources/Desktop/${ZELVIX_DESKTOP_ID}.desktop.in\"
                 \"${PROJECT_BINARY_DIR}/desktop/${ZELVIX_DESKTOP_ID}.desktop\" @ONLY)
  configure_file(\"${PROJECT_SOURCE_DIR}/Resources/Desktop/${ZELVIX_DESKTOP_ID}.metainfo.xml.in\"
                 \"${PROJECT_BINARY_DIR}/desktop/${ZELVIX_DESKTOP_ID}.metainfo.xml\" @ONLY)" COMPONENT Application)
install(FILES "${PROJECT_BINARY_DIR}/desktop/${ZELVIX_DESKTOP_ID}.desktop"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/applications" COMPONENT Application)
install(FILES "${PROJECT_BINARY_DIR}/desktop/${ZELVIX_DESKTOP_ID}.metainfo.xml"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo" COMPONENT Application)
install(FILES "${PROJECT_SOURCE_DIR}/Resources/Desktop/${ZELVIX_DESKTOP_ID}.svg"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps" COMPONENT Application)
set(ZELVIX_ICON_PICTURES "")
foreach(size IN LISTS ZELVIX_ICON_SIZES)
  list(APPEND ZELVIX_ICON_PICTURES "${PROJECT_BINARY_DIR}/icons/${size}x${size}/apps/${ZELVIX_DESKTOP_ID}.png")
endforeach()
add_custom_command(OUTPUT ${ZELVIX_ICON_PICTURES}
  COMMAND ZelvixIconRenderer "${PROJECT_SOURCE_DIR}/Resources/Desktop/${ZELVIX_DESKTOP_ID}.svg"
          "${PROJECT_BINARY_DIR}/icons" ${ZELVIX_ICON_SIZES}
  DEPENDS ZelvixIconRenderer "${PROJECT_SOURCE_DIR}/Resources/Desktop/${ZELVIX_DESKTOP_ID}.svg"
  COMMENT "Drawing the application's icon at its fixed sizes" VERBATIM)
add_custom_target(ZelvixIcons ALL DEPENDS ${ZELVIX_ICON_PICTURES})
install(DIRECTORY "${PROJECT_BINARY_DIR}/icons/" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor" COMPONENT Application)

# The helper at its fixed places, root-owned; only on request (see above).
# The same stripped copy as the bundle's, byte for byte.
install(PROGRAMS "${ZELVIX_BUNDLED_HELPER}"
  DESTINATION /usr/libexec/zelvix COMPONENT SystemHelper EXCLUDE_FROM_ALL)
install(FILES "${PROJECT_SOURCE_DIR}/Helper/com.zelvix.helper.service" "${PROJECT_SOURCE_DIR}/Helper/com.zelvix.helper.socket"
  DESTINATION /usr/lib/systemd/system COMPONENT SystemHelper EXCLUDE_FROM_ALL)
foreach(policy IN LISTS ZELVIX_HELPER_POLICIES)
  install(FILES "${policy}" DESTINATION /usr/share/polkit-1/actions COMPONENT SystemHelper EXCLUDE_FROM_ALL)
endforeach()
# The record names the application's executable under the prefix given to the install.
install(CODE "
  file(WRITE \"${PROJECT_BINARY_DIR}/helper/trusted-application\"
       \"\${CMAKE_INSTALL_PREFIX}/${ZELVIX_INSTALL_BUNDLE}/Contents/MacOS/Quorvane\\n\")" COMPONENT SystemHelper EXCLUDE_FROM_ALL)
install(FILES "${PROJECT_BINARY_DIR}/helper/trusted-application" DESTINATION /etc/zelvix COMPONENT SystemHelper EXCLUDE_FROM_ALL)

include("${CMAKE_CURRENT_LIST_DIR}/ZelvixPackage.cmake")

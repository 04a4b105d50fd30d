# What `cmake --install` and the Debian package lay out.
#
#   <prefix>/lib/zelvix/Quorvane.app/Contents/   the bundle folder the application finds its
#                                                resources and the helper's files through
#   <prefix>/bin/zelvix                          a symbolic link to the bundle's executable (the
#                                                helper checks the real executable, so no script)
#   <prefix>/share/applications, icons, metainfo the desktop's menu entry, icon and catalogue
#   /usr/share/polkit-1/actions                  the helper's authorisation policy: polkit reads
#                                                actions only there, whatever the prefix
#   /Library/PrivilegedHelperTools, /Library/LaunchDaemons, /etc/zelvix
#                                                the helper as the application's own installer
#                                                lays it out, so the application finds it installed
#   <prefix>/lib/systemd/system                  the helper's socket and service units
#
# Two components: Application (the prefix) and SystemHelper (the absolute places above, for an
# installation as root or into a DESTDIR); `cmake --install DIR --component Application` lays out
# the first alone.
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
install(PROGRAMS "$<TARGET_FILE:QuorvaneHelper>"
  DESTINATION "${ZELVIX_INSTALL_BUNDLE}/Contents/Resources/Helper" RENAME com.zelvix.helper COMPONENT Application)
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

# The helper, laid out where the application's own installer puts it, root-owned.
install(PROGRAMS "$<TARGET_FILE:QuorvaneHelper>"
  DESTINATION /Library/PrivilegedHelperTools RENAME com.zelvix.helper COMPONENT SystemHelper)
install(FILES "${PROJECT_SOURCE_DIR}/Helper/com.zelvix.helper.plist" DESTINATION /Library/LaunchDaemons COMPONENT SystemHelper)
install(FILES "${PROJECT_SOURCE_DIR}/Helper/com.zelvix.helper.service" "${PROJECT_SOURCE_DIR}/Helper/com.zelvix.helper.socket"
  DESTINATION lib/systemd/system COMPONENT SystemHelper)
# The record names the application's executable under the prefix given to the install.
install(CODE "
  file(WRITE \"${PROJECT_BINARY_DIR}/helper/trusted-application\"
       \"\${CMAKE_INSTALL_PREFIX}/${ZELVIX_INSTALL_BUNDLE}/Contents/MacOS/Quorvane\\n\")" COMPONENT SystemHelper)
install(FILES "${PROJECT_BINARY_DIR}/helper/trusted-application" DESTINATION /etc/zelvix COMPONENT SystemHelper)
foreach(policy IN LISTS ZELVIX_HELPER_POLICIES)
  install(FILES "${policy}" DESTINATION /usr/share/polkit-1/actions COMPONENT SystemHelper)
endforeach()

include("${CMAKE_CURRENT_LIST_DIR}/ZelvixPackage.cmake")

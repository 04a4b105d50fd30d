# The Debian package: everything `cmake --install` lays out, under /usr, with the shared libraries
# it links found by dpkg-shlibdeps and the QML modules and tools it loads at run time named by hand
# (no library link points at them).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zelvix)
set(CPACK_PACKAGE_VENDOR "Zelvix")
set(CPACK_PACKAGE_CONTACT "Zelvix maintainers <maintainers@zelvix.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "System tray utility: live monitoring, cleanup, file tools and security")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "qml6-module-qtquick, qml6-module-qtquick-controls, qml6-module-qtquick-layouts, qml6-module-qtquick-shapes, qml6-module-qtquick-window, qml6-module-qtquick-templates, qml6-module-qtqml-workerscript, qml6-module-qt5compat-graphicaleffects, qml6-module-qtquick-dialogs, sound-theme-freedesktop, pkexec, polkitd")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-image-formats-plugins")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
  "${CMAKE_CURRENT_LIST_DIR}/debian/postinst"
  "${CMAKE_CURRENT_LIST_DIR}/debian/prerm"
  "${CMAKE_CURRENT_LIST_DIR}/debian/postrm")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)

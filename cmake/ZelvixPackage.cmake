# The Debian package: both components (the application under /usr and the helper at its fixed
# places, see ZelvixInstall.cmake) in one package, with the shared libraries it links found by
# dpkg-shlibdeps and the QML modules and tools it loads at run time named by hand (no library
# link points at them), and the tools its helper's operations run (nft for the packet filter's
# table; the helper answers "not available on this system" where it is missing all the same). Its programs are stripped, with no separate debug package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zelvix)
set(CPACK_PACKAGE_VENDOR "Zelvix")
set(CPACK_PACKAGE_CONTACT "Zelvix maintainers <maintainers@zelvix.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "System tray utility: live monitoring, cleanup, file tools and security")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# The helper's component is left out of a plain install; the package takes it all the same.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL Application SystemHelper)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "qml6-module-qtquick, qml6-module-qtquick-controls, qml6-module-qtquick-layouts, qml6-module-qtquick-shapes, qml6-module-qtquick-window, qml6-module-qtquick-templates, qml6-module-qtqml-workerscript, qml6-module-qt5compat-graphicaleffects, qml6-module-qtquick-dialogs, sound-theme-freedesktop, pkexec, polkitd, init-system-helpers (>= 1.52), nftables")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-image-formats-plugins")
# The trusted record is the administrator's to keep: a conffile.
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
  "${CMAKE_CURRENT_LIST_DIR}/debian/conffiles"
  "${CMAKE_CURRENT_LIST_DIR}/debian/postinst"
  "${CMAKE_CURRENT_LIST_DIR}/debian/prerm"
  "${CMAKE_CURRENT_LIST_DIR}/debian/postrm")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)

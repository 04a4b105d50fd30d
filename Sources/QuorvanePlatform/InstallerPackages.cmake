# Installer packages and package folders: the texts a flat package (.pkg) is judged by,
# read from the package itself (xar, libarchive), and the folders the file manager shows as one item.
target_sources(QuorvanePlatform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PackageFolders.h ${CMAKE_CURRENT_LIST_DIR}/PackageFolders.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PackageToolTexts.h
  ${CMAKE_CURRENT_LIST_DIR}/linux/XarPackageTexts.h ${CMAKE_CURRENT_LIST_DIR}/linux/XarPackageTexts.cpp
)
target_link_libraries(QuorvanePlatform PRIVATE LibArchive::LibArchive ZLIB::ZLIB OpenSSL::Crypto)

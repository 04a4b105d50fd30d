# The shared file-system facilities: the one walker and remover every cleaner uses, the
# user's Trash (sized and emptied for the cleaners), the user's standard and base folders,
# reads and digests of single regular files, and the descriptor calls of the file shredder.
target_sources(QuorvanePlatform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DirectoryHandle.h
  ${CMAKE_CURRENT_LIST_DIR}/FileDigest.h ${CMAKE_CURRENT_LIST_DIR}/FileDigest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FileEntry.h
  # How many entries a whole file system holds: the drive scan's progress.
  ${CMAKE_CURRENT_LIST_DIR}/FileSystemEntries.h ${CMAKE_CURRENT_LIST_DIR}/linux/FileSystemEntries.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FileRemover.h
  ${CMAKE_CURRENT_LIST_DIR}/FileSystemError.h ${CMAKE_CURRENT_LIST_DIR}/FileSystemError.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FileTreeWalker.h
  # Where one mount ends: the boundary every removing, measuring or shredding walk stops at.
  ${CMAKE_CURRENT_LIST_DIR}/MountBoundary.h ${CMAKE_CURRENT_LIST_DIR}/linux/MountBoundary.cpp
  ${CMAKE_CURRENT_LIST_DIR}/linux/MountBoundary_p.h
  # The mount table read once and kept until the kernel says it changed.
  ${CMAKE_CURRENT_LIST_DIR}/linux/MountTableSnapshot_p.h ${CMAKE_CURRENT_LIST_DIR}/linux/MountTableSnapshot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OwnFileOperations.h ${CMAKE_CURRENT_LIST_DIR}/OwnFileOperations.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PathProbe.h
  ${CMAKE_CURRENT_LIST_DIR}/RegularFile.h
  ${CMAKE_CURRENT_LIST_DIR}/RemovalCandidate.h ${CMAKE_CURRENT_LIST_DIR}/RemovalCandidate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RemovalResult.h
  ${CMAKE_CURRENT_LIST_DIR}/ShreddingOperations.h
  ${CMAKE_CURRENT_LIST_DIR}/TrashService.h ${CMAKE_CURRENT_LIST_DIR}/TrashService.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UserFolders.h ${CMAKE_CURRENT_LIST_DIR}/UserFolders.cpp
  ${CMAKE_CURRENT_LIST_DIR}/XdgBaseFolders.h ${CMAKE_CURRENT_LIST_DIR}/XdgBaseFolders.cpp
  ${CMAKE_CURRENT_LIST_DIR}/linux/DirectoryHandle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/linux/FileRemover.cpp
  ${CMAKE_CURRENT_LIST_DIR}/linux/FileStat_p.h
  ${CMAKE_CURRENT_LIST_DIR}/linux/FileTreeWalker.cpp
  # The walk spread over threads (large files, storage lens).
  ${CMAKE_CURRENT_LIST_DIR}/ParallelTreeWalker.h ${CMAKE_CURRENT_LIST_DIR}/linux/ParallelTreeWalker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/linux/FolderWorkQueue_p.h
  ${CMAKE_CURRENT_LIST_DIR}/linux/OpenFolder_p.h
  # Every regular file by its name and statx, nothing allocated per file (the duplicate finder).
  ${CMAKE_CURRENT_LIST_DIR}/RegularFileWalk.h ${CMAKE_CURRENT_LIST_DIR}/linux/RegularFileWalk.cpp
  # The large files' walk: only the files kept are described.
  ${CMAKE_CURRENT_LIST_DIR}/LargeFileWalk.h ${CMAKE_CURRENT_LIST_DIR}/linux/LargeFileWalk.cpp
  # The one folder measure (named options; README.md beside it has who measures how).
  ${CMAKE_CURRENT_LIST_DIR}/FolderSize.h ${CMAKE_CURRENT_LIST_DIR}/linux/FolderSize.cpp
  # What a removal run has counted already: each inode once over the whole run.
  ${CMAKE_CURRENT_LIST_DIR}/CountedInodes.h ${CMAKE_CURRENT_LIST_DIR}/CountedInodes.cpp
  # Independent pieces of work spread over threads (the duplicate finder's reads).
  ${CMAKE_CURRENT_LIST_DIR}/ParallelEach.h ${CMAKE_CURRENT_LIST_DIR}/ParallelEach.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HelperThreadPool.h
  ${CMAKE_CURRENT_LIST_DIR}/linux/FreedesktopTrash.h ${CMAKE_CURRENT_LIST_DIR}/linux/FreedesktopTrash.cpp
  ${CMAKE_CURRENT_LIST_DIR}/linux/PathProbe.cpp
  ${CMAKE_CURRENT_LIST_DIR}/linux/RegularFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/linux/ShreddingOperations.cpp
)
target_link_libraries(QuorvanePlatform PRIVATE OpenSSL::Crypto)

# Code signatures: signing facts read from Mach-O embedded signatures (OS-neutral parsing
# with OpenSSL), the trust anchors chains are traced to, and file stamps that tell when an
# examined file has changed.
target_sources(QuorvanePlatform PRIVATE
  ByteSource.h ByteSource.cpp
  CodeSignatureCms_p.h CodeSignatureCms.cpp
  CodeSignatureHasher_p.h CodeSignatureHasher.cpp
  FileStamp.h linux/FileStamp.cpp
  MachOSignatureReader.h MachOSignatureReader.cpp
  SigningFacts.h
  SigningFactsSource.h linux/SigningFactsSourceNative.cpp
  TrustAnchors.h TrustAnchors.cpp
  linux/MachOSigningFactsSource.h linux/MachOSigningFactsSource.cpp
  # This system's counterpart of a vendor's signature: a file as its installed package
  # recorded it.
  InstalledPackageFiles.h
  linux/DpkgInstalledFiles.h linux/DpkgInstalledFiles.cpp
  linux/AptPackageLists.h linux/AptPackageLists.cpp
  linux/Lz4Frame.h linux/Lz4Frame.cpp
)
target_sources(QuorvanePlatformFakes PRIVATE
  fake/FakeSigningFactsSource.h fake/FakeSigningFactsSource.cpp
)

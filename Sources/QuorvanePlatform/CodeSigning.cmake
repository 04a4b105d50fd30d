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
)
target_sources(QuorvanePlatformFakes PRIVATE
  fake/FakeSigningFactsSource.h fake/FakeSigningFactsSource.cpp
)

# Property lists (XML and binary, through libplist) and what application bundles declare
# in theirs. OS-neutral: the files are the same everywhere.
target_sources(QuorvanePlatform PRIVATE
  BundleInfo.h BundleInfo.cpp
  PropertyList.h PropertyList.cpp
  PropertyListShape_p.h PropertyListShape.cpp
  PropertyListValue.h PropertyListValue.cpp
)

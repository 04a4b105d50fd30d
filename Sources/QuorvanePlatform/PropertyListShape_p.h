#pragma once

#include <QByteArrayView>

namespace zelvix::platform::detail {

// libplist 2.2 parses nested containers by recursion, spells out every reference to a shared
// object as a copy, and asserts (ending the process) on a dictionary key holding a NUL, so a
// few hundred bytes of hostile input can exhaust the stack or the memory or abort. These
// checks look at the shape alone, before the library sees the bytes.

/// A binary property list whose trailer, offset table, texts and container references lie
/// within the bytes, whose objects never contain themselves, whose containers nest at most
/// `maxNesting` deep, whose objects, spelled out as a tree, number no more than the bytes
/// plus 100,000, whose dictionary keys are texts, and whose texts hold no NUL.
bool binaryShapeIsSound(QByteArrayView bytes, int maxNesting);

/// An XML text without NUL bytes whose elements nest at most `maxNesting` + 2 deep (the
/// `plist` element and a leaf around the containers), whose comments, sections and tags are
/// all closed, and which,
/// once it opened a `plist` element, closes it and has only white space, comments and
/// processing instructions after it.
bool xmlShapeIsSound(QByteArrayView bytes, int maxNesting);

} // namespace zelvix::platform::detail

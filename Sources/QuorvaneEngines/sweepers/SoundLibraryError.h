#pragma once

#include <QString>

namespace zelvix {

/// Why a sound library was not removed: the Trash refused it (its own description), the
/// administrator removal failed (401), or the path lies outside the audio libraries (403).
struct SoundLibraryError
{
    static inline const QString domain = QStringLiteral("SoundLibrarySweeper");
    static constexpr int trashRefusedCode = 0;
    static constexpr int notAuthorizedCode = 401;
    static constexpr int outsideAllowedPlacesCode = 403;

    int code = trashRefusedCode;
    QString description;

    static SoundLibraryError trashRefused(const QString& path);
    /// The script error's message, or "Brak uprawnień administratora" without one.
    static SoundLibraryError notAuthorized(const QString& message);
    static SoundLibraryError outsideAllowedPlaces();

    bool operator==(const SoundLibraryError&) const = default;
};

} // namespace zelvix

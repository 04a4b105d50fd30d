#pragma once

// A generated tree shaped like a user's rather than like a grid: irregular fan-out down to
// depth 7, one folder of 20,000 entries, hidden folders, Unicode names, lognormal sizes, exact
// copies and near twins (same size, same first bytes, one byte apart at the end), hard links,
// empty files, a link to a file and a folder link that loops back to its ancestor. Seeded, so
// two runs of one size make the same tree; sized by the caller (a benchmark's switch).
//
// Hard links are made only of files whose content no other file has, nor ever will (jdupes
// would list both names of such a file beside a copy, the finder one), and copies are never placed in
// hidden folders nor made of hidden files: each tool then agrees on the groups whether it
// treats links as one file (ours) or leaves them out (jdupes), and both leave hidden entries
// out (`jdupes -A`).

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelvix::bench {

struct ShapedTree
{
    int files = 0;
    int folders = 0;
    int copies = 0;
    int nearTwins = 0;
    int hardLinks = 0;
    std::int64_t bytes = 0;
    /// The entries of the widest folder.
    int widestFolder = 0;
    int deepest = 0;
};

namespace shaped {

inline bool writeFile(const QByteArray& path, const char* data, std::size_t size)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n <= 0)
            break;
        done += std::size_t(n);
    }
    ::close(fd);
    return done == size;
}

struct Folder
{
    QByteArray path;
    int depth = 0;
    bool hidden = false;
};

} // namespace shaped

/// Makes about `wanted` files below `root` (which must not exist yet) from `seed`.
inline ShapedTree makeShapedTree(const QString& root, int wanted, std::uint64_t seed = 20261226)
{
    using shaped::Folder;
    ShapedTree made;
    std::mt19937_64 random(seed);
    const auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(random) < p; };
    const QByteArray base = QFile::encodeName(root);
    QDir().mkpath(root);

    // Folders: each has 0 to 12 sub-folders, most few, a few many; the deeper, the fewer.
    static const char* const kWords[] = {"Documents", "Zdjęcia", "音楽", "Café ☕", "projekt", "Übersicht",
                                         "src", "2023", "backup", "Ελληνικά", "tmp", "raw", "export", "ścieżka"};
    std::vector<Folder> folders{{base, 0, false}};
    const int wantedFolders = std::max(8, wanted / 40);
    // Round after round over the folders made so far, so some go on down while others stay
    // shallow; a bound on the tries ends it on a disk that refuses new folders.
    std::size_t next = 0;
    for (long tries = 0; int(folders.size()) < wantedFolders && tries < 100L * wantedFolders; ++tries) {
        const Folder parent = folders[next];
        next = next + 1 == folders.size() ? 0 : next + 1;
        if (parent.depth >= 7)
            continue;
        std::geometric_distribution<int> fanOut(parent.depth < 2 ? 0.15 : 0.45);
        const int children = std::min(12, fanOut(random));
        for (int c = 0; c < children && int(folders.size()) < wantedFolders; ++c) {
            const bool hidden = chance(0.05);
            QByteArray name = hidden ? QByteArray(".cache") : QByteArray(kWords[random() % std::size(kWords)]);
            name += '-' + QByteArray::number(qulonglong(folders.size()));
            Folder child{parent.path + '/' + name, parent.depth + 1, parent.hidden || hidden};
            if (::mkdir(child.path.constData(), 0755) == 0) {
                made.deepest = std::max(made.deepest, child.depth);
                folders.push_back(std::move(child));
            }
        }
    }
    made.folders = int(folders.size());
    std::vector<std::size_t> visible;
    for (std::size_t i = 0; i < folders.size(); ++i)
        if (!folders[i].hidden)
            visible.push_back(i);

    // One folder of 20,000 entries (a quarter of a small tree); the rest by a long-tailed
    // weight, so a few folders hold hundreds and most a handful.
    const std::size_t wide = visible[visible.size() / 2];
    const int wideFiles = std::min(20000, wanted / 4);
    std::vector<double> weights(folders.size());
    for (std::size_t i = 0; i < folders.size(); ++i)
        weights[i] = 1.0 / double(1 + (random() % folders.size()));
    std::discrete_distribution<std::size_t> folderOf(weights.begin(), weights.end());
    std::uniform_int_distribution<std::size_t> anyVisible(0, visible.size() - 1);

    // Contents: slices of one random pool, so sizes and first bytes repeat among files that
    // do not equal, each ended by bytes of its own.
    std::lognormal_distribution<double> sizeOf(std::log(1500.0), 1.25);
    constexpr std::size_t kLargest = 4 << 20;
    QByteArray pool(kLargest * 2, Qt::Uninitialized);
    for (char& c : pool)
        c = char(random());
    struct Written
    {
        QByteArray path;
        std::size_t size = 0;
        std::size_t offset = 0;
        std::uint64_t tail = 0;
        /// The place of the first file of this content: copies share it.
        std::size_t content = 0;
    };
    // By content: how many files have it, and whether one of them has a second name.
    std::vector<int> filesOf;
    std::vector<char> linkedContent;
    std::vector<Written> written;
    written.reserve(std::size_t(wanted));
    QByteArray content;
    const auto fill = [&](const Written& w) {
        content = pool.mid(qsizetype(w.offset), qsizetype(w.size));
        if (w.size >= 8)
            std::memcpy(content.data() + w.size - 8, &w.tail, 8);
    };
    for (int i = 0; i < wanted; ++i) {
        const std::size_t folder = i < wideFiles ? wide : folderOf(random);
        static const char* const kNames[] = {"IMG_", "Faktura ", "notes-", "résumé ", "写真", "report ", "track "};
        QByteArray path = folders[folder].path + '/' + kNames[random() % std::size(kNames)] + QByteArray::number(i) +
                          (chance(0.5) ? ".jpg" : ".bin");
        if (chance(0.03))
            path = folders[folder].path + "/." + QByteArray::number(i);
        const bool hiddenFile = folders[folder].hidden || path.contains("/.");
        Written w{path, 0, 0, random(), filesOf.size()};
        const double kind = std::uniform_real_distribution<double>(0, 1)(random);
        std::size_t source = written.empty() ? 0 : random() % written.size();
        const bool sourceUsable = !written.empty() && !linkedContent[written[source].content];
        if (kind < 0.10 && sourceUsable && !hiddenFile) {
            // An exact copy, somewhere else.
            w = written[source];
            w.path = path;
            ++made.copies;
        } else if (kind < 0.15 && sourceUsable && !hiddenFile) {
            // A near twin: the same size and bytes but the last eight.
            w.size = written[source].size;
            w.offset = written[source].offset;
            // Too small for bytes of its own: a copy after all.
            if (w.size < 8)
                w.content = written[source].content;
            ++made.nearTwins;
        } else if (kind < 0.16 && !written.empty() && filesOf[written[source].content] == 1 && !hiddenFile) {
            // A second name of a file whose content is its own.
            if (::link(written[source].path.constData(), path.constData()) == 0) {
                linkedContent[written[source].content] = 1;
                ++made.hardLinks;
                ++made.files;
            }
            continue;
        } else if (kind < 0.165) {
            w.size = 0;
        } else {
            w.size = std::min<std::size_t>(kLargest, std::size_t(sizeOf(random)) + 1);
            w.offset = random() % kLargest;
        }
        fill(w);
        if (!shaped::writeFile(path, content.constData(), std::size_t(content.size())))
            continue;
        ++made.files;
        made.bytes += qsizetype(w.size);
        if (w.content == filesOf.size()) {
            filesOf.push_back(0);
            linkedContent.push_back(0);
        }
        ++filesOf[w.content];
        // Hidden files are never copied nor linked: jdupes -A and the finder pass them over.
        if (!hiddenFile)
            written.push_back(std::move(w));
    }
    made.widestFolder = wideFiles;

    // A link to a file and a folder link back to an ancestor: neither side follows either.
    if (folders.size() > 3) {
        const Folder& deep = *std::max_element(folders.begin(), folders.end(),
                                               [](const Folder& a, const Folder& b) { return a.depth < b.depth; });
        [[maybe_unused]] const int loop = ::symlink("../..", (deep.path + "/loop").constData());
        if (!written.empty()) {
            [[maybe_unused]] const int file =
                ::symlink(written.front().path.constData(), (deep.path + "/shortcut").constData());
        }
    }
    return made;
}

} // namespace zelvix::bench

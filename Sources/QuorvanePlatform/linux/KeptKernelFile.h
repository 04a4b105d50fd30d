#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <mutex>
#include <optional>

namespace zelvix::platform {

/// A kernel text file (/proc/meminfo, /proc/stat) read again and again through one
/// descriptor opened at the first read: each read is one `pread` from the start, which has
/// the kernel render the file afresh, without the path walk, the open and the close of every
/// sample. Copies share the descriptor; safe to read from any thread. A file that could not be
/// opened is tried again at the next read.
class KeptKernelFile
{
public:
    explicit KeptKernelFile(QString path);

    /// The whole file as the kernel renders it now; absent when it cannot be opened or read.
    std::optional<QByteArray> read() const;

private:
    struct Descriptor
    {
        ~Descriptor();
        std::mutex lock;
        int fd = -1;
    };

    int descriptor() const;

    QString m_path;
    std::shared_ptr<Descriptor> m_descriptor = std::make_shared<Descriptor>();
};

} // namespace zelvix::platform
